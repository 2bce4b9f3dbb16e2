/*
 * Fills the ratings grid from an event's positions and turns the rated rows back into data. Fill
 * sets up the columns and writes a starting rating of 0.0, and Read drops rows whose rating is not
 * above 0, so a row nobody rates is never returned. Both walk the rows from 1 to MaxRows and share
 * the column numbers of the Column enum.
 */
#include "members/dlgAddMemberRatings.h"

#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

namespace QuickRatings {

namespace {
constexpr Grid::Bgr Tint = Grid::RGB(224, 224, 224);

QStringList Positions(qint64 raceId, int eventId)
{
    QStringList positions;
    // The order matters: the first two descriptions become the prefilled positions of rows 1 and
    // 2.
    Recordset rs = ModelSql::Query(QStringLiteral("select Description from EventRoles where RaceId = ? and EventId = ? order by rowid"),
                                   {raceId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { positions << Values::Text(r.Value(0)); });
    return positions;
}
} // namespace

void Fill(Grid::SpreadSheet& grid, qint64 raceId, int eventId, const QString& assoc)
{
    const QStringList positions = Positions(raceId, eventId);
    // The combo box takes its entries as one text with a tab after each: positions A and B give
    // "None", A and B, each followed by a tab.
    QString list = QStringLiteral("None\t");
    for (const QString& p : positions) list += p + QLatin1Char('\t');

    Grid::SetHeadings(grid, {QStringLiteral("Association"), QStringLiteral("Member #"), QStringLiteral("Position"),
                             QStringLiteral("Rating")});
    // An event without positions gets one row; one position or more gives two rows, so five
    // positions still give two. The others can be reached through the combo box list.
    grid.SetMaxRows(positions.isEmpty() ? 1 : 2);
    grid.SetCellType(Grid::Block::Col(ColNumber), Grid::CellType::Edit(20));
    grid.SetCellType(Grid::Block::Col(ColPosition), Grid::CellType::ComboBox(list));
    grid.SetCellType(Grid::Block::Col(ColRating), Grid::CellType::Number(1));
    grid.SetLock(Grid::Block::Col(ColAssoc), true);
    grid.SetBackColor(Grid::Block::Col(ColAssoc), Tint);
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        grid.SetText(ColAssoc, row, assoc);
        // Read skips this value, so the user has to enter a rating for the row to count.
        grid.SetText(ColRating, row, QStringLiteral("0.0"));
    }
    // With one position the second row's position stays empty: it stands for no position.
    grid.SetText(ColPosition, 1, positions.isEmpty() ? QStringLiteral("None") : positions[0]);
    if (positions.size() >= 2) grid.SetText(ColPosition, 2, positions[1]);
}

std::vector<Row> Read(const Grid::SpreadSheet& grid)
{
    std::vector<Row> rows;
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        const double rating = grid.Number(ColRating, row);
        // Also passes over rows where a number or position was entered but no rating above 0.
        if (rating <= 0) continue;
        // Cells never typed into are stored as empty texts, not as Null.
        QString position = grid.Text(ColPosition, row) + QLatin1String("");
        // Compared in any letter case, so "none" is turned into the stored word as well; other
        // texts go through unchanged.
        if (position.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0) position = QStringLiteral("Unassigned");
        rows.push_back({grid.Text(ColNumber, row) + QLatin1String(""), position, rating});
    }
    return rows;
}

} // namespace QuickRatings
