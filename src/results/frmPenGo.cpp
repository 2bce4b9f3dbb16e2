/*
 * Lays out the window that makes a further go and passes its events to frmPenGoLogic, which works
 * on the four grids' sheets and on a plain Fields struct rather than on widgets. A click or edit
 * that needs the logic goes through Act, which copies the widgets into the fields, runs the step
 * and copies the fields back. Open keeps at most one window, reloads it for the given show and
 * brings it forward. The grids must exist before the logic and the logic before the signals are
 * connected, so the constructor runs Build, make_unique and Connect in that order.
 */
#include "results/frmPenGo.h"

#include "core/Page.h"
#include "core/Shell.h"
#include "core/Twips.h"
#include "platform/Clock.h"
#include "platform/DateBox.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Turns null by itself when the closed window is deleted, which is how Open knows that it has to
// build a new one.
QPointer<frmPenGo> s_open;
// Kept outside the class instance so it can be set while no window is open. The host callback
// reads it at the moment a go is made, so a later SetGoCreated also reaches a window already open.
std::function<void()> s_goCreated;

using NamedWidgets::Named;

QPushButton* Button(const char* name, const QString& caption, bool toggle = false)
{
    auto* b = Named(new QPushButton(caption), name);
    b->setCheckable(toggle);
    return b;
}

// The windows' grids start small: the layout gives them the room.
Grid::Spread* Sheet(const char* name, int cols) { return Grid::NamedGrid(name, cols, {160, 120}); }

} // namespace

// The flags ask for a title bar without a close button, so CancelButton is the window's own way
// out.
frmPenGo::frmPenGo(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPenGo"));
    setWindowTitle(QStringLiteral("Create Go's"));
    Build();
    // The logic keeps references to these sheets, so the spreads must outlive every call into it.
    // The argument order is events, results, location, go list, which is not the order of the grid
    // numbers.
    m_logic = std::make_unique<frmPenGoLogic>(fpSpread4->Sheet(), fpSpread3->Sheet(), fpSpread1->Sheet(), fpSpread2->Sheet(),
                                              frmPenGoLogic::Host{[this](const QString& c) { ShowWorking(c); }, [] {
                                                                      if (s_goCreated) s_goCreated();
                                                                  }});
    Connect();
}

frmPenGo::~frmPenGo() = default;

void frmPenGo::SetGoCreated(std::function<void()> told) { s_goCreated = std::move(told); }

frmPenGo* frmPenGo::Open(QWidget* parent, qint64 raceId, const QString& showName)
{
    if (!s_open) {
        s_open = new frmPenGo(parent);
        // Closing deletes the window, which empties s_open. The placement below therefore happens
        // once per window, and a second Open leaves a window the user has moved where it is.
        s_open->setAttribute(Qt::WA_DeleteOnClose);
        s_open->PlaceOver(parent ? parent->window() : nullptr);
    }
    frmPenGo* w = s_open;
    // Gives null when the parent is not a Page; closeEvent then activates nothing.
    w->m_opener = qobject_cast<Page*>(parent);
    w->m_logic->m_iRaceId1 = raceId;
    w->lblShow->setText(showName);
    w->m_go.dtPicker1->setDate(Clock::Now().date());
    // LoadEvents reads m_iRaceId1, so the id is set before it. The date is also set first, because
    // Act starts by reading the widgets.
    w->Act([w] { w->m_logic->LoadEvents(); });
    Shell::SetHeaderTitle(QStringLiteral("Create Go's"));
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmPenGo::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // m_opener is a guarded pointer, so a page destroyed while this window was open reads as null
    // here.
    if (event->isAccepted() && m_opener) m_opener->Form_Activate();
}

void frmPenGo::PlaceOver(QWidget* main)
{
    if (!main) return;
    // Looks a strip up by object name and gives its width or height in twips, or 0 when the main
    // window has no such child, so the window then starts at that edge.
    const auto strip = [main](const char* name, bool width) {
        const QWidget* w = main->findChild<QWidget*>(QLatin1String(name));
        return w ? Twips::FromPixels(width ? w->width() : w->height()) : 0;
    };
    const frmPenGoLogic::Placement p = frmPenGoLogic::Placed(
        {Twips::FromPixels(main->width()), Twips::FromPixels(main->height()), strip("frmMenu", true), strip("frmHeader", false)});
    // Placed subtracts fixed margins and has no lower bound, so a small main window could give a
    // tiny or negative size. The layout's minimum is the floor.
    const QSize least = minimumSizeHint();
    resize(std::max(Twips::ToPixels(p.width), least.width()), std::max(Twips::ToPixels(p.height), least.height()));
    move(main->mapToGlobal(QPoint(Twips::ToPixels(p.left), Twips::ToPixels(p.top))));
}

void frmPenGo::Build()
{
    auto* grid = new QGridLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Show")));
    lblShow = Named(new QLabel, "lblShow");
    left->addWidget(lblShow);
    left->addWidget(new QLabel(QStringLiteral("Events")));
    left->addWidget(new QLabel(QStringLiteral("(Select the events for the go)")));
    fpSpread4 = Sheet("fpSpread4", 3);
    left->addWidget(fpSpread4, 1);
    m_go.chkStatus = Named(new QCheckBox(QStringLiteral("Only entries with valid Time or Score (No N/T's or T/O's)")), "chkStatus");
    m_go.chkInEachEvent = Named(new QCheckBox(QStringLiteral("Only entries in each event")), "chkInEachEvent");
    m_go.chkEntry = Named(new QCheckBox(QStringLiteral("Include Team # in grouping")), "chkEntry");
    for (QCheckBox* b : {m_go.chkStatus, m_go.chkInEachEvent, m_go.chkEntry}) left->addWidget(b);
    cmdSel = Button("cmdSel", QStringLiteral("Load Contestants"));
    left->addWidget(cmdSel);
    left->addWidget(m_go.BuildSelection());
    lblLoading3 = Named(new QLabel, "lblLoading3");
    left->addWidget(lblLoading3);
    grid->addLayout(left, 0, 0);

    // The ranked teams under the choices, the wider half of the window, so their names are in view.
    fpSpread3 = Sheet("fpSpread3", 15);
    grid->addWidget(fpSpread3, 1, 0);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Assign Go Location")));
    fpSpread1 = Sheet("fpSpread1", 100);
    right->addWidget(fpSpread1, 1);
    auto* order = new QGroupBox(QStringLiteral("Order"));
    auto* ord = new QGridLayout(order);
    cmdHighest = Button("cmdHighest", QStringLiteral("Highest to Lowest"), true);
    cmdLowest = Button("cmdLowest", QStringLiteral("Lowest to Highest"), true);
    cmdOriginal = Button("cmdOriginal", QStringLiteral("Original Draw Order"), true);
    cmdReverse = Button("cmdReverse", QStringLiteral("Reverse Draw Order"), true);
    // A button group is exclusive by default: checking one order button releases the others, which
    // ShowFields relies on.
    auto* group = new QButtonGroup(order);
    int k = 0;
    for (QPushButton* b : {cmdHighest, cmdLowest, cmdOriginal, cmdReverse}) {
        group->addButton(b);
        // Fills two columns row by row: k = 0 to 3 gives cells (0,0), (0,1), (1,0) and (1,1).
        // chkOn then takes row 2 across both columns.
        ord->addWidget(b, k / 2, k % 2);
        ++k;
    }
    chkOn = Named(new QCheckBox(QStringLiteral("Include \"ON\" in Order")), "chkOn");
    ord->addWidget(chkOn, 2, 0, 1, 2);
    right->addWidget(order);
    auto* loads = new QHBoxLayout;
    cmdLoad = Button("cmdLoad", QStringLiteral("Load"));
    cmdExport = Button("cmdExport", QStringLiteral("Exp to Excel"));
    loads->addWidget(cmdLoad);
    loads->addWidget(cmdExport);
    right->addLayout(loads);
    grid->addLayout(right, 0, 1);

    auto* below = new QVBoxLayout;
    fpSpread2 = Sheet("fpSpread2", 13);
    below->addWidget(fpSpread2, 1);
    below->addLayout(m_go.BuildName(QStringLiteral("Go Name")));
    Frame3 = Named(new QFrame, "Frame3");
    auto* working = new QHBoxLayout(Frame3);
    lblWorkingGo = Named(new QLabel, "lblWorkingGo");
    working->addWidget(lblWorkingGo);
    Frame3->hide();
    below->addWidget(Frame3);
    auto* buttons = new QHBoxLayout;
    OKButton = Button("OKButton", QStringLiteral("Create Go"));
    CancelButton = Button("CancelButton", QStringLiteral("Return"));
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    below->addLayout(buttons);
    grid->addLayout(below, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 2);
}

void frmPenGo::Connect()
{
    using Order = frmPenGoLogic::Order;
    // Wraps a step in Act, so no button handler can forget to copy the fields in or out.
    auto on = [this](QPushButton* b, std::function<void()> action) { connect(b, &QPushButton::clicked, this, [this, action] { Act(action); }); };
    on(cmdSel, [this] { m_logic->cmdSel_Click(); });
    on(cmdLoad, [this] { m_logic->cmdLoad_Click(); });
    on(cmdExport, [this] { m_logic->cmdExport_Click(); });
    on(OKButton, [this] { m_logic->OKButton_Click(); });
    on(cmdHighest, [this] { m_logic->SetOrder(Order::Highest); });
    on(cmdLowest, [this] { m_logic->SetOrder(Order::Lowest); });
    on(cmdOriginal, [this] { m_logic->SetOrder(Order::Original); });
    on(cmdReverse, [this] { m_logic->SetOrder(Order::Reverse); });
    // Closes directly, without Act, since no logic state has to change.
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_go.txtNumber, &QLineEdit::editingFinished, this, [this] { Act([this] { m_logic->txtNumber_LostFocus(); }); });
    connect(m_go.txtGoName, &QLineEdit::textEdited, this, [this] { Act([this] { m_logic->txtGoName_Change(); }); });
    // The clicked column is dropped: the logic itself picks the first free column of that row.
    connect(fpSpread1, &Grid::Spread::Click, this, [this](int, int row) { Act([this, row] { m_logic->fpSpread1_Click(row); }); });
}

void frmPenGo::TakeFields()
{
    m_go.Take(m_logic->fields);
    // Read here but not written back in ShowFields, because the logic only reads this flag.
    m_logic->fields.chkOn = chkOn->isChecked();
}

void frmPenGo::ShowFields()
{
    m_go.Show(m_logic->fields);
    using Order = frmPenGoLogic::Order;
    // Shows the order the logic holds. setChecked does not emit clicked, so this cannot start
    // SetOrder again.
    const Order o = m_logic->m_Order;
    (o == Order::Highest ? cmdHighest : o == Order::Lowest ? cmdLowest : o == Order::Original ? cmdOriginal : cmdReverse)->setChecked(true);
}

// The action sees what the user last entered, and whatever it changes in the fields is on screen
// when it returns. An action must therefore change the fields and not the widgets, or ShowFields
// may overwrite it.
void frmPenGo::Act(const std::function<void()>& action)
{
    TakeFields();
    action();
    ShowFields();
}

void frmPenGo::ShowWorking(const QString& caption)
{
    lblWorkingGo->setText(caption);
    lblLoading3->setText(caption);
    Frame3->setVisible(!caption.isEmpty());
    // Lets the caption paint in the middle of a long step. User input is held back, so a click
    // cannot start a second action while the first is still changing the team lists.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
