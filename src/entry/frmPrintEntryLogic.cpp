/*
 * Keeps the chosen report columns in order and fills a grid with one row per contestant slot.
 * CalcEntryReport drives the work: it clears the grid, writes the headings, reads names, ratings
 * and fees with three queries, and hands the entries to a ReportWriter. Headings and cells line up
 * because both take their columns from ReportColumns over the same list. The move handlers change
 * the fields alone, so a new column order reaches the grid with the next calculation.
 */
#include "entry/frmPrintEntryLogic.h"

#include "core/Module1.h"
#include "model/clsEvent.h"
#include "platform/Values.h"
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// A value added here needs a row in kColumns and a case in ReportWriter::Slot. Without the row no
// list item can select it, and without the case its cells stay blank.
enum class Column { DrawNo, EntryNo, LastName, FirstName, Fee, Date, MemberNo, Rating, Division, Position };

struct ColumnDef {
    const char* item; // the list item, matched in upper case
    const char* heading;
    Column column;
};

// The item texts must equal the upper-case form of the list items set in the logic's constructor:
// "Event Fee" becomes "EVENT FEE" and finds the Fee column. A list item renamed on one side alone
// drops out of the report.
const ColumnDef kColumns[] = {
    {"DRAW #", "Draw #", Column::DrawNo},     {"ENTRY #", "Entry #", Column::EntryNo},
    {"LAST NAME", "Last", Column::LastName},  {"FIRST NAME", "First", Column::FirstName},
    {"EVENT FEE", "Fee", Column::Fee},        {"ENTRY DATE", "Date", Column::Date},
    {"MEMBER #", "Member #", Column::MemberNo}, {"RATING", "Rating", Column::Rating},
    {"DIVISION", "Division", Column::Division}, {"POSITION", "Position", Column::Position},
};

// The print list's items that name a column, in order; other items take no column.
std::vector<const ColumnDef*> ReportColumns(const QStringList& items)
{
    std::vector<const ColumnDef*> columns;
    for (const QString& item : items) {
        const QString upper = item.toUpper();
        for (const ColumnDef& def : kColumns)
            if (upper == QLatin1String(def.item)) {
                // The pointers lead into the static table, so they stay valid for as long as the
                // program runs.
                columns.push_back(&def);
                break;
            }
    }
    return columns;
}

// A stored date and time as the program shows one: "M/d/yyyy h:mm:ss AM/PM", the date alone at
// midnight; any other text as it stands.
QString DateTimeText(const QString& stored)
{
    if (!Values::IsIso(stored)) return stored;
    const QDateTime dt = Values::FromIso(stored);
    if (dt.time() == QTime(0, 0)) return Values::ShortDate(dt.date());
    return Values::GeneralDate(dt);
}

// The entry's team number when it has one, else its number in its event (the "Entry Id" the Show
// Entry screen shows): before a draw every team number is "0".
QString EntryNo(const clsEntry& entry)
{
    // A team number " 12" gives "12"; a team number "0" with DisplayOrder 7 gives "7".
    if (Values::Val(entry.EntryNumber) != 0.0) return entry.EntryNumber.trimmed();
    return QString::number(entry.DisplayOrder);
}

// The tabs keep the parts apart: 1, 23, 4 and 12, 3, 4 would otherwise both read "1234".
QString Key(qint64 a, qint64 b, qint64 c) { return QStringLiteral("%1\t%2\t%3").arg(a).arg(b).arg(c); }
// Filling and looking up both go through this function, so "Header" and "HEADER" of one member
// meet in the same key.
QString RatingKey(qint64 member, const QString& position)
{
    return QString::number(member) + QLatin1Char('\t') + position.toCaseFolded();
}

struct Names {
    QString last, first;
};
struct AssocData {
    QString number, rating, division;
};
struct FeeDate {
    QString fee, date;
};

// The three lookups of every slot, read once for the whole event; where several rows match, the
// last one read wins.
struct SlotLookups {
    // QHash::insert replaces the value of an existing key. Together with the queries' order by
    // rowid, this settles which of several matching rows stays.
    QHash<qint64, Names> names;
    QHash<QString, AssocData> ratings; // member and position, the position without regard to case
    QHash<QString, FeeDate> fees;      // entry, member and slot number

    SlotLookups(qint64 showId, int eventId, int assocId)
    {
        // Limits the member and rating queries to members drawn in this event. It holds two
        // placeholders, so each query that embeds it must bind the show and then the event.
        const QString members = QStringLiteral("(select MemberId from EventDrawContestants where RaceId = ? and EventId = ?)");
        Recordset rs = Module1::ExecSql(
            QStringLiteral("select MemberId, LastName, FirstName from Members where MemberId in ") + members
                + QStringLiteral(" order by rowid"),
            {showId, eventId});
        for (; !rs.Bof() && !rs.Eof(); rs.MoveNext())
            names.insert(Values::ToLong(rs.Value(0)), {Values::Text(rs.Value(1)), Values::Text(rs.Value(2))});

        // The association's placeholder stands before those of the embedded subquery, hence
        // assocId is bound first. The join leaves out ratings whose member has no row in Members.
        rs = Module1::ExecSql(
            QStringLiteral("select r.MemberId, r.RatingDesc, r.AssocMemberNumber, r.RatingNumber, r.RatingDivision "
                           "from MemberRating r inner join Members m on m.MemberId = r.MemberId "
                           "where r.AssocId = ? and r.MemberId in ")
                + members + QStringLiteral(" order by r.rowid, m.rowid"),
            {assocId, showId, eventId});
        for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
            if (rs.Value(1).isNull()) continue; // equals no position
            ratings.insert(RatingKey(Values::ToLong(rs.Value(0)), Values::Text(rs.Value(1))),
                           {Values::Text(rs.Value(2)), Values::Text(rs.Value(3)), Values::Text(rs.Value(4))});
        }

        rs = Module1::ExecSql(QStringLiteral("select EventDrawId, MemberId, EntryOrder, EventFee, EntryDate from EventDrawContestants "
                                             "where RaceId = ? and EventId = ? order by rowid"),
                              {showId, eventId});
        for (; !rs.Bof() && !rs.Eof(); rs.MoveNext())
            fees.insert(Key(Values::ToLong(rs.Value(0)), Values::ToLong(rs.Value(1)), Values::ToLong(rs.Value(2))),
                        {Values::Text(rs.Value(3)), Values::Text(rs.Value(4))});
    }
};

// Writes entries downwards and remembers the next free row between calls, so one writer must serve
// the whole report. It holds the lookups by reference, and they must outlive it.
class ReportWriter {
public:
    ReportWriter(Grid::SpreadSheet& grid, std::vector<const ColumnDef*> columns, const SlotLookups& lookups)
        : m_grid(grid), m_columns(std::move(columns)), m_lookups(lookups)
    {
    }

    void Entry(clsEntry& entry, int slotCount)
    {
        // slotCount is a true count: 2 writes slots 0 and 1, and 0 writes nothing.
        for (int k = 0; k < slotCount; ++k) Slot(entry, k);
    }

    void Heading(const QString& text)
    {
        // With no columns chosen the slots write no cells, and a heading would stand alone in an
        // otherwise empty grid.
        if (m_columns.empty()) return;
        Cell(1, text);
        ++m_row;
    }

private:
    void Slot(clsEntry& entry, int k)
    {
        const auto contestant = entry.Contestants(k);
        const qint64 member = contestant->MemberId();
        // A member without a matching row yields default-built values, so the name or rating cells
        // are empty and the row is still written.
        const Names names = m_lookups.names.value(member);
        const AssocData assoc = m_lookups.ratings.value(RatingKey(member, contestant->Description));
        // The key must list entry, member and slot number in the order used when fees was filled.
        // A slot without a match gets the fee "0" and no date.
        const FeeDate feeDate = m_lookups.fees.value(Key(entry.EventDrawId, member, contestant->EntryOrder),
                                                     {QStringLiteral("0"), QString()});
        int col = 1;
        for (const ColumnDef* def : m_columns) {
            switch (def->column) {
            case Column::DrawNo:
                // Draw and entry numbers belong to the whole entry, so they stand on its first
                // slot only. With two slots and draw number 5, the first row shows 5 and the
                // second leaves the cell blank.
                if (k == 0) Cell(col, QString::number(entry.DrawNumber));
                break;
            case Column::EntryNo:
                if (k == 0) Cell(col, EntryNo(entry));
                break;
            case Column::LastName: Cell(col, names.last); break;
            case Column::FirstName: Cell(col, names.first); break;
            case Column::Fee: Cell(col, Values::Money(Values::Val(feeDate.fee))); break;
            case Column::Date: Cell(col, DateTimeText(feeDate.date)); break;
            case Column::MemberNo: Cell(col, assoc.number); break;
            case Column::Rating: Cell(col, assoc.rating); break;
            case Column::Division: Cell(col, assoc.division); break;
            case Column::Position: Cell(col, contestant->Description); break;
            }
            // The column advances even when a case wrote nothing, which keeps later cells under
            // their headings.
            ++col;
        }
        ++m_row;
    }

    void Cell(int col, const QString& text)
    {
        // A long event grows the grid rather than losing rows past its last.
        if (m_row > m_grid.MaxRows()) m_grid.SetMaxRows(m_row);
        m_grid.SetText(col, m_row, text);
    }

    Grid::SpreadSheet& m_grid;
    std::vector<const ColumnDef*> m_columns;
    const SlotLookups& m_lookups;
    // Data starts at row 1 because row 0 holds the headings.
    int m_row = 1;
};

} // namespace

frmPrintEntryLogic::frmPrintEntryLogic(clsEvent& ev, Grid::SpreadSheet& vaspread1, Grid::PrintSettings& print)
    : m_oEv(ev), m_grid(vaspread1), m_print(print)
{
    fields.List1 = {QStringLiteral("Event Fee"), QStringLiteral("Member #"), QStringLiteral("Rating"),
                    QStringLiteral("Division"),  QStringLiteral("Position"), QStringLiteral("Entry Date")};
    fields.List2 = {QStringLiteral("Entry #"), QStringLiteral("Draw #"), QStringLiteral("Last Name"), QStringLiteral("First Name")};
    m_print.jobName = kPrintStem; // names the PDF when no printer is installed
    // The title heads a preview made before the first calculation too.
    m_print.header = QStringLiteral("Entry list for ") + ev.EventName;
}

void frmPrintEntryLogic::cmdMoveRight_Click()
{
    PrintEntryFields& f = fields;
    if (f.List1Index < 0 || f.List1Index >= f.List1.size()) return;
    // The item goes to the end of the print list and the selection follows it. From the starting
    // lists, moving "Member #" at index 1 makes it item 4 of List2. List1 is left without a
    // selection, so a second click does nothing until another item is picked.
    f.List2.append(f.List1.takeAt(f.List1Index));
    f.List1Index = -1;
    f.List2Index = int(f.List2.size()) - 1;
}

void frmPrintEntryLogic::cmdMoveLeft_Click()
{
    PrintEntryFields& f = fields;
    if (f.List2Index < 0 || f.List2Index >= f.List2.size()) return;
    // The item returns to the end of the available list, not to its earlier place.
    f.List1.append(f.List2.takeAt(f.List2Index));
    f.List2Index = -1;
    f.List1Index = int(f.List1.size()) - 1;
}

void frmPrintEntryLogic::cmdMoveUp_Click()
{
    PrintEntryFields& f = fields;
    // Index 0 is already at the top, and -1 means nothing is selected; both leave the list alone.
    if (f.List2Index < 1 || f.List2Index >= f.List2.size()) return;
    f.List2.swapItemsAt(f.List2Index, f.List2Index - 1);
    // The index follows the moved item, so repeated clicks carry it further up.
    --f.List2Index;
}

void frmPrintEntryLogic::cmdMoveDn_Click()
{
    PrintEntryFields& f = fields;
    // The last item has no successor to swap with: in a list of four, index 3 stops here.
    if (f.List2Index < 0 || f.List2Index >= f.List2.size() - 1) return;
    f.List2.swapItemsAt(f.List2Index, f.List2Index + 1);
    ++f.List2Index;
}

void frmPrintEntryLogic::SetReportHeaders()
{
    int col = 1;
    // Row 0 is written from column 1 without being cleared first; CalcEntryReport does that
    // beforehand, or headings of a wider earlier run would remain.
    for (const ColumnDef* def : ReportColumns(fields.List2)) m_grid.SetText(col++, 0, QLatin1String(def->heading));
}

void frmPrintEntryLogic::CalcEntryReport()
{
    clsEvent& ev = m_oEv;
    m_print.header = QStringLiteral("Entry list for ") + ev.EventName;
    // A shorter or narrower run than the last leaves none of its cells behind.
    m_grid.ClearRange(Grid::Block{1, 0, m_grid.MaxCols(), 0});
    m_grid.ClearRange(Grid::Block::All());
    SetReportHeaders();

    // Read afresh for each calculation, so the report takes in database changes made since the
    // last one.
    const SlotLookups lookups(ev.ShowId, ev.EventId, ev.EventAssocId);
    ReportWriter writer(m_grid, ReportColumns(fields.List2), lookups);
    QSet<int> rotationIds;
    // SectionCount and EntryCnt serve as last indexes here, not as sizes: 2 visits 0, 1 and 2, and
    // -1 visits nothing.
    for (int i = 0; i <= ev.SectionCount; ++i) {
        const auto section = ev.Section(i);
        rotationIds.insert(section->SectionId);
        for (int j = 0; j <= section->EntryCnt; ++j) writer.Entry(*section->Entry(j), section->EventNoOfContestants);
    }
    // Entries in no rotation (0, -1, or one the event no longer has) follow, so none is left out.
    std::vector<std::shared_ptr<clsEntry>> unassigned;
    for (int i = 0; i <= ev.EntryCnt; ++i) {
        auto entry = ev.Entry(i);
        // The test needs the ids of all rotations, so it can run only after the loop above is
        // complete.
        if (!rotationIds.contains(entry->SectionId) || entry->SectionId <= 0) unassigned.push_back(entry);
    }
    if (unassigned.empty()) return;
    writer.Heading(kUnassigned);
    // These entries have no rotation to give a slot count, so the event's own count is used.
    for (const auto& entry : unassigned) writer.Entry(*entry, ev.EventNoOfContestants);
}
