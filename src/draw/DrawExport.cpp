/*
 * Turns the draw sheet's data set into a grid of cells for a workbook. A fixed table decides which
 * columns take part, from the chosen items and the event's format; captions and the values to
 * fetch are gathered from it together, so the two line up. The rows are then filled in one pass,
 * in the data set's order, with previous-go totals looked up by link. Team ratings are written
 * back into rows already stored, once the entry's last row is known.
 */
#include "draw/DrawExport.h"

#include "draw/DrawSheetData.h"
#include "model/EventFormat.h"

#include <QHash>

namespace DrawExport {
namespace {

enum class Pen { Any, Exact, Upper }; // the column needs a penning event: "Pen" exactly, or in any case
enum class Value {
    Event, Draw, TeamNumber, Name, Position, Stock, Membership, City, State, Penned, Time, TotalPenned, TotalTime,
    Rating, TeamRating, PickDraw, RotDraw, PerfDraw, BackNo
};
// Ties a caption to the value shown under it. The item texts must match the chooser's list in
// DrawSheetColumns.cpp letter for letter, because Present compares them exactly.
struct Column {
    const char* caption;
    const char* item; // the Selected item that brings it; null: always written
    Pen pen;
    Value value;
};
// The workbook's columns, in their fixed order.
constexpr Column kColumns[] = {
    {"Event", nullptr, Pen::Any, Value::Event},
    {"Draw #", nullptr, Pen::Any, Value::Draw},
    {"Team #", "Team #", Pen::Any, Value::TeamNumber},
    {"Name", nullptr, Pen::Any, Value::Name},
    {"Position", "Position", Pen::Any, Value::Position},
    {"Stock", "Stock", Pen::Any, Value::Stock},
    {"Membership", "Member #", Pen::Any, Value::Membership},
    {"City", "City", Pen::Any, Value::City},
    {"State", "State", Pen::Any, Value::State},
    {"# Penned", "Time/Score", Pen::Exact, Value::Penned},
    {"Time/Score", "Time/Score", Pen::Any, Value::Time},
    {"Tot Pen", "Prev Times/Scores", Pen::Upper, Value::TotalPenned},
    {"Tot Time/Score", "Prev Times/Scores", Pen::Any, Value::TotalTime},
    {"Ind. Rating", "Rating", Pen::Any, Value::Rating},
    {"Team Rating", "Rating", Pen::Any, Value::TeamRating},
    {"Pick/Draw", "Pick/Draw", Pen::Any, Value::PickDraw},
    {"Rot Draw", "Rot Draw", Pen::Any, Value::RotDraw},
    {"Perf Draw", "Perf Draw", Pen::Any, Value::PerfDraw},
    {"Back #", "Back #", Pen::Any, Value::BackNo},
};

// Both tests must pass: the item is selected and the format suits the pen rule. With "Time/Score"
// selected, an event that isn't a penning one gets the "Time/Score" column but no "# Penned".
bool Present(const Column& c, const QStringList& selected, const QString& format)
{
    if (c.item && !selected.contains(QLatin1String(c.item))) return false;
    switch (c.pen) {
    case Pen::Exact:
        return EventFormat::StoredNameOf(format) == EventFormat::Name::Pen;
    case Pen::Upper:
        return EventFormat::IsPen(format);
    case Pen::Any:
        break;
    }
    return true;
}

Cell Number(double value) { return {QString(), value}; }
Cell Text(const QString& text) { return {text, std::nullopt}; }
// A zero becomes an empty cell, so 0 shows as a blank.
Cell NonZero(double value) { return value != 0 ? Number(value) : Cell{}; }

} // namespace

Cell Sheet::At(int row, int col) const
{
    // A row below 2 wraps to a huge index in the cast, so the range test stands before the first
    // use of r and c. Row 2, column 1 is rows[0][0].
    const std::size_t r = static_cast<std::size_t>(row - 2), c = static_cast<std::size_t>(col - 1);
    if (row < 2 || col < 1 || r >= rows.size() || c >= rows[r].size()) return {};
    return rows[r][c];
}

Sheet Cells(const Recordset& data, const QStringList& selected, const QString& eventFormat, const Recordset* totals)
{
    Sheet sheet;
    std::vector<Value> values;
    for (const Column& c : kColumns)
        if (Present(c, selected, eventFormat)) {
            // Caption and value are added as a pair: the nth cell of each row belongs to the nth
            // caption.
            sheet.captions << QLatin1String(c.caption);
            values.push_back(c.value);
        }
    // Column counts from 1, the row vectors from 0. With "Rating" as the one optional item the
    // captions are Event, Draw #, Name, Ind. Rating, Team Rating, so 5 becomes index 4.
    const int teamRating = sheet.Column(QStringLiteral("Team Rating")) - 1; // -1 without "Rating"
    const bool prev = selected.contains(QStringLiteral("Prev Times/Scores"));
    // Without the item a null goes in and the map stays empty, even if the caller passed totals.
    const QHash<int, DrawSheet::PrevTotals> byLink = DrawSheet::TotalsByLink(prev ? totals : nullptr);

    // The data set is const, so the cursor moves on this local one. Field positions are looked up
    // once, ahead of the loop.
    Recordset rs = data;
    const auto col = [&rs](const char* name) { return rs.FieldIndex(QLatin1String(name)); };
    const int cEvent = col("EventId"), cEventName = col("EventName"), cEntry = col("EventDrawId"), cCarry = col("CarryOver"),
              cDraw = col("DrawNumber"), cEntryNumber = col("EntryNumber"), cLast = col("LastName"), cFirst = col("FirstName"),
              cPosition = col("Position"), cStockName = col("StockName"), cMemberNo = col("MembershipNumber"),
              cCity = col("City"), cState = col("State"),
              cPenned = col("NoPenned"), cFinal = col("FinalTime"), cLink = col("GoEventDrawId"), cRating = col("Rating"),
              cPickDraw = col("PickDraw"), cRotDraw = col("RotDraw"), cPerfDraw = col("PerfDraw"), cBackNo = col("BackNo");

    // Rows of one entry that follow each other share the sum of their ratings.
    std::size_t groupStart = 0;
    double groupSum = 0;
    // Writes the finished sum into the rows from groupStart to the end, so it must run before the
    // next entry's first row is stored. Ratings 3.5 and 4 put 7.5 in both rows.
    const auto closeGroup = [&] {
        if (teamRating < 0) return;
        for (std::size_t r = groupStart; r < sheet.rows.size(); ++r) sheet.rows[r][std::size_t(teamRating)] = Number(groupSum);
    };

    sheet.rows.reserve(std::size_t(rs.RecordCount()));
    int lastEvent = 0, lastEntry = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int event = rs.IntValue(cEvent), entry = rs.IntValue(cEntry);
        const double rating = rs.Number(cRating);
        if (entry != lastEntry) {
            closeGroup();
            groupStart = sheet.rows.size();
            groupSum = rating;
            lastEntry = entry;
        } else {
            groupSum += rating;
        }
        // The link in GoEventDrawId is also the key under which the totals are kept.
        const auto total = byLink.constFind(rs.IntValue(cLink));
        std::vector<Cell> row;
        row.reserve(values.size());
        for (const Value v : values) {
            switch (v) {
            case Value::Event:
                // The name is written where the event id differs from the row before; rows below
                // it stay blank.
                row.push_back(event != lastEvent ? Text(rs.Text(cEventName)) : Cell{});
                break;
            case Value::Draw: {
                const int draw = rs.IntValue(cDraw);
                // A carry-over wins over the draw number. DrawSheet::Build stores kUndrawn in
                // place of 0, and here it turns back into a text "0"; a draw of 7 is written as
                // the number 7.
                row.push_back(rs.IntValue(cCarry) > 0 ? Text(QStringLiteral("C/O"))
                              : draw == DrawSheet::kUndrawn ? Text(QStringLiteral("0"))
                                                      : Number(draw));
                break;
            }
            case Value::TeamNumber: row.push_back(Text(rs.Text(cEntryNumber))); break;
            case Value::Name: row.push_back(Text(rs.Text(cLast) + QStringLiteral(", ") + rs.Text(cFirst))); break;
            case Value::Position: row.push_back(Text(rs.Text(cPosition))); break;
            case Value::Stock: row.push_back(Text(rs.Text(cStockName))); break;
            case Value::Membership: row.push_back(Text(rs.Text(cMemberNo))); break;
            case Value::City: row.push_back(Text(rs.Text(cCity))); break;
            case Value::State: row.push_back(Text(rs.Text(cState))); break;
            case Value::Penned: row.push_back(NonZero(rs.Number(cPenned))); break;
            case Value::Time: row.push_back(NonZero(rs.Number(cFinal))); break;
            case Value::TotalPenned: row.push_back(total != byLink.cend() ? Number(total->penned) : Cell{}); break;
            case Value::TotalTime: row.push_back(total != byLink.cend() ? Number(total->time) : Cell{}); break;
            case Value::Rating: row.push_back(Number(rating)); break;
            case Value::TeamRating: row.push_back({}); break; // filled when the entry's rows end
            case Value::PickDraw: row.push_back(Number(rs.IntValue(cPickDraw))); break;
            case Value::RotDraw: row.push_back(Number(rs.IntValue(cRotDraw))); break;
            case Value::PerfDraw: row.push_back(Number(rs.IntValue(cPerfDraw))); break;
            case Value::BackNo: row.push_back(Number(rs.IntValue(cBackNo))); break;
            }
        }
        lastEvent = event;
        sheet.rows.push_back(std::move(row));
    }
    // A group is closed when the next one starts, so the last entry has to be closed after the
    // loop.
    if (!sheet.rows.empty()) closeGroup();
    return sheet;
}

} // namespace DrawExport
