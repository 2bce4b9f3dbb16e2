// The member page's merge tab: two members side by side, the merge target, and the merge.
#include "members/frmContestantLogic.h"

#include "core/Lookups.h"
#include "model/MemberMerge.h"
#include "members/MemberNames.h"
#include "model/FeeCharge.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"

#include <QHash>

namespace {

// Counts from 1 like the grid's columns. The order must match the headers array in FillEntries,
// which is read at col - 1, and ColPoints as the last value also serves as the column count.
enum EntryCol { ColShow = 1, ColEvent, ColDate, ColDraw, ColTime, ColPen, ColStock, ColEarnings, ColPoints };

// The targets of one merge panel, so that the same code can fill either side. It only points at
// the page's fields and grid and owns nothing. ShowMergePanel fills it by position, so a change of
// the member order here must be repeated there.
struct Panel {
    QString *name, *id, *addr, *city, *state, *zip, *phone, *pay, *payAmt, *fee, *feeAmt;
    Grid::SpreadSheet* entries;
};

void FillEntries(Grid::SpreadSheet& sheet, qint64 memberId)
{
    static const char* const headers[] = {"Show", "Event", "Date", "Draw #", "Final Time/Score", "# Pen", "Stock", "Earnings", "Points"};
    // Dropping all rows first means that a member without entries ends up with the headings alone,
    // not with the previous member's rows.
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(ColPoints);
    sheet.SetLock(Grid::Block::All(), true); // what the merge moves, shown only
    for (int col = ColShow; col <= ColPoints; ++col) sheet.SetText(col, 0, QLatin1String(headers[col - 1]));
    // The joins are inner ones: an entry whose draw, event or show row is lacking is not listed,
    // and so is not in the row count that the merge question quotes. The loop below reads the
    // columns by position, so the select list and the indexes 0 to 10 must change together.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select s.RaceName, e.EventName, e.EventDate, d.DrawNumber, d.FinalTime, d.NoPenned, e.EventStockReq, "
                       "c.StockId, c.StockTypeId, c.Earnings, c.Points from EventDrawContestants c "
                       "join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
                       "join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId join Shows s on s.RaceId = c.RaceId "
                       "where c.MemberId = ? order by e.EventDate, c.RaceId, c.EventId, c.EventDrawId, c.EntryOrder"),
        {memberId});
    // A member rides few horses on many entries: each name is looked up once.
    QHash<QString, QString> stockNames;
    int row = 0;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        sheet.SetMaxRows(++row);
        const QString req = r.Text(6);
        const int stockId = Values::ToInt(r.Value(7)), typeId = Values::ToInt(r.Value(8));
        // The line breaks keep the parts apart: without them stock 1 with type 23 and stock 12
        // with type 3 would share a key. The member is left out because it is the same for the
        // whole call.
        const QString key = req + QLatin1Char('\n') + QString::number(stockId) + QLatin1Char('\n') + QString::number(typeId);
        auto it = stockNames.constFind(key);
        if (it == stockNames.constEnd()) it = stockNames.insert(key, Module1::GetStockName(req, stockId, memberId, typeId));
        const QDate date = Values::DateOfIso(r.Text(2));
        sheet.SetText(ColShow, row, r.Text(0));
        sheet.SetText(ColEvent, row, r.Text(1));
        // A date that cannot be read leaves the cell empty.
        sheet.SetText(ColDate, row, date.isValid() ? Values::ShortDate(date) : QString());
        sheet.SetText(ColDraw, row, QString::number(Values::ToInt(r.Value(3))));
        sheet.SetText(ColTime, row, Values::NumberText(Values::Val(r.Value(4))));
        sheet.SetText(ColPen, row, QString::number(Values::ToInt(r.Value(5))));
        sheet.SetText(ColStock, row, *it);
        sheet.SetText(ColEarnings, row, Values::Money(Values::Val(r.Value(9))));
        sheet.SetText(ColPoints, row, Values::NumberText(Values::Val(r.Value(10))));
    });
}

// Count and exact sum of the member's payments, then of its show fees as each line charges.
void FillMoney(const Panel& p, qint64 memberId)
{
    int count = 0;
    double paid = 0;
    Recordset pay = ModelSql::Query(QStringLiteral("select Amount from showpayments where MemberId = ?"), {memberId});
    // The amounts are added as they are and turned into cents once, after the loop, so there is no
    // rounding per payment.
    ModelSql::ForEachRow(pay, [&](Recordset& r) { ++count, paid += Values::Val(r.Value(0)); });
    *p.pay = QString::number(count);
    *p.payAmt = Values::MoneyOfCents(Values::Cents(paid));

    // Counted apart from the sum because the sum below joins ShowFees: a fee line without a
    // matching ShowFees row is counted but adds nothing to the amount.
    Recordset fees = ModelSql::Query(QStringLiteral("select count(*) from ContestantShowFees where MemberId = ?"), {memberId});
    *p.fee = QString::number(Values::ToInt(fees.Value(0)));
    double charged = 0;
    Recordset sums = ModelSql::Query(QStringLiteral("select c.FeeQty, c.FeeAmount, f.FeeAmt from ContestantShowFees c join ShowFees f "
                                                    "on f.RaceId = c.RaceId and f.FeeId = c.FeeId where c.MemberId = ?"),
                                     {memberId});
    ModelSql::ForEachRow(sums, [&](Recordset& r) {
        // Each line is charged from its quantity, its own amount and the show's fee amount, in
        // that order; FeeCharge holds the rule that combines them.
        charged += FeeCharge::Charge(Values::ToLong(r.Value(0)), Values::Val(r.Value(1)), Values::Val(r.Value(2)));
    });
    *p.feeAmt = Values::MoneyOfCents(Values::Cents(charged));
}

// Gives "1 entry" but "0 entries" and "2 entries".
QString Plural(int n, const QString& one, const QString& many) { return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many); }

} // namespace

void frmContestantLogic::cmdLoadM_Click()
{
    fields.cbxName2.items = fields.cbxName.items;
    fields.cbxName2.index = -1;
    // Remembers which fill of the name list was copied, so that the drop-down can tell whether the
    // copy is out of date. A list read by Go gets -1, which keeps the drop-down from replacing it.
    m_mergeCopyOf = m_namesFromList ? m_namesFilled : -1;
}

void frmContestantLogic::cbxName2_DropDown()
{
    if (m_mergeCopyOf < 0) return;
    cbxName_DropDown(); // the name list first: the merge list is its copy
    // Equal numbers mean that the name list was not refilled, so the copy is still current. If
    // fill 3 was copied and the call above led to fill 4, the items are copied again and 4 is
    // noted.
    if (!m_namesFromList || m_mergeCopyOf == m_namesFilled) return;
    // The id is taken before the items are replaced, because the same index may stand for another
    // member in the new list. The member is then looked up again by id.
    const qint64 chosen = fields.cbxName2.index >= 0 ? fields.cbxName2.Data() : 0;
    fields.cbxName2.items = fields.cbxName.items;
    fields.cbxName2.index = chosen > 0 ? fields.cbxName2.FindData(chosen) : -1;
    m_mergeCopyOf = m_namesFilled;
}

void frmContestantLogic::ShowMergeMember1(qint64 memberId) { ShowMergePanel(1, memberId); }
void frmContestantLogic::ShowMergeMember2(qint64 memberId) { ShowMergePanel(2, memberId); }

// Fills one side of the merge tab, for both ShowMergeMember1 and ShowMergeMember2. The id label it
// writes is more than display: cmdSelect_Click copies it and cmdMerge_Click reads the member
// numbers back from such labels.
void frmContestantLogic::ShowMergePanel(int panel, qint64 memberId)
{
    MemberFields& f = fields;
    const Panel p = panel == 1 ? Panel{&f.lblName1, &f.lblMemId1, &f.txtAddr1, &f.txtCity1, &f.txtState1, &f.txtZip1, &f.txtPh1,
                                       &f.txtM1Pay, &f.txtM1PayAmt, &f.txtM1Fee, &f.txtM1FeeAmt, &m_sheets.fpSpread2}
                               : Panel{&f.lblName2, &f.lblMemId2, &f.txtAddr2, &f.txtCity2, &f.txtState2, &f.txtZip2, &f.txtPh2,
                                       &f.txtM2Pay, &f.txtM2PayAmt, &f.txtM2Fee, &f.txtM2FeeAmt, &m_sheets.fpSpread3};
    Recordset m = ModelSql::Query(QStringLiteral("select MemberId, LastName, FirstName, Address, City, State, Zip, Phone1 from Members "
                                                 "where MemberId = ?"),
                                  {memberId});
    // A member that is not found shows id "0" and empty boxes. The entries and money are still
    // filled for that id, so nothing of the member shown before stays behind.
    const bool found = !m.Bof() && !m.Eof();
    *p.id = found ? QString::number(Values::ToLong(m.Value(0))) : QStringLiteral("0");
    *p.name = found ? MemberNames::EntryText(m.Text(1), m.Text(2)) : QString();
    // Must keep the order of the select list: box i takes column 3 + i, from Address at 3 to
    // Phone1 at 7.
    QString* boxes[] = {p.addr, p.city, p.state, p.zip, p.phone};
    for (int i = 0; i < 5; ++i) *boxes[i] = found ? m.Text(3 + i) : QString();
    FillEntries(*p.entries, memberId);
    FillMoney(p, memberId);
}

void frmContestantLogic::cmdAdd1_Click()
{
    // The check comes first because Data() needs a chosen item; with none, the user has been told
    // what to do and the panel stays as it is.
    if (MergeListChosen()) ShowMergeMember1(fields.cbxName2.Data());
}

void frmContestantLogic::cmdAdd2_Click()
{
    if (MergeListChosen()) ShowMergeMember2(fields.cbxName2.Data());
}

bool frmContestantLogic::MergeListChosen() const
{
    if (fields.cbxName2.index >= 0 && fields.cbxName2.index < fields.cbxName2.Count()) return true;
    // An empty list calls for loading the members first, a filled one only for a choice.
    Ask::MsgBox(fields.cbxName2.Count() == 0 ? QStringLiteral("Press \"Load Members\", then choose a member in the list.")
                                             : QStringLiteral("Choose a member in the list."),
                Ask::Buttons::OK, QStringLiteral("Merge Members"));
    return false;
}

void frmContestantLogic::cmdSelect_Click()
{
    // The target is a copy of the labels: showing another member in panel #1 afterwards does not
    // change it until this button is pressed again.
    fields.lblName3 = fields.lblName1;
    fields.lblMemId3 = fields.lblMemId1;
}

ActionResult frmContestantLogic::cmdMerge_Click()
{
    // Both ids come from label text, and the 0 of an empty panel is passed on like any other
    // number; CheckMergeMembers judges the pair before anything is asked or written.
    const qint64 target = static_cast<qint64>(Values::Val(fields.lblMemId3.trimmed()));
    const qint64 source = static_cast<qint64>(Values::Val(fields.lblMemId2.trimmed()));
    if (ActionResult check = CheckMergeMembers(target, source); !check.Ok) return check;

    MergeFields ticked;
    QStringList copied;
    // Ties each tick box to panel #2's text, the merge value it sets and the caption for the
    // question. An unticked field stays without a value, which differs from a ticked one whose box
    // is empty: that one carries an empty text into the merge.
    const std::tuple<bool, const QString*, std::optional<QString>*, const char*> boxes[] = {
        {fields.optAddr2, &fields.txtAddr2, &ticked.Address, "Address"}, {fields.optCity2, &fields.txtCity2, &ticked.City, "City"},
        {fields.optState2, &fields.txtState2, &ticked.State, "State"},   {fields.optZip2, &fields.txtZip2, &ticked.Zip, "Zip"},
        {fields.optPhone2, &fields.txtPh2, &ticked.Phone1, "Phone"}};
    for (const auto& [on, box, value, caption] : boxes)
        if (on) *value = *box, copied << QLatin1String(caption);

    // Two records of one person often share the name: the ids tell them apart.
    const QString from = fields.lblName2 + QStringLiteral(" (member ") + QString::number(source) + QLatin1Char(')');
    const QString into = fields.lblName3 + QStringLiteral(" (member ") + QString::number(target) + QLatin1Char(')');
    // The counts are those shown in panel #2. All texts go into one arg call, which replaces the
    // markers in a single pass, so a name that happens to contain "%3" is not taken for a marker.
    const QString question =
        QStringLiteral("Merge %1 into %2?\n\nMoves to %2: %3, %4 and %5.\n%6\n%1 stays on file.")
            .arg(from, into, Plural(m_sheets.fpSpread3.MaxRows(), QStringLiteral("entry"), QStringLiteral("entries")),
                 Plural(Values::ToInt(fields.txtM2Pay), QStringLiteral("payment"), QStringLiteral("payments")),
                 Plural(Values::ToInt(fields.txtM2Fee), QStringLiteral("show fee"), QStringLiteral("show fees")),
                 copied.isEmpty() ? QStringLiteral("No address field is copied.")
                                  : QStringLiteral("Copied from Member #2: ") + copied.join(QStringLiteral(", ")) + QLatin1Char('.'));
    if (Ask::MsgBox(question, Ask::Buttons::YesNo, QStringLiteral("Merge Members"), Ask::Icon::Question) != Ask::Answer::Yes)
        return ActionResult::Declined();

    const ActionResult result = MergeMembers(target, source, ticked);
    if (!result.Ok) return result;
    Ask::MsgBox(QStringLiteral("Members Merged."), Ask::Buttons::OK, QStringLiteral("Merge Members"));
    FillFilterLists(); // a copied state or a region that only member #2 had
    // Both panels are read again because the entries, payments and fees have changed sides. Member
    // #2 stays on file, so its panel can still be shown.
    ShowMergeMember1(target);
    ShowMergeMember2(source);
    return result;
}
