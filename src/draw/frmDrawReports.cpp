// The draw screen's "Draw Reports" tab: the column chooser's moves, Calc shown in ARViewer21, and Export.
#include "draw/frmDraw.h"


#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Each list's double-click does the same as its button: true moves a column to the display list,
// false takes it back.
void frmDraw::ConnectReports()
{
    connect(m_c.cmdAddDisplay, &QPushButton::clicked, this, [this] { MoveColumn(true); });
    connect(m_c.lstSource, &QListWidget::itemDoubleClicked, this, [this] { MoveColumn(true); });
    connect(m_c.cmdRemoveDisplay, &QPushButton::clicked, this, [this] { MoveColumn(false); });
    connect(m_c.lstDisplay, &QListWidget::itemDoubleClicked, this, [this] { MoveColumn(false); });
    connect(m_c.cmdDrawCalc, &QPushButton::clicked, this, [this] { DrawCalc(); });
    // The logic calls this while its command is still running. repaint draws the label at once; an
    // update would wait for the event loop, which is busy until the command ends.
    m_logic->WindowHost().ShowWorking = [this] {
        ShowFields();
        m_c.lblWorking->repaint();
    };
    connect(m_c.cmdExport, &QPushButton::clicked, this, [this] { Export(); });
    // Copies just the count rather than all the fields, and paints at once for the same reason.
    m_logic->WindowHost().ShowExportCount = [this] {
        m_c.lblExpCnt->setText(m_logic->fields.lblExpCnt);
        m_c.lblExpCnt->repaint();
    };
}

void frmDraw::MoveColumn(bool toSelected)
{
    Act(QStringLiteral("frmDraw.MoveColumn"), [&] {
        DrawFields& f = m_logic->fields;
        // A list can keep a current item that is no longer selected, so both are checked;
        // otherwise the index is -1. The indexes are copied first because the logic reads its own
        // fields, not the widgets.
        f.lstSource.index = m_c.lstSource->currentItem() && m_c.lstSource->currentItem()->isSelected() ? m_c.lstSource->currentRow() : -1;
        f.lstDisplay.index = m_c.lstDisplay->currentItem() && m_c.lstDisplay->currentItem()->isSelected() ? m_c.lstDisplay->currentRow() : -1;
        toSelected ? m_logic->cmdAddDisplay_Click() : m_logic->cmdRemoveDisplay_Click();
    });
}

void frmDraw::DrawCalc()
{
    // ShowFields puts the new sheet, or none, into the viewer.
    Write(QStringLiteral("frmDraw.cmdDrawCalc_Click"), [&] { return m_logic->cmdDrawCalc_Click(); });
}

void frmDraw::Export()
{
    Write(QStringLiteral("frmDraw.cmdExport_Click"), [&] { return m_logic->cmdExport_Click(); });
}
