/*
 * Reads the cheque positions from ShowConfig into a Layout and prints one page from them.
 * ReadLayout fills the places, and Draw and DrawSample both hand their texts to DrawParts, so a
 * test print lands exactly where a real cheque does. DrawParts repeats the cheque's texts at each
 * offset from PartOffsets, then prints the detail block once.
 */
#include "model/ChequeLayout.h"

#include "core/Module1.h"
#include "platform/Values.h"

namespace Cheque {

std::vector<double> Layout::PartOffsets() const
{
    if (!triple) return {0};
    return {0, start2, start3};
}

bool Layout::Unset() const
{
    // One coordinate other than 0 is enough to count as set; the triplicate switch and its offsets
    // are not looked at.
    for (const Place& p : {name, date, amount, words, memo, address, detail})
        if (p.x != 0 || p.y != 0) return false;
    return true;
}

std::optional<Layout> ReadLayout()
{
    std::optional<Recordset> read = Module1::ReadRows(
        QStringLiteral("select CheckNameX, CheckNameY, CheckPrintDateX, CheckPrintDateY, CheckAmtX, CheckAmtY, "
                       "CheckWordsX, CheckWordsY, CheckMemoX, CheckMemoY, AddressBlockX, AddressBlockY, "
                       "CheckDetailX, CheckDetailY, TripleCheck, CheckStart2, CheckStart3 "
                       "from ShowConfig order by rowid"));
    // A failed read gives nothing, while a table without rows gives a default layout, so the
    // caller can tell an error from settings never made.
    if (!read) return std::nullopt;
    Recordset& rs = *read;
    Layout layout;
    if (rs.Bof() || rs.Eof()) return layout;
    rs.MoveLast();
    auto at = [&](int field) { return Values::Val(rs.Value(field)); };
    // The order must follow the column pairs of the select: name takes fields 0 and 1, detail 12
    // and 13, which is why TripleCheck is field 14 below.
    Place* places[] = {&layout.name, &layout.date, &layout.amount, &layout.words, &layout.memo, &layout.address, &layout.detail};
    int field = 0;
    for (Place* p : places) {
        p->x = at(field++);
        p->y = at(field++);
    }
    layout.triple = Values::ToBool(rs.Value(14));
    layout.start2 = at(15);
    layout.start3 = at(16);
    return layout;
}

Report::Font Font() { return {Report::Face::Serif, 10}; }

namespace {

// Lines down from a place, each one text line below the last.
void Lines(Report::PageWriter& out, Place at, double offset, const QStringList& lines)
{
    // Y is set once and moving down is left to Print, while X is set again for each line.
    out.SetY(offset + at.y);
    for (const QString& line : lines) {
        out.SetX(at.x);
        out.Print(line);
    }
}

void DrawParts(Report::PageWriter& out, const Layout& layout, const Texts& texts, const QStringList& detail)
{
    out.SetFont(Font());
    // Only y decides: a memo at x 2, y 0 is not printed, whereas name, date, amount and words
    // print even at 0.
    const bool memo = layout.memo.y > 0;
    for (double o : layout.PartOffsets()) {
        Lines(out, layout.name, o, {texts.payee});
        Lines(out, layout.date, o, {texts.date});
        Lines(out, layout.amount, o, {texts.amount});
        Lines(out, layout.words, o, {texts.words});
        if (memo) Lines(out, layout.memo, o, {texts.memo});
        if (layout.address.y > 0) Lines(out, layout.address, o, texts.address);
    }
    if (layout.detail.y > 0) Lines(out, layout.detail, 0, detail);
}

} // namespace

void Draw(Report::PageWriter& out, const Layout& layout, const Texts& texts)
{
    const bool memo = layout.memo.y > 0;
    // A memo that is not printed leaves an empty line here instead of dropping out, so "Printed
    // on" stays the fourth line of the block.
    DrawParts(out, layout, texts,
              {texts.payee, texts.amount, memo ? texts.memo : QString(), QStringLiteral("Printed on: ") + texts.printedOn});
}

Texts SampleTexts()
{
    Texts t;
    t.payee = QStringLiteral("Test Name");
    t.date = QStringLiteral("01/01/01");
    t.amount = QStringLiteral("0.00");
    t.words = QStringLiteral("Zero dollars and zero cents");
    t.memo = QStringLiteral("Event - 1st place");
    t.address = {QStringLiteral("Lastname, FirstName"), QStringLiteral("123 Nowhere street"), QStringLiteral("Seattle, Wa.  98849")};
    return t;
}

void DrawSample(Report::PageWriter& out, const Layout& layout)
{
    DrawParts(out, layout, SampleTexts(), {QStringLiteral("Detail Info")});
}

} // namespace Cheque
