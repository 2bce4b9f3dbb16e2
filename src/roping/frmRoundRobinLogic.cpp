/*
 * Writes a calculated round robin into two sheets: a table of rotations on the audit sheet and a
 * flat list of header and heeler pairs on the other. A click calculates first and then, by the
 * outcome, fills both sheets, empties them with a message, or only shows a message.
 */
#include "roping/frmRoundRobinLogic.h"

#include "platform/Ask.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"
#include "model/clsRoundRobin.h"

namespace frmRoundRobinLogic {

namespace {
constexpr int kDesignedRows = 500;

// Clears both sheets by dropping their rows. The pairs sheet returns to its designed length, while
// the audit sheet keeps the size it had, which is why that is read before the rows go.
void Empty(Grid::SpreadSheet& pairs, Grid::SpreadSheet& audit)
{
    pairs.SetMaxRows(0);
    pairs.SetMaxRows(kDesignedRows);
    const int cols = audit.MaxCols(), rows = audit.MaxRows();
    audit.SetMaxRows(0);
    audit.SetMaxRows(rows);
    audit.SetMaxCols(cols);
}
} // namespace

void Design(Grid::SpreadSheet& pairs, Grid::SpreadSheet& audit)
{
    pairs.SetName(QStringLiteral("Round Robin"));
    pairs.SetMaxCols(2);
    pairs.SetMaxRows(kDesignedRows);
    Grid::SetHeadings(pairs, {QStringLiteral("Headers"), QStringLiteral("Heelers")});
    pairs.SetColWidth(1, 25);
    pairs.SetColWidth(2, 25);
    audit.SetName(QStringLiteral("Audit"));
}

// The audit sheet has labels in column 1, a header in each column from 2, and a rotation in each
// row from 3; row 2 stays blank. Three headers and two rotations need 4 columns and 4 rows. Each
// rotation must hold a heeler for every header, as it is indexed by header.
void Fill(const RRTable& table, Grid::SpreadSheet& pairs, Grid::SpreadSheet& audit)
{
    const int h = static_cast<int>(table.RRHeaders.size());
    const int l = static_cast<int>(table.RRPairs.size());
    if (audit.MaxCols() < h + 1) audit.SetMaxCols(h + 1);
    if (audit.MaxRows() < l + 2) audit.SetMaxRows(l + 2);
    audit.SetText(1, 1, QStringLiteral("Headers"));
    for (int k = 0; k < h; ++k) audit.SetText(2 + k, 1, table.RRHeaders[static_cast<size_t>(k)].Name);
    for (int i = 0; i < l; ++i) {
        audit.SetText(1, 3 + i, QStringLiteral("Heelers"));
        for (int k = 0; k < h; ++k) audit.SetText(2 + k, 3 + i, table.RRPairs[static_cast<size_t>(i)][static_cast<size_t>(k)].Name);
    }

    Grid::SetHeadings(pairs, {QStringLiteral("Header"), QStringLiteral("Heeler")});
    pairs.SetFontBold(Grid::Block::Row(0), true);
    if (pairs.MaxRows() < l * h) pairs.SetMaxRows(l * h); // the designed rows are the least
    for (int i = 0; i < l; ++i)
        for (int k = 0; k < h; ++k) {
            // Rotations follow one another in blocks of h rows: with 3 headers, the last pair of
            // the second rotation (i 1, k 2) lands on row 6.
            const int row = 1 + i * h + k;
            pairs.SetText(1, row, table.RRHeaders[static_cast<size_t>(k)].Name);
            pairs.SetText(2, row, table.RRPairs[static_cast<size_t>(i)][static_cast<size_t>(k)].Name);
        }
}

void cmdCalc_Click(qint64 showId, int eventId, Grid::SpreadSheet& pairs, Grid::SpreadSheet& audit)
{
    const clsRoundRobin::Result result = clsRoundRobin::CalcRR(showId, eventId);
    switch (result.outcome) {
    case clsRoundRobin::Outcome::Built:
        Fill(result.table, pairs, audit);
        return;
    case clsRoundRobin::Outcome::FewerHeaders:
        Empty(pairs, audit);
        Ask::MsgBox(QStringLiteral("A round robin needs at least as many headers as heelers, and one heeler or more."), Ask::Buttons::OK,
                    QStringLiteral("Round Robin"));
        return;
    case clsRoundRobin::Outcome::Unreadable:
        // The sheets are not touched here, so an earlier result stays on view.
        Ask::MsgBox(QStringLiteral("The contestants of the event could not be read."), Ask::Buttons::OK, QStringLiteral("Round Robin"));
        return;
    }
}

} // namespace frmRoundRobinLogic
