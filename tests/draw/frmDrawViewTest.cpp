// The draw screen as the user meets it: shown at its default size, driven by the mouse and the
// keyboard. Every control on view can be reached, a clicked row is what the row buttons act on,
// nothing acts on a row nobody picked, and a value that cannot be used is refused before a question.
#include "DrawFixture.h"

#include "app/FramePlacement.h"
#include "app/frmFrame.h"
#include "core/Twips.h"
#include "draw/frmDraw.h"
#include "platform/grid/Spread.h"
#include "support/ActiveWindow.h"
#include "support/OnView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSelectFirst = QStringLiteral("Select an entry on the sheet first: click one of its rows.");

// "Barrels", locked, rotations A and B, perf Friday; entries 1..4 drawn 1..4, odd ones in B.
class frmDrawViewTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow("Spring Show");
        event = AddEvent(show, "Barrels");
        AddRotation(show, event, 1, "A", 1);
        AddRotation(show, event, 2, "B", 2);
        AddPerf(show, event, 1, "Friday", 1);
        for (int id = 1; id <= 4; ++id)
            AddEntry(show, event, id, {{"DrawNumber", id}, {"EntryNumber", "0"}, {"SectionId", 1 + id % 2}, {"SectionDraw", id},
                                       {"PerfId", 1}, {"PerfEventId", event}, {"PerfDraw", id}});
        Set(show, event, "EventLocked", 1);
        Module1::SetLastShow(show);
    }

    // The page on its own, at the size it takes when shown, with the event loaded by a click.
    frmDraw& Open()
    {
        page = std::make_unique<frmDraw>();
        EXPECT_TRUE(ActiveWindow::Show(*page));
        LoadEvent();
        return *page;
    }
    void LoadEvent()
    {
        auto* events = Find<Grid::Spread>("fpSpread9");
        OnView::ClickCell(*events, 1, events->Sheet().FindRowByTag(frmDrawLogic::ColEventName, event));
    }
    template <typename W> W* Find(const char* name) const
    {
        W* w = page->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Grid::Spread& Draws() const { return *Find<Grid::Spread>("fpSpread10"); }
    void ClickSheetTab(const QString& name)
    {
        auto* tabs = Draws().findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == name) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        ASSERT_EQ(Draws().SheetName(Draws().ActiveSheet()), name);
    }
    // A button is pressed where the user finds it: its tab is brought forward first.
    void Press(const char* name)
    {
        QWidget* button = Find<QWidget>(name);
        for (QWidget* w = button; w && w != page.get(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void Type(const char* box, const QString& text)
    {
        auto* edit = Find<QLineEdit>(box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    Grid::SpreadSheet& SheetOnView(const QString& name) const { return Draws().SheetAt(Draws().SheetByName(name)); }
    // What the rows hold, and how many rows each sheet shows.
    QStringList Stored()
    {
        QStringList out;
        Recordset rs = Sql("select EventDrawId, DrawNumber, SectionDraw, PerfDraw, TimeStatus, EntryNumber, StockNumber "
                           "from EventDraw order by EventDrawId");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int f = 0; f < 7; ++f) row << rs.Text(f);
            out << row.join('/');
        }
        out << Values::Text(Scalar("select count(*) from EventDrawContestants"));
        for (int s = 1; s <= Draws().SheetCount(); ++s) out << QString::number(Draws().SheetAt(s).MaxRows());
        return out;
    }

    qint64 show = 0;
    int event = 0;
    std::unique_ptr<frmDraw> page;
};

TEST_F(frmDrawViewTest, EveryControlOnViewIsReachableAndTheListsFit)
{
    frmDraw& p = Open();
    auto* pages = Find<QTabWidget>("vaTabPro2");
    auto* commands = Find<QTabWidget>("vaTabPro1");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        for (int k = 0; k < (i == 0 ? commands->count() : 1); ++k) {
            commands->setCurrentIndex(k);
            QApplication::processEvents();
            SCOPED_TRACE((pages->tabText(i) + " / " + commands->tabText(k)).toStdString());
            EXPECT_EQ(OnView::CoveredControls(&p), QStringList());
            // A list whose columns fit shows no sideways scroll bar.
            for (const char* list : {"fpSpread9", "fpSpread3", "fpSpread4"}) {
                QTableView* view = Find<Grid::Spread>(list)->View();
                if (view->isVisible()) {
                    EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << list;
                }
            }
        }
    }
    // No caption stands over nothing.
    for (const QLabel* label : p.findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisibleTo(&p) && label->text() == "Print");
}

TEST_F(frmDrawViewTest, ThePageWidensNotTheMainWindow)
{
    frmFrame frame;
    const QSize size(Twips::ToPixels(FramePlacement::DefaultWidth), Twips::ToPixels(FramePlacement::DefaultHeight));
    frame.resize(size);
    auto* draw = new frmDraw;
    frame.ShowPage(draw);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    page.reset(); // the frame owns the page
    auto* events = draw->findChild<Grid::Spread*>("fpSpread9");
    OnView::ClickCell(*events, 1, events->Sheet().FindRowByTag(frmDrawLogic::ColEventName, event));
    auto* pages = draw->findChild<QTabWidget*>("vaTabPro2");
    auto* commands = draw->findChild<QTabWidget*>("vaTabPro1");
    for (int i = 0; i < pages->count(); ++i)
        for (int k = 0; k < commands->count(); ++k) {
            pages->setCurrentIndex(i);
            commands->setCurrentIndex(k);
            QApplication::processEvents();
            EXPECT_EQ(frame.size(), size) << pages->tabText(i).toStdString() << " / " << commands->tabText(k).toStdString();
        }
    EXPECT_LE(draw->minimumSizeHint().width(), frame.PageArea->width());
}

TEST_F(frmDrawViewTest, AClickedRowIsWhatTheRowButtonsActOnAndEverySheetShowsTheStatus)
{
    Open();
    // The button pressed on one sheet; the status read from each sheet's cell of that entry.
    const struct {
        QString sheet;
        int id;
        const char* button;
        QString status;
    } cases[] = {{"All", 2, "cmdVet", "Vet"}, {"Rotations", 3, "cmdScratch", "T/O"}, {"Perfs", 4, "cmdOk", "OK"}, {"All", 3, "cmdOk", "OK"}};
    const std::pair<QString, int> statusCol[] = {
        {"All", frmDrawLogic::AllStatus}, {"Rotations", frmDrawLogic::RotStatus}, {"Perfs", frmDrawLogic::PerfStatus}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.sheet + " " + c.button).toStdString());
        ClickSheetTab(c.sheet);
        Grid::SpreadSheet& sheet = SheetOnView(c.sheet);
        OnView::ClickCell(Draws(), 3, RowOf(sheet, c.id));
        Press(c.button);
        EXPECT_EQ(Column("TimeStatus", show, c.id), c.status);
        for (const auto& [name, col] : statusCol) EXPECT_EQ(SheetOnView(name).Text(col, RowOf(SheetOnView(name), c.id)), c.status) << name.toStdString();
    }
    EXPECT_EQ(Column("TimeStatus", show, 1), "");
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());

    // Remove asks about the clicked entry by its names; No keeps it.
    ClickSheetTab("All");
    OnView::ClickCell(Draws(), 3, RowOf(SheetOnView("All"), 2));
    const QStringList before = Stored();
    Press("cmdRemove");
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Are you sure? This will remove the entry of Rider2, No1 (Draw # 2) from Barrels."});
    EXPECT_EQ(Stored(), before);
}

TEST_F(frmDrawViewTest, RowButtonsWithNothingPickedSayWhatToSelectAndWriteNothing)
{
    Open();
    Grid::SpreadSheet& all = SheetOnView("All");
    // After a load the program's current cell is row 1: nobody chose it. After a pick, a reload
    // of the event forgets it.
    const char* buttons[] = {"cmdVet", "cmdScratch", "cmdOk", "cmdRemove", "cmdMoveUp", "cmdMoveDn", "cmdUpdateEntry"};
    for (const bool pickedThenReloaded : {false, true})
        for (const char* button : buttons) {
            SCOPED_TRACE(std::string(button) + (pickedThenReloaded ? " after a reload" : " after the load"));
            if (pickedThenReloaded) {
                OnView::ClickCell(Draws(), 3, RowOf(all, 2));
                LoadEvent();
            }
            ASSERT_FALSE(all.Picked());
            ASSERT_EQ(all.SelectedRow(), 1);
            const QStringList before = Stored();
            const int shown = Ask::ShownMessages().size();
            Ask::PushAnswer(Ask::Answer::Yes); // a question, were one asked, would be answered Yes
            Press(button);
            EXPECT_EQ(Ask::ShownMessages().mid(shown), QStringList{kSelectFirst});
            EXPECT_EQ(Stored(), before);
            Ask::ClearScript();
        }
}

TEST_F(frmDrawViewTest, ATypedValueThatCannotBeUsedIsRefusedBeforeAnyQuestion)
{
    Open();
    const struct {
        std::vector<std::pair<const char*, QString>> typed;
        const char* button;
        QString message;
    } cases[] = {
        {{{"txtTeamNo", "x"}, {"txtEntryId", "2"}}, "cmdAssignTeamNo", "The Team # must be a whole number."},
        {{{"txtTeamNo", "7"}, {"txtEntryId", "9"}}, "cmdAssignTeamNo", "No entry of this event has draw # 9."},
        {{{"txtFrom", "a"}, {"txtTo", "2"}}, "cmdSwap",
         "\"a\" is not the number of a place. Type the numbers of the two places to swap in From and To."},
        {{{"txtFrom", "1"}, {"txtTo", ""}}, "cmdSwap", "Type the numbers of the two places to swap in From and To."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        for (const auto& [box, text] : c.typed) Type(box, text);
        const QStringList before = Stored();
        const int shown = Ask::ShownMessages().size();
        Ask::PushAnswer(Ask::Answer::Yes);
        Press(c.button);
        EXPECT_EQ(Ask::ShownMessages().mid(shown), QStringList{c.message});
        EXPECT_EQ(Stored(), before);
        Ask::ClearScript();
    }
    // A usable team number is asked about by the entry's names and the number.
    Type("txtTeamNo", "7");
    Type("txtEntryId", "3");
    Ask::PushAnswer(Ask::Answer::Yes);
    Press("cmdAssignTeamNo");
    EXPECT_EQ(Ask::ShownMessages().last(), "Are you sure? This will assign the entry of Rider3, No1 (Draw # 3) to team # 7.");
    EXPECT_EQ(Column("EntryNumber", show, 3), "7");
}

TEST_F(frmDrawViewTest, ReturnEndsAGridEditAndKeepsTheText)
{
    Open();
    Grid::SpreadSheet& all = SheetOnView("All");
    QTableView* view = Draws().View();
    // The editor opened by a typed key (which it keeps) or by a double-click; Return ends it.
    const struct {
        bool doubleClick;
        QString typed, stored;
    } cases[] = {{false, "12", "A12"}, {true, "B7", "B7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const int row = RowOf(all, 2);
        OnView::ClickCell(Draws(), frmDrawLogic::AllStockNo, row);
        const QModelIndex index = view->model()->index(row - 1, frmDrawLogic::AllStockNo - 1);
        if (c.doubleClick) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        else QTest::keyClick(view->viewport(), 'A');
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        if (c.doubleClick) editor->selectAll();
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Column("StockNumber", show, 2), c.stored);
        EXPECT_EQ(all.Text(frmDrawLogic::AllStockNo, row), c.stored);
    }
}

// Closing the main window unloads the page while the user may still be typing in a cell.
TEST_F(frmDrawViewTest, ThePageClosesWithACellEditOpen)
{
    frmFrame frame;
    auto* draw = new frmDraw;
    frame.ShowPage(draw);
    ASSERT_TRUE(ActiveWindow::Show(frame));
    auto* events = draw->findChild<Grid::Spread*>("fpSpread9");
    OnView::ClickCell(*events, 1, events->Sheet().FindRowByTag(frmDrawLogic::ColEventName, event));
    auto* grid = draw->findChild<Grid::Spread*>("fpSpread10");
    OnView::ClickCell(*grid, frmDrawLogic::AllStockNo, RowOf(grid->SheetAt(1), 2));
    QTest::keyClick(grid->View()->viewport(), 'A');
    bool editing = false;
    for (const auto* editor : grid->findChildren<QLineEdit*>(QStringLiteral("SpreadCellEditor"))) editing |= editor->isVisible();
    ASSERT_TRUE(editing);
    delete draw;
    EXPECT_EQ(Column("StockNumber", show, 2), "");
}

TEST_F(frmDrawViewTest, NoColumnCutsItsHeaderOrAValue)
{
    Open();
    for (const QString& name : {QStringLiteral("All"), QStringLiteral("Rotations"), QStringLiteral("Perfs")}) {
        ClickSheetTab(name);
        QApplication::processEvents();
        EXPECT_EQ(OnView::CutColumns(Draws()), QStringList());
    }
    for (const char* list : {"fpSpread9", "fpSpread3"}) EXPECT_EQ(OnView::CutColumns(*Find<Grid::Spread>(list)), QStringList()) << list;
}

} // namespace
