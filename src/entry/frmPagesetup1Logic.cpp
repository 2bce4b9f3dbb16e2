/*
 * Moves a grid's margins and orientation into editable fields and back, turning twips into inches
 * and inches into twips. Form_Load fills the fields and cmdOK_Click applies them, while the zoom
 * index is remembered in a file-level variable shared by successive dialogs.
 */
#include "entry/frmPagesetup1Logic.h"

#include "platform/ProgramState.h"
#include "platform/Values.h"
#include "platform/grid/PreviewZoom.h"
#include "platform/grid/SpreadPrint.h"

#include <QRegularExpression>

namespace {

int s_pageSetupIndex = 0;
const ProgramState::Registrar reset{[] { s_pageSetupIndex = 0; }};

// An inch is 1440 twips. Two decimals are coarser than a twip: 725 shows as "0.50" and comes back
// as 720.
QString Inches(int twips) { return QString::number(twips / 1440.0, 'f', 2); }

// A box's inches as twips; a box without a digit (the mask's blanks only) keeps the margin.
void TakeMargin(const QString& box, int& twips)
{
    QString text = box;
    text.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    if (!text.contains(QRegularExpression(QStringLiteral("[0-9]")))) return;
    twips = Values::CInt(Values::Val(text) * 1440);
}

} // namespace

frmPagesetup1Logic::frmPagesetup1Logic(Grid::PrintSettings& print) : m_print(print) {}

void frmPagesetup1Logic::Form_Load()
{
    fields.mskLeft = Inches(m_print.marginLeft);
    fields.mskRight = Inches(m_print.marginRight);
    fields.mskTop = Inches(m_print.marginTop);
    fields.mskBottom = Inches(m_print.marginBottom);
    // Only 2 counts as landscape; another value shows as portrait and is stored as 1 on OK.
    fields.optLandscape = m_print.orientation == 2;
    fields.optPortrait = !fields.optLandscape;
    fields.cboZoom = Module1::PreviewZoomChoices();
    fields.cboZoomIndex = s_pageSetupIndex;
}

void frmPagesetup1Logic::cmdOK_Click()
{
    Module1::SetPreviewZoom(fields.cboZoomIndex);
    TakeMargin(fields.mskTop, m_print.marginTop);
    TakeMargin(fields.mskBottom, m_print.marginBottom);
    TakeMargin(fields.mskLeft, m_print.marginLeft);
    TakeMargin(fields.mskRight, m_print.marginRight);
    m_print.orientation = fields.optPortrait ? 1 : 2;
    s_pageSetupIndex = fields.cboZoomIndex;
}
