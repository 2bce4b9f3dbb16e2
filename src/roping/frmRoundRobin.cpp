/*
 * Shows a modal window with a two-sheet grid and one button. The first sheet takes the list of
 * pairs, the second the audit table; the logic lays both out on opening, and each click hands it
 * the same two sheets with the show and event ids kept here.
 */
#include "roping/frmRoundRobin.h"

#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"
#include "roping/frmRoundRobinLogic.h"

#include <QPushButton>
#include <QVBoxLayout>

frmRoundRobin::frmRoundRobin(qint64 showId, int eventId, QWidget* parent) : QDialog(parent), ShowId(showId), EventId(eventId)
{
    setObjectName(QStringLiteral("frmRoundRobin"));
    setWindowTitle(QStringLiteral("Round Robin"));
    setModal(true);
    fpSpread1 = new Grid::Spread(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    fpSpread1->SetSheetCount(2);
    fpSpread1->setMinimumSize(480, 400);
    // Sheets count from 1. Every cell is locked and the sheet protected, so results can be read
    // but not typed over.
    for (int s = 1; s <= 2; ++s) {
        fpSpread1->SheetAt(s).SetProtect(true);
        fpSpread1->SheetAt(s).SetLock(Grid::Block::All(), true);
    }
    frmRoundRobinLogic::Design(fpSpread1->SheetAt(1), fpSpread1->SheetAt(2));
    cmdCalc = new QPushButton(QStringLiteral("Calc Round Robin"), this);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    auto* page = new QVBoxLayout(this);
    page->addWidget(fpSpread1);
    page->addWidget(cmdCalc, 0, Qt::AlignLeft);
    connect(cmdCalc, &QPushButton::clicked, this, [this] {
        ScreenErrors::Run(QStringLiteral("frmRoundRobin.cmdCalc_Click"), [this] {
            frmRoundRobinLogic::cmdCalc_Click(ShowId, EventId, fpSpread1->SheetAt(1), fpSpread1->SheetAt(2));
        });
    });
}

void frmRoundRobin::Run(QWidget* parent, qint64 showId, int eventId)
{
    // The window lives on the stack, so its sheets are gone once the dialog returns.
    frmRoundRobin window(showId, eventId, parent);
    Ask::ExecDialog(window);
}
