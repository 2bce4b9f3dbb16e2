/*
 * Lays out the run order form and the run labels from the loaded event, then hands each finished
 * document to the printer. The form repeats a header and a stack of entry blocks on each page, and
 * draws the vertical rules last, when the height of the page's content is known. The labels are
 * placed on a grid worked out from the entry's index. Both rely on the writer's current font and
 * position, so the order of the drawing calls matters.
 */
#include "draw/DrawPrintouts.h"

#include "core/Module1.h"
#include "draw/frmDrawLogic.h"
#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/report/Paint.h"
#include "platform/report/PageWriter.h"

#include <algorithm>

namespace DrawPrintouts {

namespace {

const Report::Font kTitle{Report::Face::Serif, 12};
const Report::Font kHead{Report::Face::Serif, 10};
const Report::Font kBlock{Report::Face::Serif, 8};
const Report::Font kLabel{Report::Face::Serif, 12};
constexpr int kRulePen = 12;        // twips: five pixels of a 600 dpi printer
constexpr int kBlocksPerPage = 10;
// The rules frame the header's "#" and "Time" captions, each of which starts 0.25 to the right of
// a rule: "#" at 2.75 after 2.5, "Time" at 3.25 after 3.0. The ninth rule, at 8.0, closes the last
// column. Move rules and captions together.
constexpr double kRules[] = {2.5, 3.0, 3.75, 4.25, 5.25, 5.75, 6.75, 7.25, 8.0};

// The text at (x, y) on the current line; y stays.
void PutAt(Report::PageWriter& out, double x, const QString& text)
{
    // Printing moves on to the next line, so y is put back to let several texts share one line.
    const double y = out.Y();
    out.SetX(x);
    out.Print(text);
    out.SetY(y);
}

// Draws the page header and returns the y of the line under it, where the vertical rules start. It
// leaves kHead as the font, so the caller must set its own afterwards.
double Header(Report::PageWriter& out, const QString& stamp, const QString& title, int page)
{
    out.SetFont(kTitle);
    out.SetY(0.25);
    // The font is set before the title is measured, since the width used for centring depends on
    // it.
    out.SetX((out.PrintableWidth() - out.TextWidth(title)) / 2);
    out.Print(title);
    out.SetFont(kHead);
    PutAt(out, (out.PrintableWidth() - out.TextWidth(stamp)) / 2, stamp);
    out.Print(QStringLiteral("Page: ") + QString::number(page));
    out.Print();
    for (const auto& [x, text] : {std::pair{3.25, "1st Go"}, {4.5, "2nd Go"}, {6.0, "Short Go"}, {7.5, "Total"}})
        PutAt(out, x, QString::fromLatin1(text));
    // PutAt leaves y where it was, so this empty print ends the caption line.
    out.Print();
    const std::pair<double, const char*> second[] = {{0.525, "Team"}, {0.925, "Name"}, {2.75, "#"}, {3.25, "Time"},
                                                     {4.0, "#"},      {4.5, "Time"},   {5.5, "#"},  {6.0, "Time"},
                                                     {7.0, "#"},      {7.5, "Time"}};
    for (const auto& [x, text] : second) PutAt(out, x, QString::fromLatin1(text));
    out.Print();
    const double top = out.Y();
    out.Rule(0, top, out.PrintableWidth(), top);
    return top;
}

// Prints one entry between the header line or the block above and a closing line. ContCnt is the
// index of the last contestant, so -1 means none.
void EntryBlock(Report::PageWriter& out, clsEntry& entry)
{
    out.Print();
    PutAt(out, 0.125, QString::number(entry.DrawNumber));
    PutAt(out, 0.525, entry.EntryNumber);
    double sum = 0;
    bool unrated = false;
    for (int j = 0; j <= entry.ContCnt; ++j) {
        const auto c = entry.Contestants(j);
        QString rating = QStringLiteral("NR");
        // A rating of 0 counts as not rated, and one such member makes the whole team "NR".
        // Ratings 3.5 and 4 give "Team Rating: 7.5"; 3.5 and 0 give "NR".
        if (c->MemberRating != 0) {
            rating = RatingText(c->MemberRating);
            sum += c->MemberRating;
        } else {
            unrated = true;
        }
        out.SetX(0.925);
        out.Print(c->LastName + QStringLiteral(", ") + c->FirstName + QStringLiteral(" R: ") + rating);
    }
    // Without contestants the rating goes under the numbers rather than over them.
    if (entry.ContCnt < 0) out.Print();
    out.Print(QStringLiteral("Team Rating: ") + (unrated ? QStringLiteral("NR") : RatingText(sum)));
    out.Print();
    out.Rule(0, out.Y(), out.PrintableWidth(), out.Y());
}

// Runs from the header line down to the current y, so it must be called after the page's last
// block and before a new page.
void VerticalRules(Report::PageWriter& out, double top)
{
    for (double x : kRules) out.Rule(x, top, x, out.Y());
}

QString LabelLine(clsContestant& c, bool detail)
{
    const QString name = c.LastName + QStringLiteral(", ") + c.FirstName;
    return detail ? RatingText(c.MemberRating) + QLatin1Char(' ') + name + QLatin1Char(' ') + c.Description : name;
}

} // namespace

QString RatingText(double rating) { return Values::NumberText(rating); }

Report::Document RunOrderSheet(clsEvent& event, const QString& eventName, const QDateTime& stamp)
{
    Report::Document doc;
    Report::PageWriter out(doc);
    out.SetPen(kRulePen);
    const QString stampText =
        QStringLiteral("On ") + Values::ShortDate(stamp.date()) + QStringLiteral("  ") + Values::LongTime(stamp.time());
    const QString title = QStringLiteral("Run Order for ") + eventName;
    int page = 1;
    double top = Header(out, stampText, title, page);
    out.SetFont(kBlock);
    int blocks = 0;
    for (int i = 0; i <= event.EntryCnt; ++i) {
        // The break is made when an eleventh block is due, not after the tenth, so exactly ten
        // entries don't leave an empty second page.
        if (blocks == kBlocksPerPage) {
            VerticalRules(out, top);
            out.NewPage();
            top = Header(out, stampText, title, ++page);
            // The header changed the font, so the block font is set again.
            out.SetFont(kBlock);
            blocks = 0;
        }
        EntryBlock(out, *event.Entry(i));
        ++blocks;
    }
    // Closes the last page, which no page break has ruled; an event without entries gets the
    // header alone.
    if (blocks > 0) VerticalRules(out, top);
    return doc;
}

Report::Document RunLabels(clsEvent& event, bool detail)
{
    constexpr double kColumns[] = {0.125, 2.875, 5.625};
    constexpr int kRowsPerPage = 10;
    Report::Document doc;
    Report::PageWriter out(doc);
    out.SetFont(kLabel);
    // Each pass lays out one row of up to three labels. EntryCnt is the last index: with EntryCnt
    // 3, the second row holds entry 3 alone.
    for (int first = 0, row = 0; first <= event.EntryCnt; first += 3, ++row) {
        if (row > 0 && row % kRowsPerPage == 0) out.NewPage();
        // Rows restart at the top of each page: row 13 is the fourth row of page two, at y 3.5.
        const double rowY = row % kRowsPerPage + 0.5;
        std::vector<std::shared_ptr<clsEntry>> labels;
        for (int i = first; i <= std::min(first + 2, event.EntryCnt); ++i) labels.push_back(event.Entry(i));
        int lines = 0;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            out.SetY(rowY);
            PutAt(out, kColumns[k], QString::number(labels[k]->DrawNumber));
            lines = std::max(lines, labels[k]->ContCnt + 1);
        }
        // Goes line by line across the row, as deep as its fullest entry; the draw number takes
        // the line above.
        for (int j = 0; j < lines; ++j) {
            const double lineY = rowY + (j + 1) * out.LineHeight();
            for (std::size_t k = 0; k < labels.size(); ++k) {
                // An open slot, or one the entry does not have, leaves its line empty.
                const auto c = labels[k]->Contestants(j);
                // The index is tested first, so c is read just for a slot the entry has.
                if (j > labels[k]->ContCnt || c->MemberId() == 0) continue;
                out.SetY(lineY);
                PutAt(out, kColumns[k], LabelLine(*c, detail));
            }
        }
    }
    return doc;
}

ActionResult PrintRunOrder(frmDrawLogic& logic, const QString& eventName)
{
    // Checked first, because the layout reads the loaded event.
    if (!logic.EventLoaded()) return ActionResult::Declined();
    return Report::Print(RunOrderSheet(logic.Event(), eventName, Clock::Now()), Module1::OutputPath,
                         QStringLiteral("RunOrderSheet"));
}

ActionResult PrintAveryLabels(frmDrawLogic& logic, bool detail)
{
    if (!logic.EventLoaded()) return ActionResult::Declined();
    return Report::Print(RunLabels(logic.Event(), detail), Module1::OutputPath, QStringLiteral("RunLabels"));
}

} // namespace DrawPrintouts
