// The draw screen's opening of the rotation and separation dialog.
#include "draw/frmDraw.h"
#include "draw/frmRotation.h"

#include "platform/grid/Spread.h"

void frmDraw::OpenRotation(clsEvent& event, const Choice& groups)
{
    // The command runs with the draw grid's repainting off for the reload that follows; the grid
    // behind the dialog paints meanwhile.
    m_c.fpSpread10->SetReDraw(true);
    frmRotation::Run(this, event, groups);
    m_c.fpSpread10->SetReDraw(false);
}
