// The controls of the "Entry Reports" and "Entry Detail" tabs, built into their tab pages.
#include "entry/frmShowEntry.h"

#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

using NamedWidgets::Button;
using NamedWidgets::Named;

frmShowEntry::ReportsTab frmShowEntry::BuildReportsTab(QWidget* reportsTab, QWidget* detailTab)
{
    ReportsTab t;

    t.grdRunOrder = Named(new Grid::Spread(reportsTab), QStringLiteral("grdRunOrder"));
    t.cmdEntryList = Button(reportsTab, "cmdEntryList", "Entry List");
    t.cmdByPosition = Button(reportsTab, "cmdByPosition", "Entries By Position");
    t.cmdPrintSheet = Button(reportsTab, "cmdPrintSheet", "Print");
    {
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {t.cmdEntryList, t.cmdByPosition, t.cmdPrintSheet}) buttons->addWidget(b);
        buttons->addStretch(1);
        auto* v = new QVBoxLayout(reportsTab);
        v->addLayout(buttons);
        v->addWidget(t.grdRunOrder, 1);
    }

    // The progress caption lies over the overview while a refresh builds it.
    t.fpSpread1 = Named(new Grid::Spread(detailTab), QStringLiteral("fpSpread1"));
    t.fpSpread1->SetKeysClick(true); // Return or Space on a plus or minus opens or closes its group
    t.cmdLoadEvents = Button(detailTab, "cmdLoadEvents", "Refresh");
    t.cmdExpandAll = Button(detailTab, "cmdExpandAll", "Expand All");
    t.cmdExpandAll->setCheckable(true);
    t.lblWorkinga = Named(new QLabel(detailTab), QStringLiteral("lblWorkinga"));
    t.lblWorkinga->setAlignment(Qt::AlignCenter);
    t.lblWorkinga->setAutoFillBackground(true);
    {
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(t.cmdLoadEvents);
        buttons->addWidget(t.cmdExpandAll);
        buttons->addStretch(1);
        auto* area = new QStackedLayout;
        area->setStackingMode(QStackedLayout::StackAll);
        area->addWidget(t.lblWorkinga);
        area->addWidget(t.fpSpread1);
        auto* v = new QVBoxLayout(detailTab);
        v->addLayout(buttons);
        v->addLayout(area, 1);
    }
    t.lblWorkinga->hide();
    return t;
}
