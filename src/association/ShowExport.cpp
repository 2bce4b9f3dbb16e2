/*
 * Writes a show as comma-separated lines, each opened by a tag, and hands them one at a time to a
 * sink that can stop the run by returning false. The producer and show lines come first, then each
 * ticked event with its draws and their contestants, and last the members met on the way with
 * their ratings. Each table is read once and indexed by key, so the nested loops jump to stored
 * row positions instead of querying again. The column tables drive both the select lists and the
 * field order of the lines, which is why the two agree.
 */
#include "association/ShowExport.h"

#include "association/ExportFields.h"
#include "core/Module1.h"
#include "platform/Values.h"

#include <QHash>
#include <QSet>

namespace ShowExport {

namespace {

using ExportFields::Cleaning;
using ExportFields::Kind;

// One output field: the column to read, and how ExportFields::Field is to format and clean its
// value. The order of the entries in a table is the order of the fields in the line.
struct Column {
    const char* name;
    Kind kind;
    Cleaning cleaning = Cleaning::None;
};

const Column kProducer[] = {
    {"ProducerId", Kind::Text},
    {"ProducerName", Kind::Text, Cleaning::Commas},
    {"ProducerAddress", Kind::Text, Cleaning::Commas},
    {"ProducerCity", Kind::Text, Cleaning::Commas},
    {"ProducerState", Kind::Text, Cleaning::Commas},
    {"ProducerZip", Kind::Text, Cleaning::Commas},
    {"ProducerContact1", Kind::Text, Cleaning::Commas},
    {"ProducerContact2", Kind::Text, Cleaning::Commas},
    {"ProducerPhone1", Kind::Text, Cleaning::Commas},
    {"ProducerPhone2", Kind::Text, Cleaning::Commas},
    {"ProducerEmail", Kind::Text, Cleaning::Commas},
    {"ProducerRegisterDate", Kind::DateTime},
};

const Column kShow[] = {
    {"RaceName", Kind::Text, Cleaning::Commas},
    {"AssocShow", Kind::YesNo},
    {"AssocUploadDate", Kind::Text},
};

// Send reads positions 0 (EventId) and 1 (EventName) by number, so these two must stay in front.
// AssocDesc is not taken from ShowEvents; the select redirects it to the joined MemberAssoc row.
const Column kEvent[] = {
    {"EventId", Kind::Whole},
    {"EventName", Kind::Text, Cleaning::Commas},
    {"EventStockReq", Kind::Text},
    {"EventDate", Kind::DateTime},
    {"EventFormat", Kind::Text},
    {"EventAmt", Kind::Decimal},
    {"EventRakeAfter", Kind::Whole},
    {"EventDrawCreateDate", Kind::DateTime},
    {"EventOrder", Kind::Whole},
    {"EventLocked", Kind::YesNo},
    {"EventNoOfContestants", Kind::Whole},
    {"EventSetSize", Kind::Whole},
    {"EventCap", Kind::Decimal},
    {"EventNoOfJudge", Kind::Whole},
    {"EventCategory", Kind::Text},
    {"AssocDesc", Kind::Text},
    {"EventSponsor", Kind::Text, Cleaning::Commas},
    {"EventGoId", Kind::WholeOrZero},
};

// Send reads EventDrawId and DrawNumber by position, one further along than here because EventId
// is selected in front of them.
const Column kDraw[] = {
    {"EventDrawId", Kind::Whole},
    {"DrawNumber", Kind::Whole},
    {"AssignedToDraw", Kind::YesNo},
    {"TimerTime", Kind::Decimal},
    {"PenaltyTime", Kind::Decimal},
    {"FinalTime", Kind::Decimal},
    {"TimeStatus", Kind::Text},
    {"DateEntered", Kind::DateTime},
    {"LateEntry", Kind::YesNo},
    {"Status", Kind::Text},
    {"Earnings", Kind::Text},
    {"CarryOver", Kind::Whole},
    {"DisplayOrder", Kind::Whole},
    {"NoPenned", Kind::Whole},
    {"GoEventDrawId", Kind::Whole},
    {"EntryName", Kind::Text, Cleaning::Commas},
    {"EntryNumber", Kind::Text},
    {"RunStatus", Kind::WholeOrZero},
};

// MemberId has to stay first: Send takes it from position 2, behind the two grouping keys, to
// collect the members to write.
const Column kContestant[] = {
    {"MemberId", Kind::Whole},
    {"StockId", Kind::Whole},
    {"Description", Kind::Text, Cleaning::Commas},
    {"MemberRating", Kind::Decimal},
    {"MemberDivision", Kind::Text},
    {"Points", Kind::Decimal},
    {"EventFee", Kind::Decimal},
    {"EntryDate", Kind::DateText},
    {"Earnings", Kind::Decimal},
    {"EntryOrder", Kind::WholeOrZero},
};

// The id, first name and last name are also read by position, 0 to 2, for the row index and the
// progress text.
const Column kMember[] = {
    {"MemberId", Kind::Whole},
    {"FirstName", Kind::Text, Cleaning::Apostrophes},
    {"LastName", Kind::Text, Cleaning::Apostrophes},
    {"OtherName", Kind::Text, Cleaning::Apostrophes},
    {"DateOfBirth", Kind::Text},
    {"SSN", Kind::Text},
    {"Address", Kind::Text},
    {"City", Kind::Text, Cleaning::Apostrophes},
    {"State", Kind::Text},
    {"Zip", Kind::Text},
    {"Phone1", Kind::Text},
    {"Phone2", Kind::Text},
    {"Fax", Kind::Text},
    {"Email", Kind::Text},
    {"Bio", Kind::Text, Cleaning::Bio},
};

// The select for ratings is written out by hand because its columns come from two tables, so a
// change here must be made there too, in the same order.
const Column kRating[] = {
    {"AssocDesc", Kind::Text},
    {"AssocMemberNumber", Kind::Text},
    {"RatingNumber", Kind::Decimal},
    {"RatingDivision", Kind::Text},
    {"RatingDesc", Kind::Text},
};

// Every EvRec line carries this many splits; divisions past the twelfth are left out.
constexpr int kSplitPositions = 12;

// For kShow and "s" this gives "s.RaceName, s.AssocShow, s.AssocUploadDate".
template <std::size_t N>
QString SelectList(const Column (&columns)[N], const char* alias)
{
    QStringList names;
    for (const Column& c : columns)
        names << QStringLiteral("%1.%2").arg(QLatin1String(alias), QLatin1String(c.name));
    return names.join(QStringLiteral(", "));
}

// Column k of the row holds columns[k - offset]; offset skips the grouping keys read in front.
template <std::size_t N>
QString Line(const char* tag, const Column (&columns)[N], const Recordset* rs, int offset = 0)
{
    // Without a recordset the commas are still written, so the line keeps its field count:
    // kProducer then gives "Producer" followed by twelve commas.
    QString line = QLatin1String(tag);
    for (std::size_t k = 0; k < N; ++k) {
        line += QLatin1Char(',');
        if (rs)
            line += ExportFields::Field(rs->Value(int(k) + offset), columns[k].kind, columns[k].cleaning);
    }
    return line;
}

// Rows of one read grouped by a key, each group in the read's order.
QHash<qint64, std::vector<int>> RowsBy(Recordset& rs, int keyField)
{
    // The stored positions are meant for Move. The walk leaves the recordset past its last row, so
    // a caller must Move before reading a value.
    QHash<qint64, std::vector<int>> rows;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        rows[rs.LongValue(keyField)].push_back(rs.AbsolutePosition());
    return rows;
}

// Holds one placeholder for the show id. It covers the contestants of the whole show, ticked
// events or not; the walk over memberOrder narrows that down.
const QString kShowMembers = QStringLiteral("(select MemberId from EventDrawContestants where RaceId = ?)");

} // namespace

bool Send(qint64 showId, const std::vector<int>& tickedEventIds, const Sink& sink, const Progress& progress)
{
    auto say = [&](const QString& text) {
        if (progress)
            progress(text);
    };

    Recordset producer = Module1::ExecSql(
        QStringLiteral("select %1 from Association a order by a.rowid").arg(SelectList(kProducer, "a")));
    if (producer.RecordCount() > 0)
        producer.MoveLast(); // the last row read counts
    if (!sink(Line("Producer", kProducer, producer.RecordCount() > 0 ? &producer : nullptr)))
        return false;

    Recordset show = Module1::ExecSql(
        QStringLiteral("select %1 from Shows s where s.RaceId = ? order by s.rowid").arg(SelectList(kShow, "s")), {showId});
    if (show.RecordCount() == 0)
        return true; // no show row: no event lines either
    if (!sink(Line("Show", kShow, &show)))
        return false;

    // The inner join drops an event whose EventAssocId has no MemberAssoc row; such an event is
    // then skipped even when ticked.
    Recordset events = Module1::ExecSql(
        QStringLiteral("select %1 from ShowEvents e inner join MemberAssoc a on a.AssocId = e.EventAssocId "
                       "where e.RaceId = ? order by e.EventOrder, e.rowid")
            .arg(SelectList(kEvent, "e").replace(QStringLiteral("e.AssocDesc"), QStringLiteral("a.AssocDesc"))),
        {showId});
    const QHash<qint64, std::vector<int>> eventRows = RowsBy(events, 0);

    Recordset splits = Module1::ExecSql(
        QStringLiteral("select EventId, Split from EventDivisions where RaceId = ? order by rowid"), {showId});
    const QHash<qint64, std::vector<int>> splitRows = RowsBy(splits, 0);

    // EventId is selected in front as the grouping key, so the columns of kDraw start at position
    // 1, which is the offset given to Line below.
    Recordset draws = Module1::ExecSql(
        QStringLiteral("select d.EventId, %1 from EventDraw d where d.RaceId = ? order by d.DrawNumber, d.rowid")
            .arg(SelectList(kDraw, "d")),
        {showId});
    const QHash<qint64, std::vector<int>> drawRows = RowsBy(draws, 0);

    Recordset contestants = Module1::ExecSql(
        QStringLiteral("select c.EventId, c.EventDrawId, %1 from EventDrawContestants c where c.RaceId = ? order by c.rowid")
            .arg(SelectList(kContestant, "c")),
        {showId});
    // Contestants by event and slot; a slot id is unique only within its event.
    QHash<QPair<qint64, qint64>, std::vector<int>> contestantRows;
    for (contestants.MoveFirst(); !contestants.Eof(); contestants.MoveNext())
        contestantRows[{contestants.LongValue(0), contestants.LongValue(1)}].push_back(contestants.AbsolutePosition());

    // The set answers whether a member was already met, the vector keeps the order; a member
    // entered in several draws thus gets one Mem line.
    std::vector<qint64> memberOrder; // members in order of first use
    QSet<qint64> membersMet;

    // The events go out in the order of the ticked ids, not by EventOrder. An id without a row is
    // passed over without a line.
    for (const int ticked : tickedEventIds) {
        const auto event = eventRows.constFind(ticked);
        if (event == eventRows.cend())
            continue;
        events.Move(event->front());
        const qint64 eventId = events.LongValue(0);
        const QString eventName = ExportFields::Field(events.Value(1), Kind::Text, Cleaning::Commas);

        QString line = Line("EvRec", kEvent, &events);
        const std::vector<int> noSplits;
        const auto found = splitRows.constFind(eventId);
        const std::vector<int>& own = found == splitRows.cend() ? noSplits : *found;
        // An event with two divisions gets its two Split values and then ten zeros. An empty Split
        // also counts as 0, so later splits keep their position.
        for (int k = 0; k < kSplitPositions; ++k) {
            line += QStringLiteral(", ");
            if (k < int(own.size())) {
                splits.Move(own[k]);
                line += splits.IsNull(QStringLiteral("Split")) ? QStringLiteral("0")
                                                               : ExportFields::Field(splits.Value(1), Kind::Decimal);
            } else {
                line += QLatin1Char('0');
            }
        }
        if (!sink(line))
            return false;

        // value() gives an empty list for a missing key, so an event without draws, or a draw
        // without contestants, simply adds no lines.
        for (const int drawRow : drawRows.value(eventId)) {
            draws.Move(drawRow);
            if (!sink(Line("EvD", kDraw, &draws, 1)))
                return false;
            const qint64 drawId = draws.LongValue(1);
            // The key needs both ids: slot 1 of one event and slot 1 of another are different
            // draws.
            for (const int c : contestantRows.value({eventId, drawId})) {
                contestants.Move(c);
                if (!sink(Line("Cont", kContestant, &contestants, 2)))
                    return false;
                const qint64 memberId = contestants.LongValue(2);
                if (!membersMet.contains(memberId)) {
                    membersMet.insert(memberId);
                    memberOrder.push_back(memberId);
                }
            }
            say(QStringLiteral("Event: ") + eventName + QStringLiteral(" Draw: ") + draws.Text(2));
        }
    }

    // Without contestants there are no members to write, and the two reads below are spared.
    if (memberOrder.empty())
        return true;
    Recordset members = Module1::ExecSql(
        QStringLiteral("select %1 from Members m where m.MemberId in %2 order by m.rowid").arg(SelectList(kMember, "m"), kShowMembers),
        {showId});
    QHash<qint64, int> memberRow; // the first row of an id counts
    for (members.MoveFirst(); !members.Eof(); members.MoveNext())
        if (!memberRow.contains(members.LongValue(0)))
            memberRow.insert(members.LongValue(0), members.AbsolutePosition());
    // MemberId in front is the grouping key, hence offset 1 for the MemAs lines.
    Recordset ratings = Module1::ExecSql(
        QStringLiteral("select r.MemberId, a.AssocDesc, r.AssocMemberNumber, r.RatingNumber, r.RatingDivision, r.RatingDesc "
                       "from MemberRating r inner join MemberAssoc a on a.AssocId = r.AssocId "
                       "where r.MemberId in %1 order by r.rowid")
            .arg(kShowMembers),
        {showId});
    const QHash<qint64, std::vector<int>> ratingRows = RowsBy(ratings, 0);

    // A contestant whose id has no Members row still gets a Mem line, with its fifteen fields
    // empty, and any ratings stored under that id follow it.
    for (const qint64 memberId : memberOrder) {
        const auto row = memberRow.constFind(memberId);
        const bool known = row != memberRow.cend();
        if (known)
            members.Move(*row);
        if (!sink(Line("Mem", kMember, known ? &members : nullptr)))
            return false;
        for (const int r : ratingRows.value(memberId)) {
            ratings.Move(r);
            if (!sink(Line("MemAs", kRating, &ratings, 1)))
                return false;
        }
        if (known)
            say(QStringLiteral("Member: ") + members.Text(2) + QStringLiteral(", ") + members.Text(1));
        else
            say(QStringLiteral("Member: , "));
    }
    return true;
}

// Collects the lines in memory. Its sink never refuses, so Send runs to its end and its result
// need not be looked at.
std::vector<QString> Lines(qint64 showId, const std::vector<int>& tickedEventIds, const Progress& progress)
{
    std::vector<QString> lines;
    Send(showId, tickedEventIds, [&](const QString& line) {
        lines.push_back(line);
        return true;
    }, progress);
    return lines;
}

} // namespace ShowExport
