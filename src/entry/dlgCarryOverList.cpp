/*
 * Displays a list of carry-over items in a locked grid with a single OK button. The items either
 * come from the caller or are first loaded for one entry, and both ways end in the same modal
 * dialog.
 */
#include "entry/dlgCarryOverList.h"

#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QPushButton>
#include <QVBoxLayout>

dlgCarryOverList::dlgCarryOverList(const std::vector<CarryOverListItem>& items, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("dlgCarryOverList"));
    setWindowTitle(QStringLiteral("CarryOvers"));
    setModal(true);
    fpSpread1 = new Grid::Spread(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    fpSpread1->setMinimumSize(260, 160);
    // The grid is protected and all its cells locked, because nothing typed here would be stored.
    fpSpread1->Sheet().SetProtect(true);
    fpSpread1->Sheet().SetLock(Grid::Block::All(), true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* page = new QVBoxLayout(this);
    page->addWidget(fpSpread1);
    page->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The items are read only during construction, so the dialog keeps no reference to the
    // caller's list.
    ScreenErrors::Run(QStringLiteral("dlgCarryOverList.Fill"), [&] { dlgCarryOverListLogic::Fill(fpSpread1->Sheet(), items); });
}

void dlgCarryOverList::Run(QWidget* parent, const std::vector<CarryOverListItem>& items)
{
    dlgCarryOverList dialog(items, parent);
    Ask::ExecDialog(dialog);
}

void dlgCarryOverList::Run(QWidget* parent, qint64 raceId, int eventId, int eventDrawId)
{
    std::vector<CarryOverListItem> items;
    // Loading comes before the dialog is built, so a failed load opens no window. An entry without
    // copies is not a failure and still opens the dialog.
    if (!ScreenErrors::Run(QStringLiteral("dlgCarryOverList.Load"),
                           [&] { items = dlgCarryOverListLogic::CopiesOf(raceId, eventId, eventDrawId); }))
        return;
    Run(parent, items);
}
