/*
 * Lays out a payoff calculator in a spreadsheet and moves its inputs between the sheet and the
 * Payoff and PayoffDetail tables. Setup has to run first, as it sizes the grid and sets the cell
 * types and formulas that Load's numbers feed. Load and Save share kInputs, which ties each upper
 * input to its column, and both find the place rows from FirstPlaceRow. Results of formulas are
 * not stored, and neither are B1 and B3, which Load and Save leave alone.
 */
#include "results/PayoffSheet.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadSheet.h"

#include <cmath>

using Grid::Block;
using Grid::CellType;

namespace PayoffSheet {

namespace {

// Columns as 1-based numbers, so that a position such as {B, 2} reads like the B2 in the formula
// texts.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8, I = 9;
// Place p sits in row FirstPlaceRow - 1 + p, so 1 is row 11 and 10 is row 20, with the totals
// right below. Some formulas spell out row numbers, such as F21, and have to change along with
// these constants.
constexpr int Places = 10, FirstPlaceRow = 11, TotalsRow = 21;
constexpr Grid::Bgr PaleYellow = 0xC0FFFF;
constexpr Grid::Bgr PaleBlue = Grid::RGB(204, 236, 255);
constexpr Grid::Bgr Lavender = Grid::RGB(230, 230, 250);

// The upper inputs: cell and Payoff column, in the order the table keeps them.
struct Input {
    int col, row;
    const char* column;
    // True keeps the fraction on loading and saving; false rounds to a whole number both ways.
    bool money;
};
constexpr Input kInputs[] = {
    {B, 2, "Payback", false},  {B, 4, "AddedMoney", true}, {D, 2, "TeamFee", true},    {A, 8, "NoGos", false},
    {B, 8, "GoPer", false},    {C, 8, "FinalPer", false},  {D, 8, "AvePer", false},    {B, 10, "GoPlace", false},
    {C, 10, "FinalPlace", false}, {D, 10, "AvePlace", false},
};
constexpr const char* kDetailColumns[] = {"GoPer", "FinalPer", "AvePer"}; // columns B, C, D of rows 11 to 20

// Column 2 and row 11 give "B11". The column is a single letter, so it must lie between 1 and 26.
QString Cell(int col, int row)
{
    return QString(QChar(u'A' + col - 1)) + QString::number(row);
}

// A whole number, halves to the even neighbour.
int Whole(double v)
{
    // nearbyint follows the current rounding mode, which is half to even by default: 2.5 becomes 2
    // and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(v));
}

void Formula(Grid::SpreadSheet& s, int col, int row, const QString& formula, const Grid::CellTypePtr& type, Grid::Bgr color)
{
    s.SetCellType(Block::Cell(col, row), type);
    s.SetFormula(col, row, formula);
    s.SetBackColor(Block::Cell(col, row), color);
    s.SetLock(Block::Cell(col, row), true);
}

void Label(Grid::SpreadSheet& s, int col, int row, const QString& text)
{
    s.SetCellType(Block::Cell(col, row), CellType::StaticText());
    s.SetText(col, row, text);
}

} // namespace

void Setup(Grid::SpreadSheet& s)
{
    // Worked out once when every formula is in, not again for each cell set.
    const bool autoCalc = s.AutoCalc();
    // The setting found on entry is put back at the end, so a caller that had switched calculation
    // off keeps it off.
    s.SetAutoCalc(false);
    s.ClearRange(Block::All(), false);
    s.SetMaxCols(I);
    s.SetMaxRows(TotalsRow);
    const auto money = CellType::Currency(2, -99999999.99, 99999999.99);
    const auto percent = [](double min, double max) { return CellType::Percent(0, min, max); };

    const std::pair<const char*, std::pair<int, int>> labels[] = {
        {"# Teams/Entries", {A, 1}}, {"Payback %", {A, 2}},   {"Fee per team", {E, 2}}, {"Entry Fees", {A, 3}},
        {"Net back to Purse", {E, 3}}, {"Added Money", {A, 4}}, {"Total Purse", {A, 5}}, {"# of Go's", {A, 7}},
        {"Go's", {B, 7}},            {"Final", {C, 7}},       {"Average", {D, 7}},      {"Total", {E, 7}},
        {"Places to Pay", {A, 10}},  {"Each Go", {F, 10}},    {"Finals", {G, 10}},      {"Average", {H, 10}},
        {"Totals", {A, TotalsRow}},  {"Totals", {E, TotalsRow}},
    };
    for (const auto& [text, cell] : labels) Label(s, cell.first, cell.second, QString::fromLatin1(text));
    const char* places[Places] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
    for (int p = 0; p < Places; ++p) {
        Label(s, A, FirstPlaceRow + p, QString::fromLatin1(places[p]));
        Label(s, E, FirstPlaceRow + p, QString::fromLatin1(places[p]));
    }

    // Inputs and the two cells the calculation fills.
    const struct {
        int col, row;
        Grid::CellTypePtr type;
    } inputs[] = {
        {B, 1, CellType::Integer(0, 99999999)}, {B, 2, percent(0, 100)},          {D, 2, money},
        {B, 3, money},                          {B, 4, money},                    {A, 8, CellType::Integer(0, 10)},
        {B, 8, percent(-9999.99, 9999.99)},     {C, 8, percent(-9999, 9999)},     {D, 8, percent(-9999, 9999)},
        {B, 10, CellType::Integer(0, 10)},      {C, 10, CellType::Integer(0, 10)}, {D, 10, CellType::Integer(0, 10)},
    };
    for (const auto& in : inputs) {
        s.SetCellType(Block::Cell(in.col, in.row), in.type);
        s.SetBackColor(Block::Cell(in.col, in.row), PaleYellow);
    }
    s.SetCellType(Block{B, FirstPlaceRow, D, FirstPlaceRow + Places - 1}, percent(0, 100));
    s.SetBackColor(Block{B, FirstPlaceRow, D, FirstPlaceRow + Places - 1}, PaleYellow);

    // The team fee is taken off the entry fees before the payback applies. With 20 teams, an entry
    // fee of 100, a team fee of 10 and a payback factor of 0.8 this is (2000 - 200) * 0.8 = 1440;
    // an added 500 then makes B5 1940.
    Formula(s, D, 3, QStringLiteral("((B1*B3)-(B1*D2))*B2"), money, PaleBlue);
    Formula(s, B, 5, QStringLiteral("D3+B4"), money, PaleBlue);
    // The share in B8 is for one go, so it counts once per go: three gos at 20, a final at 30 and
    // an average at 10 make 100.
    Formula(s, E, 8, QStringLiteral("(B8*A8)+C8+D8"), percent(0, 100), PaleBlue);
    // Row 9 splits the total purse, and B9 is the amount for a single go, as A8 plays no part in
    // it.
    Formula(s, B, 9, QStringLiteral("B5*B8"), money, PaleBlue);
    Formula(s, C, 9, QStringLiteral("C8*B5"), money, PaleBlue);
    Formula(s, D, 9, QStringLiteral("D8*B5"), money, PaleBlue);
    // Each place's percentage is applied to the amount in row 9 of its own column: F11 is B11*B9,
    // G11 is C11*C9 and H11 is D11*D9.
    for (int row = FirstPlaceRow; row < FirstPlaceRow + Places; ++row) {
        Formula(s, F, row, Cell(B, row) + QStringLiteral("*B9"), money, Lavender);
        Formula(s, G, row, Cell(C, row) + QStringLiteral("*C9"), money, Lavender);
        Formula(s, H, row, Cell(D, row) + QStringLiteral("*D9"), money, Lavender);
    }
    for (int col : {B, C, D})
        Formula(s, col, TotalsRow, QStringLiteral("SUM(%1:%2)").arg(Cell(col, FirstPlaceRow), Cell(col, FirstPlaceRow + Places - 1)),
                percent(col == C ? -9999.99 : 0, 9999.99), PaleBlue);
    for (int col : {F, G, H})
        Formula(s, col, TotalsRow, QStringLiteral("SUM(%1:%2)").arg(Cell(col, FirstPlaceRow), Cell(col, FirstPlaceRow + Places - 1)),
                money, Lavender);
    Formula(s, I, TotalsRow, QStringLiteral("F21+G21+H21"), money, Lavender);
    s.SetAutoCalc(autoCalc);
}

void Load(Grid::SpreadSheet& s, qint64 showId, int eventId)
{
    // The formulas are worked out once, after every input is in, not again for each input.
    const bool autoCalc = s.AutoCalc();
    s.SetAutoCalc(false);
    // Zeroing first clears what another event may have left in the sheet, and it is what remains
    // when this event has no stored rows.
    for (const Input& in : kInputs) s.SetNumber(in.col, in.row, 0);
    for (int row = FirstPlaceRow; row < FirstPlaceRow + Places; ++row)
        for (int col : {B, C, D}) s.SetNumber(col, row, 0);

    // The columns are read by position, so this list must keep the order of kInputs.
    Recordset head = ModelSql::Query(QStringLiteral("select Payback, AddedMoney, TeamFee, NoGos, GoPer, FinalPer, AvePer, GoPlace, "
                                                    "FinalPlace, AvePlace from Payoff where RaceId = ? and EventId = ?"),
                                     {showId, eventId});
    if (head.RecordCount() > 0) {
        for (int k = 0; k < static_cast<int>(std::size(kInputs)); ++k) {
            const double v = Values::Val(head.Value(k));
            s.SetNumber(kInputs[k].col, kInputs[k].row, kInputs[k].money ? v : Whole(v));
        }
    }
    Recordset detail = ModelSql::Query(QStringLiteral("select Place, GoPer, FinalPer, AvePer from PayoffDetail where RaceId = ? and "
                                                      "EventId = ? order by Place"),
                                       {showId, eventId});
    ModelSql::ForEachRow(detail, [&](Recordset& rs) {
        const int place = Values::ToInt(rs.Value(0));
        // A place outside the range would land in other cells: 0 would hit the inputs in row 10
        // and 11 the totals in row 21.
        if (place < 1 || place > Places) return;
        // Field 0 is the place itself, so the percentages start at field 1 and go to columns B, C
        // and D in turn.
        for (int k = 0; k < 3; ++k) s.SetNumber(B + k, FirstPlaceRow - 1 + place, Whole(Values::Val(rs.Value(k + 1))));
    });
    s.SetAutoCalc(autoCalc);
}

ActionResult Save(const Grid::SpreadSheet& s, qint64 showId, int eventId)
{
    // Both ids are needed to address the rows, so without them the save is declined before the
    // database is touched.
    if (showId == 0 || eventId == 0) return ActionResult::Declined();
    // Money from the cell's value, every other input from the leading number of its shown text;
    // an emptied cell counts as 0.
    QStringList sets;
    QVariantList values;
    // The assignments and their values grow in step, and the two ids are appended afterwards for
    // the where clause. The placeholders are filled by position, so this order must hold.
    for (const Input& in : kInputs) {
        sets << QString::fromLatin1(in.column) + QStringLiteral(" = ?");
        if (in.money)
            values << Values::Val(s.Value(in.col, in.row));
        else
            values << Whole(Values::Val(s.Text(in.col, in.row)));
    }
    values << showId << eventId;
    return WriteTransaction::Perform(Module1::Db(), [&] {
        const QVariantList key{showId, eventId};
        Recordset rs = ModelSql::Query(QStringLiteral("select count(*) from Payoff where RaceId = ? and EventId = ?"), key);
        // A count query yields one row even for an empty table, so no row at all means that the
        // query failed.
        if (rs.RecordCount() == 0) return false;
        // The first save of an event creates the Payoff row and ten bare detail rows. The updates
        // below need them, since an update that matches no row changes nothing and raises no
        // error.
        if (Values::ToInt(rs.Value(0)) == 0) {
            if (!ModelSql::Write(QStringLiteral("insert into Payoff (RaceId, EventId) values (?, ?)"), key)) return false;
            for (int p = 1; p <= Places; ++p)
                if (!ModelSql::Write(QStringLiteral("insert into PayoffDetail (RaceId, EventId, Place) values (?, ?, ?)"),
                                     {showId, eventId, p}))
                    return false;
        }
        if (!ModelSql::Write(QStringLiteral("update Payoff set ") + sets.join(QStringLiteral(", "))
                                 + QStringLiteral(" where RaceId = ? and EventId = ?"),
                             values))
            return false;
        for (int p = 1; p <= Places; ++p) {
            QVariantList detail;
            // The percentages are read in the column order of kDetailColumns, followed by the
            // three keys, to match the placeholders of the update.
            for (int col : {B, C, D}) detail << Whole(Values::Val(s.Text(col, FirstPlaceRow - 1 + p)));
            detail << showId << eventId << p;
            if (!ModelSql::Write(QStringLiteral("update PayoffDetail set %1 = ?, %2 = ?, %3 = ? where RaceId = ? and EventId = ? and Place = ?")
                                     .arg(QString::fromLatin1(kDetailColumns[0]), QString::fromLatin1(kDetailColumns[1]),
                                          QString::fromLatin1(kDetailColumns[2])),
                                 detail))
                return false;
        }
        return true;
    });
}

} // namespace PayoffSheet
