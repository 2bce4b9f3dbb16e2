/*
 * Shows the run results window, of which at most one is open through Open, and connects its
 * controls to frmResultsViewLogic. Open hands the event over, loads a newly made view and brings
 * it to the front. Later actions go through Act: controls to fields, the action, fields to
 * controls. The logic raises a version number when a page is to be shown, and ShowFields loads the
 * browser when that number changes. The window converts between pixels and the logic's twips, and
 * reports its size on resizing and its place on closing.
 */
#include "results/frmResultsView.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "core/Twips.h"
#include "platform/ChoiceWidgets.h"
#include "platform/ListChooser.h"
#include "platform/NamedWidgets.h"
#include "platform/PageBrowser.h"
#include "platform/ProgramState.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using NamedWidgets::Make;

// The column choice's controls, as both results windows name them.
constexpr ListChooser::Names kColumnNames{"lstShowItems", "cmdAddShowItems", "cmdRemoveShowDisplay", "lstShowDisplay"};

// The QPointer turns null when the view is deleted, which is how Open knows that it must make a
// new one.
QPointer<frmResultsView> s_open;
// A test starts with no view open, whatever the test before it left.
const ProgramState::Registrar reset{[] { delete s_open.data(); }};

QPushButton* BoldButton(const char* name, const QString& caption)
{
    auto* b = Make<QPushButton>(name, caption);
    QFont font = b->font();
    font.setBold(true);
    font.setPointSizeF(9.75);
    b->setFont(font);
    return b;
}

// Takes the first main window among the top-level widgets. With none, the view gets no parent and
// is placed from the screen's origin.
QMainWindow* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w)) return main;
    return nullptr;
}

// A missing main window or strip counts as 0 twips, so it sets aside no room when the view is
// placed.
int TwipsOf(const QWidget* main, const char* strip, bool width)
{
    const QWidget* w = main ? main->findChild<QWidget*>(QLatin1String(strip)) : nullptr;
    return w ? Twips::FromPixels(width ? w->width() : w->height()) : 0;
}


} // namespace

// The logic is made before Connect, which binds a reference to it. The print callback looks up
// WebBrowser1 only when called.
frmResultsView::frmResultsView(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmResultsView"));
    setWindowTitle(QStringLiteral("Run Results"));
    Build();
    frmResultsViewLogic::Host host;
    host.PrintPage = [this] { return WebBrowser1->Print(Module1::OutputPath); };
    m_logic = std::make_unique<frmResultsViewLogic>(std::move(host));
    Connect();
}

frmResultsView::~frmResultsView()
{
    Unload(); // closed with the main window
}

frmResultsView* frmResultsView::Open(const QString& showName, qint64 showId, int eventId, const QString& eventName)
{
    const bool opening = !s_open;
    if (opening) {
        s_open = new frmResultsView(MainWindow());
        // Closing deletes the view, so s_open becomes null and the next Open builds and loads a
        // fresh one.
        s_open->setAttribute(Qt::WA_DeleteOnClose);
    }
    frmResultsView* view = s_open;
    // The hand-over comes before Form_Load, because loading also calculates and reads the show and
    // event ids from these fields.
    view->m_logic->HandOver(showName, QString::number(showId), QString::number(eventId), eventName);
    if (opening) view->Form_Load();
    view->ShowFields();
    view->show();
    view->raise();
    view->activateWindow();
    return view;
}

frmResultsView* OpenRunResultsView(const QString& showName, qint64 showId, int eventId, const QString& eventName)
{
    return frmResultsView::Open(showName, showId, eventId, eventName);
}

void frmResultsView::Build()
{
    auto* outer = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    m_columns = ListChooser::Build(*band, kColumnNames, QStringLiteral("Available"), QStringLiteral("Selected"));
    lstShowItems = m_columns.available;
    lstShowDisplay = m_columns.chosen;
    m_columns.availableCaption->setObjectName(QStringLiteral("Label12"));
    m_columns.chosenCaption->setObjectName(QStringLiteral("Label11"));
    for (QLabel* caption : {m_columns.availableCaption, m_columns.chosenCaption}) caption->setAlignment(Qt::AlignCenter);
    // A twip is a twentieth of a point, so each list is 88.5 by 61.5 points.
    for (QListWidget* list : {lstShowItems, lstShowDisplay}) list->setFixedSize(Twips::ToPixels(1770), Twips::ToPixels(1230));

    // The actions at the right; the "On gos" choice on a line of its own below, where its long
    // caption fits the window's default width.
    band->addStretch(1);
    cmdRecalc = BoldButton("cmdRecalc", QStringLiteral("Calculate"));
    cmdPrint = BoldButton("cmdPrint", QStringLiteral("Print"));
    for (QPushButton* b : {cmdRecalc, cmdPrint}) {
        b->setMinimumSize(Twips::ToPixels(1185), Twips::ToPixels(825));
        band->addWidget(b, 0, Qt::AlignTop);
    }
    outer->addLayout(band);
    chkUseOn = Make<QCheckBox>("chkUseOn", QStringLiteral("Check to use \"On gos\" as part of the ranking.  Leave unchecked to calc "
                                                           "ranking based on just this event."));
    outer->addWidget(chkUseOn, 0, Qt::AlignRight);

    WebBrowser1 = new PageBrowser;
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    outer->addWidget(WebBrowser1, 1);
    cmdReturn = BoldButton("cmdReturn", QStringLiteral("Close"));
    cmdReturn->setMinimumSize(Twips::ToPixels(2445), Twips::ToPixels(525));
    outer->addWidget(cmdReturn, 0, Qt::AlignHCenter);

    // These four controls are hidden and in no layout; they only mirror the handed-over values,
    // and TakeFields never reads them back.
    lblShows = Make<QLineEdit>("lblShows", this);
    lblRaceId = Make<QLabel>("lblRaceId", this);
    lblEventId = Make<QLabel>("lblEventId", this);
    lblEvent = Make<QLabel>("lblEvent", this);
    for (QWidget* w : {static_cast<QWidget*>(lblShows), static_cast<QWidget*>(lblRaceId), static_cast<QWidget*>(lblEventId),
                       static_cast<QWidget*>(lblEvent)})
        w->hide();
}

void frmResultsView::Connect()
{
    // The handlers may keep this reference because m_logic is set once in the constructor and
    // lives as long as the view that owns the connections.
    frmResultsViewLogic& logic = *m_logic;
    connect(cmdRecalc, &QPushButton::clicked, this, [this, &logic] {
        Act(QStringLiteral("frmResultsView.cmdRecalc_Click"), [&logic] { ScreenErrors::Report(logic.cmdRecalc_Click()); });
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this, &logic] {
        Act(QStringLiteral("frmResultsView.cmdPrint_Click"), [&logic] { ScreenErrors::Report(logic.cmdPrint_Click()); });
    });
    // Closing goes through closeEvent, so this button stores the window's place just as the title
    // bar does.
    connect(cmdReturn, &QPushButton::clicked, this, &QWidget::close);
    m_columns.Connect(this, [this, &logic](bool add, const QString& handler) {
        Act(QStringLiteral("frmResultsView.") + handler,
            [&logic, add] { add ? logic.cmdAddShowItems_Click() : logic.cmdRemoveShowDisplay_Click(); });
    });
}

void frmResultsView::Act(const QString& where, const std::function<void()>& action)
{
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
}

void frmResultsView::Form_Load()
{
    QMainWindow* main = qobject_cast<QMainWindow*>(parentWidget());
    const frmResultsViewLogic::Frame frame{TwipsOf(main, "frmMenu", true), TwipsOf(main, "frmHeader", false)};
    // Running inside Act lets its closing ShowFields fill the column lists and load the page. The
    // view is moved and resized before the result is reported, so a failed calculation still
    // leaves it in its place.
    Act(QStringLiteral("frmResultsView.Form_Load"), [this, frame] {
        const ActionResult loaded = m_logic->Form_Load(frame);
        const frmResultsViewLogic::Placement& p = m_logic->Placed();
        move(Origin() + QPoint(Twips::ToPixels(p.left), Twips::ToPixels(p.top)));
        resize(Twips::ToPixels(p.width), Twips::ToPixels(p.height));
        ScreenErrors::Report(loaded);
    });
}

// The main window's top left, from which the view's place is counted.
QPoint frmResultsView::Origin() const
{
    // Form_Load adds this point and Unload subtracts it. With the main window's corner at pixel
    // 100, a place of 10 opens at 110 and is stored again as 10, even if the main window has moved
    // in between.
    return parentWidget() ? parentWidget()->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
}

void frmResultsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The size applied at opening reaches the window with its first showing; later ones are the user's.
    m_logic->PlacingDone();
}

void frmResultsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The null check covers a resize that arrives before the constructor has made the logic. While
    // the view is being placed, the logic ignores the size.
    if (m_logic) m_logic->Form_Resize(Twips::FromPixels(width()), Twips::FromPixels(height()));
}

void frmResultsView::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}

void frmResultsView::Unload()
{
    // Both closeEvent and the destructor come here, and a normal close runs both. The flag lets
    // only the first store the place.
    if (m_unloaded || !m_logic) return;
    m_unloaded = true;
    const QPoint place = pos() - Origin();
    m_logic->Form_Unload(Twips::FromPixels(place.x()), Twips::FromPixels(place.y()));
}

void frmResultsView::TakeFields()
{
    frmResultsViewLogic::Fields& f = m_logic->fields;
    ChoiceWidgets::Take(*lstShowItems, f.lstShowItems);
    ChoiceWidgets::Take(*lstShowDisplay, f.lstShowDisplay);
    f.chkUseOn = chkUseOn->isChecked();
}

void frmResultsView::ShowFields()
{
    const frmResultsViewLogic::Fields& f = m_logic->fields;
    ChoiceWidgets::Show(*lstShowItems, f.lstShowItems);
    ChoiceWidgets::Show(*lstShowDisplay, f.lstShowDisplay);
    {
        const QSignalBlocker block(chkUseOn);
        chkUseOn->setChecked(f.chkUseOn);
    }
    lblShows->setText(f.lblShows);
    lblRaceId->setText(f.lblRaceId);
    lblEventId->setText(f.lblEventId);
    lblEvent->setText(f.lblEvent);
    // m_shownPage starts at -1 and the version at 0, so the first call always acts, blanking the
    // browser if there is no file yet. The number is noted before the page loads, so a failing
    // page is reported once and not again at every later action.
    if (f.WebBrowser1Version != m_shownPage) {
        m_shownPage = f.WebBrowser1Version;
        if (f.WebBrowser1File.isEmpty())
            WebBrowser1->Blank();
        else
            ScreenErrors::Report(WebBrowser1->ShowFile(f.WebBrowser1File));
    }
}
