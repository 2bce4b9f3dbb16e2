/*
 * Builds a collapsible overview of a show in a flat spreadsheet, where a group is one row followed
 * by its entry rows, hidden or shown. Refresh reads the events and their gos, and AddGroup loads
 * each one and writes its group row and entries. The tree exists only in cell tags: the picture
 * cell holds the number of entry rows below it and the ColState cell holds "1" or "0". Toggle
 * works from those tags alone, without the database, so rows must not be inserted, removed or
 * sorted between a Refresh and a click. Setup has to run first for the headers and the lock.
 */
#include "entry/ShowOverviewTree.h"

#include "model/MemberKey.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

#include <QHash>
#include <vector>

// The pictures live in the library's resources, which a static library must register itself, once.
static void RegisterEntryResources() { Q_INIT_RESOURCE(entry); }
// Q_INIT_RESOURCE may not be used inside a namespace, so both helpers stand outside
// ShowOverviewTree.
static void LoadEntryPictures()
{
    // A function's static is initialised once, on the first call, so the comma expression
    // registers the resources a single time however often a picture is asked for.
    static const bool registered = (RegisterEntryResources(), true);
    (void)registered;
}

namespace ShowOverviewTree {

namespace {

constexpr Grid::Bgr kRed = Grid::RGB(255, 0, 0);
constexpr Grid::Bgr kWhite = Grid::RGB(255, 255, 255);

// Serves first-go events and gos alike, as AddGroup treats both the same way and only the picture
// column differs.
struct EventRef {
    int id = 0;
    QString name;
};

// A group row's name cell, spanned once the grid's columns are known.
struct NameCell {
    int col = 0, row = 0;
};

// One entry carried over from an entry of the event being listed.
struct Copy {
    QString eventName;
    int displayOrder = 0;
    QString memberKey;
    QString names; // "[Last, First] " for each of its contestant slots
};

// The copies made from the entries of one event, by the id of the entry they were made from, in the
// order the database holds them. Two reads for the whole event, whatever its number of entries.
QHash<int, std::vector<Copy>> CopiesOf(qint64 raceId, int eventId)
{
    // A default-made Slot stands for an open slot, so a failed lookup below needs no special case.
    struct Slot {
        MemberKeySlot key;
        QString last, first;
    };
    // A slot without a member row is an open slot, as loading the copy as an entry gives it.
    QHash<QString, Slot> rows;
    // Joins the three numbers into one hash key, such as "12/3/1" for event 12, entry 3, slot 1.
    // The separators keep 12/3 and 1/23 apart.
    auto slotKey = [](int event, int drawId, int order) { return QStringLiteral("%1/%2/%3").arg(event).arg(drawId).arg(order); };
    Recordset cs = ModelSql::Query(
        QStringLiteral("select c.EventId, c.EventDrawId, c.EntryOrder, c.MemberId, c.StockId, c.StockTypeId, c.Description, "
                       "m.LastName, m.FirstName from EventDrawContestants c "
                       "inner join EventDraw a on a.RaceId = c.RaceId and a.EventId = c.EventId and a.EventDrawId = c.EventDrawId "
                       "inner join Members m on m.MemberId = c.MemberId "
                       "where a.RaceId = ? and a.CarryOverEvent = ? and a.CarryOver <> 0 order by c.rowid"),
        {raceId, eventId});
    ModelSql::ForEachRow(cs, [&](Recordset& r) {
        Slot s;
        s.key = {Values::ToInt(r.Value(3)), Values::ToInt(r.Value(4)), Values::ToInt(r.Value(5)), Values::Text(r.Value(6))};
        s.last = Values::Text(r.Value(7));
        s.first = Values::Text(r.Value(8));
        // If two rows share a slot, insert replaces the earlier one, so the row with the higher
        // rowid counts.
        rows.insert(slotKey(Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1)), Values::ToInt(r.Value(2))), s);
    });

    QHash<int, std::vector<Copy>> copies;
    Recordset rs = ModelSql::Query(
        QStringLiteral("select a.CarryOver, a.EventId, a.EventDrawId, a.DisplayOrder, b.EventName, b.EventNoOfContestants "
                       "from EventDraw a inner join ShowEvents b on b.RaceId = a.RaceId and b.EventId = a.EventId "
                       "where a.RaceId = ? and a.CarryOverEvent = ? and a.CarryOver <> 0 order by a.rowid"),
        {raceId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        Copy copy;
        const int event = Values::ToInt(r.Value(1)), drawId = Values::ToInt(r.Value(2));
        copy.displayOrder = Values::ToInt(r.Value(3));
        copy.eventName = Values::Text(r.Value(4));
        const int slotCount = Values::ToInt(r.Value(5));
        if (slotCount > 0) {
            std::vector<MemberKeySlot> keys;
            // Walks the slot numbers the copy's event allows, not the rows found, so each open
            // slot still adds a part to the key and a "[, ] " to the names. EntryOrder counts from
            // 1.
            for (int order = 1; order <= slotCount; ++order) {
                const Slot s = rows.value(slotKey(event, drawId, order));
                keys.push_back(s.key);
                copy.names += QStringLiteral("[") + s.last + QStringLiteral(", ") + s.first + QStringLiteral("] ");
            }
            copy.memberKey = BuildMemberKey(std::move(keys));
        }
        // Keyed by CarryOver, the id of the source entry, which is what AddGroup looks up with the
        // EventDrawId of the entry it is listing.
        copies[Values::ToInt(r.Value(0))].push_back(std::move(copy));
    });
    return copies;
}

// Text that cannot be read as an ISO date is shown as stored, so an odd value stays visible
// instead of turning blank.
QString EnteredText(const QString& stored)
{
    const QDateTime at = Values::FromIso(stored);
    if (!at.isValid()) return stored;
    return Values::GeneralDate(at);
}

int AppendRow(Grid::SpreadSheet& sheet)
{
    const int row = sheet.MaxRows() + 1;
    sheet.SetMaxRows(row);
    return row;
}

// The picture shows the state the group is in, not what a click will do: minus for open, plus for
// collapsed.
void SetPicture(Grid::SpreadSheet& sheet, int col, int row, bool open)
{
    sheet.SetCellType(Grid::Block::Cell(col, row), Grid::CellType::Picture(open ? Minus() : Plus()));
    sheet.SetHAlign(Grid::Block::Cell(col, row), Grid::HAlign::Center);
}

// An event or go row: its picture with the number of entry rows below it, its name cell, its state.
int AddGroupRow(Grid::SpreadSheet& sheet, int pictureCol, const QString& name, int entries, std::vector<NameCell>& nameCells)
{
    const int row = AppendRow(sheet);
    SetPicture(sheet, pictureCol, row, false);
    // Toggle takes this number as the count of rows to show or hide, so it must equal the number
    // of entry rows that AddGroup adds directly below.
    sheet.SetTag(pictureCol, row, qint64(entries));
    sheet.SetText(pictureCol + 1, row, name + QStringLiteral(" (") + QString::number(entries) + QStringLiteral(" entries)"));
    // "1" means collapsed and matches the hidden rows that AddGroup leaves. It is a tag rather
    // than text because the spanned name cell lies over this column.
    sheet.SetTag(ColState, row, QStringLiteral("1"));
    nameCells.push_back({pictureCol + 1, row});
    return row;
}

void Paint(Grid::SpreadSheet& sheet, int col, int row, Grid::Bgr color) { sheet.SetBackColor(Grid::Block::Cell(col, row), color); }

// One entry's row: its run, when and where it was entered, each contestant, the rating total against
// the cap, then each copy carried over from it. Returns the last column written.
int AddEntryRow(Grid::SpreadSheet& sheet, clsEntry& e, double cap, const std::vector<Copy>& copies)
{
    // ContCnt is the index of the last contestant, so the count is one more.
    const int slotCount = e.ContCnt + 1;
    // The highest column this row will use. With two contestants and one copy it is 14 + 6 + 1 =
    // 21: contestants in 14 to 19, the rating total in 20, the copy in 21. The sheet must be that
    // wide before any cell is written, and it is never narrowed for a shorter row.
    const int last = ColContestant + 3 * std::max(slotCount, 0) + static_cast<int>(copies.size());
    if (sheet.MaxCols() < last) sheet.SetMaxCols(last);
    const int row = AppendRow(sheet);
    sheet.SetCellType(Grid::Block::Cell(ColGoName, row), Grid::CellType::CheckBox());
    sheet.SetLock(Grid::Block::Cell(ColGoName, row), false); // the tick stays the user's
    sheet.SetHAlign(Grid::Block::Cell(ColGoName, row), Grid::HAlign::Center);
    const QString run[] = {QString::number(e.DrawNumber), e.EntryNumber,        QString::number(e.DisplayOrder),
                           e.TimeStatus,                  Values::NumberText(e.FinalTime), QString::number(e.NoPenned),
                           EnteredText(e.DateEntered),    e.Workstation,        e.UserId};
    // The nine values of run fill columns 5 to 13 in the order of the Col enum, which leaves col
    // at ColContestant for the loop below. Adding or dropping a value moves everything after it.
    int col = ColDraw;
    for (const QString& text : run) sheet.SetText(col++, row, text);

    double total = 0;
    for (int k = 0; k < slotCount; ++k) {
        const auto c = e.Contestants(k);
        sheet.SetText(col++, row, c->LastName + QStringLiteral(", ") + c->FirstName);
        sheet.SetText(col++, row, Values::NumberText(c->MemberRating));
        sheet.SetText(col++, row, c->Description);
        total += c->MemberRating;
    }
    sheet.SetText(col, row, Values::NumberText(total));
    // A cap of zero or less marks nothing. With a cap of 10, a total of 10 stays white and 10.5
    // turns red.
    Paint(sheet, col, row, cap > 0 && total > cap ? kRed : kWhite);

    for (const Copy& copy : copies) {
        ++col;
        QString text = QStringLiteral("Event: ") + copy.eventName + QStringLiteral(" Entry Id: ") + QString::number(copy.displayOrder);
        // The keys stand for the contestants of the copy and of its source. If they differ, the
        // copy's line-up was changed or is incomplete, so its names are added and the cell turns
        // red.
        const bool other = copy.memberKey != e.MemberKey;
        if (other) text += QStringLiteral(" : ") + copy.names;
        sheet.SetText(col, row, text);
        Paint(sheet, col, row, other ? kRed : kWhite);
    }
    return col;
}

// The event's entries in draw order under a row of their own; all of them hidden. Returns the last
// column written.
int AddGroup(Grid::SpreadSheet& sheet, qint64 raceId, const EventRef& ref, int pictureCol, std::vector<NameCell>& nameCells,
             const std::function<void(const QString&)>& progress)
{
    // An event object of its own for each group; ShowId and EventId must be set before GetEvent,
    // which finds the event by them. EventCap and the entries are then read from the same object.
    clsEvent ev;
    ev.ShowId = raceId;
    ev.EventId = ref.id;
    ev.GetEvent();
    ev.LoadEntries(1);
    // The group row goes in ahead of its entries because Toggle looks below it. EntryCnt is the
    // last index, so an event with no entries has -1, shows "(0 entries)" and gets a tag of 0,
    // which Toggle ignores.
    AddGroupRow(sheet, pictureCol, ref.name, ev.EntryCnt + 1, nameCells);
    if (progress) progress(QStringLiteral("Working...Retrieving event ") + ref.name);
    const auto copies = CopiesOf(raceId, ref.id);
    int lastCol = 0;
    for (int i = 0; i <= ev.EntryCnt; ++i) {
        const auto e = ev.Entry(i);
        lastCol = std::max(lastCol, AddEntryRow(sheet, *e, ev.EventCap, copies.value(e->EventDrawId)));
        // AddEntryRow appends exactly one row, so the last row of the sheet is the one just
        // written.
        sheet.SetRowHidden(sheet.MaxRows(), true);
    }
    return lastCol;
}

// Expects the id in the first column and the name in the second.
std::vector<EventRef> Events(Recordset rs)
{
    std::vector<EventRef> list;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { list.push_back({Values::ToInt(r.Value(0)), Values::Text(r.Value(1))}); });
    return list;
}

} // namespace

QPixmap Plus()
{
    // Must come before the path is used, or the resource may not be registered yet and the pixmap
    // would be null.
    LoadEntryPictures();
    return QPixmap(QStringLiteral(":/entry/pictures/plus.png"));
}

QPixmap Minus()
{
    LoadEntryPictures();
    return QPixmap(QStringLiteral(":/entry/pictures/minus.png"));
}

void Setup(Grid::SpreadSheet& sheet)
{
    // The sixteen names below fill exactly these columns. Columns that Refresh adds for more
    // contestants, totals and copies get no header text here.
    sheet.SetMaxCols(kDesignedCols);
    const QString names[] = {QStringLiteral(" "),          QStringLiteral("Event"),       QStringLiteral(" "),
                             QStringLiteral("Go Event"),   QStringLiteral("Draw #"),      QStringLiteral("Team #"),
                             QStringLiteral("Entry ID"),   QStringLiteral("Status"),      QStringLiteral("Time/Score"),
                             QStringLiteral("# Pen"),      QStringLiteral("Entry Date/Time"), QStringLiteral("Workstation"),
                             QStringLiteral("User Id"),    QStringLiteral("Contestant"),  QStringLiteral("Rating"),
                             QStringLiteral("Position")};
    int col = 1;
    for (const QString& name : names) sheet.SetText(col++, 0, name);
    const std::pair<int, double> widths[] = {{ColEventPicture, 5.25}, {ColEventName, 6.5}, {ColGoPicture, 4.87}, {ColGoName, 7.37}};
    for (const auto& [c, w] : widths) sheet.SetColWidth(c, w);
    sheet.SetLock(Grid::Block::All(), true); // an overview: typing on it changes nothing
}

void Refresh(Grid::SpreadSheet& sheet, qint64 raceId, const std::function<void(const QString&)>& progress)
{
    if (progress) progress(QStringLiteral("Working...Please Wait."));
    // Only the rows are dropped. Columns added for an earlier show remain, so the sheet can be
    // wider than the present entries need.
    sheet.SetMaxRows(0);
    const std::vector<EventRef> events = Events(ModelSql::Query(
        QStringLiteral("select EventId, EventName from ShowEvents where RaceId = ? and EventGoId = 0 order by EventOrder, rowid"),
        {raceId}));
    // The gos of every event in one read; averages are not gos.
    QHash<int, std::vector<EventRef>> gos;
    Recordset rs = ModelSql::Query(
        QStringLiteral("select EventId, EventName, EventGoId from ShowEvents where RaceId = ? and EventGoId <> 0 "
                       "and EventAverage = 0 order by EventOrder, rowid"),
        {raceId});
    // EventGoId is the id of the first-go event a go belongs to, so the hash gives each event its
    // gos in EventOrder. A go whose event is not in the list above is not shown.
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        gos[Values::ToInt(r.Value(2))].push_back({Values::ToInt(r.Value(0)), Values::Text(r.Value(1))});
    });

    std::vector<NameCell> nameCells;
    int lastCol = 0;
    // An event's entries come straight after its own row and its gos follow as separate groups, so
    // collapsing an event leaves its gos in view.
    for (const EventRef& event : events) {
        lastCol = std::max(lastCol, AddGroup(sheet, raceId, event, ColEventPicture, nameCells, progress));
        for (const EventRef& go : gos.value(event.id))
            lastCol = std::max(lastCol, AddGroup(sheet, raceId, go, ColGoPicture, nameCells, progress));
    }
    // The name cells reach over the grid's columns but the last four.
    const int span = std::max(1, sheet.MaxCols() - 4);
    for (const NameCell& cell : nameCells) sheet.AddCellSpan(cell.col, cell.row, span, 1);
    // The tree's own four columns keep their designed widths. Without a single entry lastCol is 0
    // and the loop does nothing.
    for (int col = ColDraw; col <= lastCol; ++col) sheet.SetColWidth(col, sheet.MaxTextColWidth(col));
    if (progress) progress(QString());
}

void Toggle(Grid::SpreadSheet& sheet, int col, int row)
{
    if (col != ColEventPicture && col != ColGoPicture) return;
    if (row < 1 || row > sheet.MaxRows()) return;
    // Entry rows and the picture column a group does not use carry no count, so a click there ends
    // at the next test.
    const qint64 n = sheet.TagValue(col, row);
    if (n < 1) return;
    // "1" is the collapsed state being left, so open tells what the group becomes, and the rows,
    // tag and picture below all follow from it.
    const bool open = sheet.Tag(ColState, row) == QLatin1String("1");
    // A group on row 3 with 4 entries covers rows 4 to 7; the limit keeps the loop inside the
    // sheet should the count reach past its end.
    const int last = static_cast<int>(std::min<qint64>(row + n, sheet.MaxRows()));
    for (int r = row + 1; r <= last; ++r) sheet.SetRowHidden(r, !open);
    sheet.SetTag(ColState, row, open ? QStringLiteral("0") : QStringLiteral("1"));
    SetPicture(sheet, col, row, open);
}

void ToggleAll(Grid::SpreadSheet& sheet)
{
    // Tries both picture columns on each row. A group row has its count in just one of them, so no
    // group is switched twice and put back.
    for (int row = 1; row <= sheet.MaxRows(); ++row) {
        Toggle(sheet, ColEventPicture, row);
        Toggle(sheet, ColGoPicture, row);
    }
}

} // namespace ShowOverviewTree
