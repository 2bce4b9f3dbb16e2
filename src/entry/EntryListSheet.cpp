/*
 * Fills a spreadsheet sheet with one of two lists of an event's contestants, or with the bare
 * headers before a list is chosen. Both builders first reset the sheet through Start, then read
 * contestants through one shared query whose sort order they supply, and add rows one at a time at
 * the bottom. What belongs to an entry as a whole, its carried-over copies or its partners, is
 * read beforehand into a hash keyed by EventDrawId, so the row loops run no queries. Nothing is
 * kept between calls except what stands on the sheet.
 */
#include "entry/EntryListSheet.h"

#include "entry/dlgBackNoLogic.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QHash>
#include <vector>

namespace EntryListSheet {

namespace {

// The contestant rows of the event: EventDrawContestants with the member's names and the entry's row.
const QString kContestants = QStringLiteral(
    "select c.MemberId, c.EventDrawId, m.LastName, m.FirstName, d.DrawNumber, c.Description, c.MemberRating, d.DisplayOrder "
    "from EventDrawContestants c inner join Members m on m.MemberId = c.MemberId "
    "inner join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
    "where c.RaceId = ? and c.EventId = ? ");

// One contestant slot, not one member: somebody entered three times in the event comes back three
// times, each with the eventDrawId of that entry. The id ties the row to its copies and partners,
// while drawNumber and displayOrder are only shown.
struct Contestant {
    int memberId = 0, eventDrawId = 0, drawNumber = 0, displayOrder = 0;
    QString name, position, rating;
};

QString Name(Recordset& r, int last, int first) { return Values::Text(r.Value(last)) + QStringLiteral(", ") + Values::Text(r.Value(first)); }

// The order text is appended to the SQL as it stands, so it must be a fixed "order by" clause and
// never user input. It may name columns of c, m and d. The inner joins drop a slot that has no
// Members row, and an entry with no such slot left does not appear.
std::vector<Contestant> Contestants(qint64 raceId, int eventId, const QString& order)
{
    std::vector<Contestant> list;
    Recordset rs = ModelSql::Query(kContestants + order, {raceId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        // The column numbers follow the select list of kContestants, so a column inserted there
        // shifts them here. The rating goes through a number and back to text, which shows it in
        // the same form whatever the database stored.
        list.push_back({Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1)), Values::ToInt(r.Value(4)), Values::ToInt(r.Value(7)),
                        Name(r, 2, 3), Values::Text(r.Value(5)), Values::NumberText(Values::Val(r.Value(6)))});
    });
    return list;
}

// The sheet emptied of every row and column of an earlier list, with these headers.
void Start(Grid::SpreadSheet& sheet, const QStringList& headers)
{
    // Going down to zero columns matters as much as clearing the rows: BuildByPosition widens the
    // sheet for partners and takes the column count as its sign of which blocks already have
    // headers.
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(0);
    sheet.SetMaxCols(static_cast<int>(headers.size()));
    for (int col = 1; col <= headers.size(); ++col) sheet.SetText(col, 0, headers[col - 1]);
}

// The sheet grows by exactly one row, and the returned number is that of the new last row. Rows
// count from 1, as row 0 holds the headers.
int AppendRow(Grid::SpreadSheet& sheet)
{
    const int row = sheet.MaxRows() + 1;
    sheet.SetMaxRows(row);
    return row;
}

void Centre(Grid::SpreadSheet& sheet, int col) { sheet.SetHAlign(Grid::Block::Col(col), Grid::HAlign::Center); }

} // namespace

void Setup(Grid::SpreadSheet& sheet)
{
    // Start leaves the sheet with no rows, so the count is taken first and put back afterwards,
    // giving an empty grid of the same height.
    const int rows = sheet.MaxRows();
    Start(sheet, {QStringLiteral("Draw #"), QStringLiteral("Name"), QStringLiteral("Rating"), QStringLiteral("Position")});
    sheet.SetMaxRows(rows);
    sheet.SetLock(Grid::Block::All(), true); // a list to read and print: typing on it changes nothing
}

void BuildEntryList(Grid::SpreadSheet& sheet, qint64 raceId, int eventId)
{
    enum { ColEntry = 1, ColDraw, ColName, ColRating, ColPosition, ColCoEvent, ColCoEntry };
    Start(sheet, {QStringLiteral("Entry ID"), QStringLiteral("Draw #"), QStringLiteral("Name"), QStringLiteral("Rating"),
                  QStringLiteral("Position"), QStringLiteral("CO Event"), QStringLiteral("CO Entry ID")});
    Centre(sheet, ColEntry);
    Centre(sheet, ColRating);

    // The copies carried over from the event's entries, in one read: event name and entry number.
    QHash<int, std::vector<std::pair<QString, int>>> copies;
    // Here a is the copy and b the event it went into; CarryOverEvent and CarryOver point back to
    // the source event and entry. The hash is therefore keyed by the source's EventDrawId.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select a.CarryOver, b.EventName, a.DisplayOrder from EventDraw a "
                       "inner join ShowEvents b on b.RaceId = a.RaceId and b.EventId = a.EventId "
                       "where a.RaceId = ? and a.CarryOverEvent = ? and a.CarryOver <> 0 order by a.rowid"),
        {raceId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        copies[Values::ToInt(r.Value(0))].push_back({Values::Text(r.Value(1)), Values::ToInt(r.Value(2))});
    });
    // Ends an entry's group. An entry without copies gets just the empty row, as value() returns
    // an empty list for an unknown key.
    auto close = [&](int eventDrawId) {
        for (const auto& [event, entry] : copies.value(eventDrawId)) {
            const int row = AppendRow(sheet);
            sheet.SetText(ColCoEvent, row, event);
            sheet.SetText(ColCoEntry, row, QString::number(entry));
        }
        AppendRow(sheet);
    };

    // The entry id keeps an entry's contestants together even where two entries share a number.
    const auto list = Contestants(raceId, eventId, QStringLiteral("order by d.DisplayOrder, c.EventDrawId, c.EntryOrder"));
    // An entry is closed when the next one begins, so its copies come after its last contestant.
    // Two contestants and one copy take rows 1 to 4, the fourth empty, and the next entry starts
    // on row 5.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Contestant& c = list[i];
        const bool first = i == 0 || list[i - 1].eventDrawId != c.eventDrawId;
        if (first && i > 0) close(list[i - 1].eventDrawId);
        const int row = AppendRow(sheet);
        if (first) {
            sheet.SetText(ColEntry, row, QString::number(c.displayOrder));
            sheet.SetText(ColDraw, row, QString::number(c.drawNumber));
        }
        sheet.SetText(ColName, row, c.name);
        sheet.SetText(ColRating, row, c.rating);
        sheet.SetText(ColPosition, row, c.position);
    }
    // No following entry triggers the close of the last one, so it is done here; an event without
    // contestants has nothing to close.
    if (!list.empty()) close(list.back().eventDrawId);
    // The widths are measured from the text in the columns, so this has to follow the last row
    // written.
    for (int col = 1; col <= sheet.MaxCols(); ++col) sheet.SetColWidth(col, sheet.MaxTextColWidth(col));
}

void BuildByPosition(Grid::SpreadSheet& sheet, qint64 raceId, int eventId)
{
    enum { ColDraw = 1, ColName, ColRating, ColPosition, ColPartners };
    // A partner uses four columns and the fifth stays empty as a gap: the first partner is in
    // columns 5 to 8, the second in 10 to 13, the third in 15 to 18.
    constexpr int kBlock = 5;
    Start(sheet, {QStringLiteral("Draw #"), QStringLiteral("Name"), QStringLiteral("Rating"), QStringLiteral("Position")});
    Centre(sheet, ColDraw);
    Centre(sheet, ColRating);
    sheet.SetColWidth(ColName, 20);

    // Every contestant of the event by entry, in slot order, in one read.
    struct Partner {
        int memberId = 0;
        QString name, rating, position;
    };
    QHash<int, std::vector<Partner>> entries;
    Recordset rs = ModelSql::Query(
        QStringLiteral("select c.EventDrawId, c.MemberId, m.LastName, m.FirstName, c.Description, c.MemberRating "
                       "from EventDrawContestants c inner join Members m on m.MemberId = c.MemberId "
                       "where c.RaceId = ? and c.EventId = ? order by c.EventDrawId, c.EntryOrder, c.rowid"),
        {raceId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        entries[Values::ToInt(r.Value(0))].push_back(
            {Values::ToInt(r.Value(1)), Name(r, 2, 3), Values::NumberText(Values::Val(r.Value(5))), Values::Text(r.Value(4))});
    });

    const auto list = Contestants(raceId, eventId, QStringLiteral("order by m.LastName, m.FirstName, d.DrawNumber, c.EventDrawId, c.EntryOrder"));
    for (const Contestant& c : list) {
        const int row = AppendRow(sheet);
        sheet.SetText(ColDraw, row, QString::number(c.drawNumber));
        sheet.SetText(ColName, row, c.name);
        sheet.SetText(ColRating, row, c.rating);
        sheet.SetText(ColPosition, row, c.position);
        int col = ColPartners;
        for (const Partner& p : entries.value(c.eventDrawId)) {
            // The comparison is by member, not by slot, so a member who fills two slots of one
            // entry is not listed as his own partner.
            if (p.memberId == c.memberId) continue;
            // The sheet widens only when a row has more partners than the rows before it, so each
            // block gets its headers once. Start leaves 4 columns; the first partner needs 8, and
            // a second one later raises that to 13.
            if (sheet.MaxCols() < col + 3) {
                sheet.SetMaxCols(col + 3);
                const QString headers[] = {QStringLiteral(" "), QStringLiteral("Name"), QStringLiteral("Rating"), QStringLiteral("Position")};
                for (int k = 0; k < 4; ++k) sheet.SetText(col + k, 0, headers[k]);
                sheet.SetColWidth(col + 1, 25);
                Centre(sheet, col + 2);
            }
            sheet.SetText(col, row, QStringLiteral("With"));
            sheet.SetText(col + 1, row, p.name);
            sheet.SetText(col + 2, row, p.rating);
            sheet.SetText(col + 3, row, p.position);
            col += kBlock;
        }
    }
}

// The shared settings are copied and only the job name and header replaced, so a change to the
// common ones reaches this list too.
Grid::PrintSettings PrintSettings()
{
    // The screen's lists all print alike; only the title differs.
    Grid::PrintSettings p = dlgBackNoLogic::PrintSettings();
    p.jobName = kPrintStem;
    p.header = QStringLiteral("/cEntry List/rPage #/p/n");
    return p;
}

} // namespace EntryListSheet
