// The draw screen's print panel ("Run Order", "Run Label Summary", "Run Label Detail") and its
// "Time Sheets && Draw Slips" tab.
#include "draw/DrawPrintouts.h"
#include "draw/SlipSheets.h"
#include "draw/frmDraw.h"

#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Typing is held to 0 through top: with a top of 99999, a sixth digit that makes 100000 is not
// accepted. An empty box is still possible, and the slip commands receive the text as it stands.
QLineEdit* NumberBox(QWidget* parent, const char* name, int top)
{
    auto* box = NamedWidgets::Named(new QLineEdit(parent), QLatin1String(name));
    box->setValidator(new QIntValidator(0, top, box));
    box->setMaximumWidth(60);
    return box;
}

} // namespace

// Has to run before ConnectPrints, which connects the buttons made here. The print group must
// already have a layout, while the slips tab must have none, because the grid installs itself as
// the tab's layout.
void frmDraw::BuildPrints()
{
    QWidget* group = m_c.printGroup;
    m_cmdRunOrder = NamedWidgets::Button(group, "cmdRunOrder", "Run Order");
    m_cmdPrintAvery = NamedWidgets::Button(group, "cmdPrintAvery", "Run Label Summary");
    m_cmdDrawLabels = NamedWidgets::Button(group, "cmdDrawLabels", "Run Label Detail");
    for (QPushButton* b : {m_cmdRunOrder, m_cmdPrintAvery, m_cmdDrawLabels}) group->layout()->addWidget(b);
    group->show();

    QWidget* tab = m_c.slipsTab;
    auto* g = new QGridLayout(tab);
    m_cmdSlips = NamedWidgets::Button(tab, "cmdSlips", "Generate Slips");
    m_txtGos = NumberBox(tab, "txtGos", SlipSheets::MaxGos);
    m_txtGos->setText(QStringLiteral("0"));
    m_cmdTimerReport = NamedWidgets::Button(tab, "cmdTimerReport", "Time Sheets");
    m_optPrintAll = NamedWidgets::Named(new QRadioButton(QStringLiteral("All"), tab), QStringLiteral("optPrintAll"));
    m_OptPrintRange = NamedWidgets::Named(new QRadioButton(QStringLiteral("Pages"), tab), QStringLiteral("OptPrintRange"));
    // The group makes All and Pages exclude each other, whatever other radio buttons the tab may
    // hold. It only tracks the buttons; the tab owns them.
    auto* range = new QButtonGroup(tab);
    range->addButton(m_optPrintAll);
    range->addButton(m_OptPrintRange);
    m_optPrintAll->setChecked(true);
    m_txtStartPage = NumberBox(tab, "txtStartPage", 99999);
    m_txtStopPage = NumberBox(tab, "txtStopPage", 99999);
    m_cmdPreview = NamedWidgets::Button(tab, "cmdPreview", "Print");
    m_cmdPrintSlip = NamedWidgets::Button(tab, "cmdPrintSlip", "Print");
    // Hidden and given no cell in the grid, so cmdPreview is the one "Print" button laid out here.
    // ConnectPrints still connects this one.
    m_cmdPrintSlip->hide();
    m_fpSpread1 = NamedWidgets::Named(new Grid::Spread(tab), QStringLiteral("fpSpread1"));
    // The sheet starts with six columns and no rows; Generate Slips and Time Sheets both work on
    // this same sheet. Row 0 lies above the data rows, which count from 1, and is hidden.
    m_fpSpread1->Sheet().SetMaxCols(6);
    m_fpSpread1->Sheet().SetMaxRows(0);
    m_fpSpread1->Sheet().SetRowHidden(0, true);
    g->addWidget(m_cmdSlips, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("# of Gos"), tab), 0, 1);
    g->addWidget(m_txtGos, 0, 2);
    g->addWidget(m_cmdTimerReport, 0, 3);
    g->addWidget(m_optPrintAll, 0, 4);
    g->addWidget(m_OptPrintRange, 0, 5);
    g->addWidget(m_txtStartPage, 0, 6);
    g->addWidget(m_txtStopPage, 0, 7);
    g->addWidget(m_cmdPreview, 0, 8);
    // Column 9 holds no control and takes the spare width, which keeps the controls at the left.
    // The sheet spans ten columns, 0 through 9, and so reaches across that space too.
    g->setColumnStretch(9, 1);
    g->addWidget(m_fpSpread1, 1, 0, 1, 10);
    g->setRowStretch(1, 1);
}

void frmDraw::ConnectPrints()
{
    frmDrawLogic& logic = *m_logic;
    connect(m_cmdRunOrder, &QPushButton::clicked, this, [this, &logic] {
        // The event name is read from the label at the time of the click, not when the button is
        // connected.
        Write(QStringLiteral("frmDraw.cmdRunOrder_Click"),
              [this, &logic] { return DrawPrintouts::PrintRunOrder(logic, m_c.lblEventName->text()); });
    });
    // The flag is the only difference between the two label runs: false for the summary, true for
    // the detail. The action name comes from the button's object name, so renaming a button
    // changes the name given to Write.
    const std::pair<QPushButton*, bool> labels[] = {{m_cmdPrintAvery, false}, {m_cmdDrawLabels, true}};
    for (const auto& [button, detail] : labels)
        connect(button, &QPushButton::clicked, this, [this, &logic, button, detail] {
            Write(QStringLiteral("frmDraw.") + button->objectName() + QStringLiteral("_Click"),
                  [&logic, detail] { return DrawPrintouts::PrintAveryLabels(logic, detail); });
        });
    connect(m_cmdSlips, &QPushButton::clicked, this, [this, &logic] {
        Write(QStringLiteral("frmDraw.cmdSlips_Click"), [this, &logic] {
            // Drawing is off while the sheet is worked on. The result is kept in a local so that
            // drawing comes back on before it is returned, whether the command was done, declined
            // or failed.
            m_fpSpread1->SetReDraw(false);
            const ActionResult result = SlipSheets::cmdSlips_Click(logic, m_fpSpread1->Sheet());
            m_fpSpread1->SetReDraw(true);
            return result;
        });
    });
    connect(m_cmdTimerReport, &QPushButton::clicked, this, [this, &logic] {
        Write(QStringLiteral("frmDraw.cmdTimerReport_Click"), [this, &logic] {
            // Same bracket as for the slips. The number of gos goes along as text, "0" unless the
            // user changed it.
            m_fpSpread1->SetReDraw(false);
            const ActionResult result = SlipSheets::cmdTimerReport_Click(logic, m_txtGos->text(), m_fpSpread1->Sheet());
            m_fpSpread1->SetReDraw(true);
            return result;
        });
    });
    connect(m_cmdPreview, &QPushButton::clicked, this, [this, &logic] {
        Write(QStringLiteral("frmDraw.cmdPreview_Click"), [this, &logic] {
            // The values are given by position, so their order must match PrintFields. The page
            // texts go along even when All is checked, and either may be empty.
            const SlipSheets::PrintFields f{m_optPrintAll->isChecked(), m_txtStartPage->text(), m_txtStopPage->text(),
                                            m_c.cbxRace->currentText()};
            // Override cursors stack, so this one needs exactly one restore, made before the
            // result is returned.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const ActionResult result = SlipSheets::cmdPreview_Click(logic, m_fpSpread1->Sheet(), m_fpSpread1->Print(), f);
            QApplication::restoreOverrideCursor();
            return result;
        });
    });
    connect(m_cmdPrintSlip, &QPushButton::clicked, this, [this, &logic] {
        // Works from the sheet alone, with no page range.
        Write(QStringLiteral("frmDraw.cmdPrintSlip_Click"),
              [this, &logic] { return SlipSheets::cmdPrintSlip_Click(logic, m_fpSpread1->Sheet(), m_fpSpread1->Print()); });
    });
}
