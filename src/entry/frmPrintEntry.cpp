/*
 * Shows the column chooser and the report grid and passes the user's clicks to the logic object.
 * The logic's fields own the contents of both lists, and the list widgets are refilled from them
 * after every action. Act carries each move and the calculation through the same three steps: read
 * the selection, run the action, show the fields. Preview and Close bypass Act because they change
 * neither list.
 */
#include "entry/frmPrintEntry.h"

#include "core/ScreenErrors.h"
#include "core/Twips.h"
#include "entry/frmPreview1.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter
    // could click one of them.
    b->setAutoDefault(false);
    return b;
}

QListWidget* List(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    // The logic keeps one selected index per list, so a multiple selection could not be carried
    // over.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

frmPrintEntry::frmPrintEntry(clsEvent& ev, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPrintEntry"));
    setWindowTitle(QStringLiteral("Entry Report"));
    setModal(true);

    List1 = List(this, "List1");
    List2 = List(this, "List2");
    cmdMoveRight = Button(this, "cmdMoveRight", QStringLiteral(">"));
    cmdMoveLeft = Button(this, "cmdMoveLeft", QStringLiteral("<"));
    cmdMoveUp = Button(this, "cmdMoveUp", QStringLiteral("Move Up"));
    cmdMoveDn = Button(this, "cmdMoveDn", QStringLiteral("Move Dn"));
    cmdCalculate = Button(this, "cmdCalculate", QStringLiteral("Calculate Report"));
    cmdPreview = Button(this, "cmdPreview", QStringLiteral("Print Preview"));
    cmdClose = Button(this, "cmdClose", QStringLiteral("Close"));
    vaspread1 = new Grid::Spread(this, 500, 500);
    vaspread1->setObjectName(QStringLiteral("vaspread1"));

    // The chooser is a grid of four columns: available fields, left and right buttons, print list,
    // up and down buttons. The labels sit in row 0 over the two lists.
    auto* chooser = new QGridLayout;
    chooser->addWidget(new QLabel(QStringLiteral("Available Fields"), this), 0, 0);
    chooser->addWidget(new QLabel(QStringLiteral("Fields and order to Print"), this), 0, 2);
    chooser->addWidget(List1, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(cmdMoveRight);
    moves->addWidget(cmdMoveLeft);
    moves->addStretch(1);
    chooser->addLayout(moves, 1, 1);
    chooser->addWidget(List2, 1, 2);
    auto* order = new QVBoxLayout;
    order->addStretch(1);
    order->addWidget(cmdMoveUp);
    order->addWidget(cmdMoveDn);
    order->addStretch(1);
    chooser->addLayout(order, 1, 3);
    auto* run = new QHBoxLayout;
    run->addWidget(cmdCalculate);
    run->addWidget(cmdPreview);
    run->addStretch(1);
    auto* close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(cmdClose);
    close->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(chooser);
    page->addLayout(run);
    // The stretch factor gives the report grid the height that the chooser and button rows leave
    // over.
    page->addWidget(vaspread1, 1);
    page->addLayout(close);
    setFixedSize(Twips::ToPixels(8550), Twips::ToPixels(9225));

    // The logic keeps references to the sheet and print settings of vaspread1, so the grid must
    // exist first. It must also precede ToLists, which reads the logic's fields.
    m_logic = std::make_unique<frmPrintEntryLogic>(ev, vaspread1->Sheet(), vaspread1->Print());

    connect(cmdMoveRight, &QPushButton::clicked, this,
            [this] { Act([this] { m_logic->cmdMoveRight_Click(); }, QStringLiteral("frmPrintEntry.cmdMoveRight_Click")); });
    // The first press of a double click has already selected the item, so FromLists finds its row
    // and the button's handler can be shared. The other list works the same way.
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this] { Act([this] { m_logic->cmdMoveRight_Click(); }, QStringLiteral("frmPrintEntry.List1_DblClick")); });
    connect(cmdMoveLeft, &QPushButton::clicked, this,
            [this] { Act([this] { m_logic->cmdMoveLeft_Click(); }, QStringLiteral("frmPrintEntry.cmdMoveLeft_Click")); });
    connect(List2, &QListWidget::itemDoubleClicked, this,
            [this] { Act([this] { m_logic->cmdMoveLeft_Click(); }, QStringLiteral("frmPrintEntry.List2_DblClick")); });
    connect(cmdMoveUp, &QPushButton::clicked, this,
            [this] { Act([this] { m_logic->cmdMoveUp_Click(); }, QStringLiteral("frmPrintEntry.cmdMoveUp_Click")); });
    connect(cmdMoveDn, &QPushButton::clicked, this,
            [this] { Act([this] { m_logic->cmdMoveDn_Click(); }, QStringLiteral("frmPrintEntry.cmdMoveDn_Click")); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] {
        // Redraw is switched off around the whole calculation, since the report is written cell by
        // cell. The two calls belong together: a return added between them would leave the grid
        // without redraw.
        vaspread1->SetReDraw(false);
        Act([this] { m_logic->CalcEntryReport(); }, QStringLiteral("frmPrintEntry.CalcEntryReport"));
        vaspread1->SetReDraw(true);
    });
    // The preview gets the grid as it stands and starts no calculation, so columns moved since the
    // last "Calculate Report" are not in it yet.
    connect(cmdPreview, &QPushButton::clicked, this, [this] { frmPreview1::Run(this, *vaspread1); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // Fills the widgets from the default lists that the logic's constructor set up.
    ToLists();
}

frmPrintEntry::~frmPrintEntry() = default;

void frmPrintEntry::FromLists()
{
    // The current item need not be selected: Ctrl+click can clear the selection and leave the item
    // current. Such a list yields -1, which the move handlers ignore.
    m_logic->fields.List1Index = List1->currentItem() && List1->currentItem()->isSelected() ? List1->currentRow() : -1;
    m_logic->fields.List2Index = List2->currentItem() && List2->currentItem()->isSelected() ? List2->currentRow() : -1;
}

void frmPrintEntry::ToLists()
{
    const PrintEntryFields& f = m_logic->fields;
    // Clearing and refilling changes the current row, and the blockers keep the lists from
    // signalling that as if the user had done it.
    const QSignalBlocker b1(List1), b2(List2);
    const auto fill = [](QListWidget* list, const QStringList& items, int index) {
        list->clear();
        list->addItems(items);
        // With index -1 the row is left unset, so the refilled list shows no selection.
        if (index >= 0) list->setCurrentRow(index);
    };
    fill(List1, f.List1, f.List1Index);
    fill(List2, f.List2, f.List2Index);
}

void frmPrintEntry::Act(const std::function<void()>& action, const QString& where)
{
    // The selection must be read before the action, as the handlers work on the stored indexes.
    // ToLists then shows the moved items and the new selection.
    FromLists();
    ScreenErrors::Run(where, action);
    ToLists();
}

void frmPrintEntry::Run(QWidget* parent, clsEvent& ev)
{
    // The window lives on the stack, so it and its logic are gone once the modal call returns; the
    // event must last until then.
    frmPrintEntry window(ev, parent);
    Ask::ExecDialog(window);
}
