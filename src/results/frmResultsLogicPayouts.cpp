// The results window's points and payouts grid (Apply, the cell edits, the payout file) and the
// payoff worksheet's save.
#include "core/Module1.h"
#include "platform/Clock.h"
#include "results/PayoffSheet.h"
#include "results/PayoutsOfx.h"
#include "results/PointsPayouts.h"
#include "results/frmResultsLogic.h"

namespace {

// Each grid action asks for the node afresh, so it addresses the show, event and node type the
// window holds at that moment; the format comes from the label's text.
PointsPayouts::Node NodeOf(const frmResultsLogic& logic, bool drawOrder)
{
    return {logic.m_iShowId, logic.m_iEventId, logic.m_sNodeType, logic.fields.lblFormat, drawOrder};
}

} // namespace

ActionResult frmResultsLogic::cmdApply_Click()
{
    // ResultRuns::Check receives the write transaction Apply hands to the callback, together with
    // the runs this window used. The page is rewritten only after Apply succeeds; a refusal or
    // failure goes back unchanged.
    const ActionResult applied = PointsPayouts::Apply(m_sheets.fpPp, NodeOf(*this, m_bDrawOrderShown), m_state.m_Results,
                                                      [this](const WriteTransaction& tx) {
                                                          return ResultRuns::Check(tx, m_node, m_runsUsed,
                                                                                   QStringLiteral("Apply Points & Payouts"));
                                                      });
    return applied ? RewritePage() : applied;
}

ActionResult frmResultsLogic::fpPp_EditMode(int col, int row, int mode, bool changeMade)
{
    // Mode 0 with a change is the one combination that stores; mode 1, or mode 0 without a change,
    // declines before the grid is read.
    if (mode != 0 || !changeMade) return ActionResult::Declined();
    const ActionResult stored = PointsPayouts::CellEdited(m_sheets.fpPp, NodeOf(*this, m_bDrawOrderShown), col, row, m_state.m_Results);
    return stored ? RewritePage() : stored;
}

ActionResult frmResultsLogic::cmdExportOFX_Click()
{
    if (m_sNodeType.isEmpty()) return ActionResult::Declined();
    return PayoutsOfx::Export(m_sheets.fpPp, {m_iShowId, m_iEventId, fields.lstShows.Text(), fields.lblEvent}, Module1::OutputPath,
                              Clock::Now());
}

ActionResult frmResultsLogic::fpSpread1_Change(int, int)
{
    // The cell's position is ignored: whichever cell changed, the whole sheet goes to Save.
    if (m_sNodeType.isEmpty()) return ActionResult::Declined();
    return PayoffSheet::Save(m_sheets.fpSpread1, m_iShowId, m_iEventId);
}
