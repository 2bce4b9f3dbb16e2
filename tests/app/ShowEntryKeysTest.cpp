// The Show Entry screen by the keyboard alone: the events list opens an event on Return or Space and
// takes no typing, Ctrl+Tab leaves it, and the menu's buttons are in the window's Tab order.
#include "ShowEntryPage.h"

#include "core/Lookups.h"
#include "entry/frmShowEntry.h"
#include "platform/grid/Spread.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

void FillTwoEvents()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq) values (1, 1, 0, 'Barrels', 'Time', 1, 1, 'None', 'None')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq) values (1, 2, 0, 'Poles', 'Time', 2, 1, 'None', 'None')"));
    Module1::SetLastShow(1);
}

class ShowEntryKeysTest : public AppTest {
protected:
    // Show Entry on the two events, from the frame shown; null when it did not open.
    frmShowEntry* OpenOnTwoEvents()
    {
        UseDatabase(FillTwoEvents);
        return OpenShowEntry(Start());
    }
};

// The events list with the focus on a row's name.
bool FocusEventsRow(Grid::Spread& events, int row)
{
    events.SetActiveCell(1, row);
    events.View()->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([&events] { return events.View()->hasFocus(); });
}

std::string FocusName(QWidget* w) {
    return w ? (w->objectName() + QStringLiteral(" (") + w->metaObject()->className() + ')').toStdString() : "nothing";
}

} // namespace

TEST_F(ShowEntryKeysTest, ReturnOrSpaceOnAnEventsRowOpensItAndTypingChangesNoEvent)
{
    frmShowEntry* page = OpenOnTwoEvents();
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    Grid::Spread& events = *c.fpSpread9;
    ASSERT_EQ(events.Sheet().MaxRows(), 2);
    struct Case {
        int row;
        Qt::Key key;
        const char* eventId;
    } cases[] = {{2, Qt::Key_Return, "2"}, {1, Qt::Key_Space, "1"}, {2, Qt::Key_Enter, "2"}};
    for (const Case& k : cases) {
        ASSERT_TRUE(FocusEventsRow(events, k.row));
        ActiveWindow::PressKey(k.key);
        EXPECT_EQ(c.lblEventId->text(), QLatin1String(k.eventId)) << "row " << k.row << " key " << k.key;
    }
    ASSERT_TRUE(FocusEventsRow(events, 1));
    for (Qt::Key key : {Qt::Key_X, Qt::Key_F2, Qt::Key_Backspace}) ActiveWindow::PressKey(key);
    EXPECT_EQ(events.Sheet().Text(1, 1), QStringLiteral("Barrels"));
    for (auto* editor : events.findChildren<QWidget*>(QStringLiteral("SpreadCellEditor"))) EXPECT_FALSE(editor->isVisible());
}

// Ctrl+Tab and Ctrl+Shift+Tab leave the events list for its neighbours. Walking the window with Tab,
// and Ctrl+Tab out of each grid, goes through the page and then every menu button in turn, with no
// stop in the menu that shows nothing.
TEST_F(ShowEntryKeysTest, CtrlTabLeavesTheEventsListAndTheMenuIsInTheTabOrder)
{
    frmShowEntry* page = OpenOnTwoEvents();
    ASSERT_TRUE(page);
    frmFrame& f = *m_frame;
    const frmShowEntryControls& c = page->Controls();
    Grid::Spread& events = *c.fpSpread9;

    ASSERT_TRUE(FocusEventsRow(events, 1));
    QWidget* next = ActiveWindow::PressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(next && !events.isAncestorOf(next) && page->isAncestorOf(next)) << FocusName(next);
    ASSERT_TRUE(FocusEventsRow(events, 1));
    QWidget* before = ActiveWindow::PressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(before, c.cbxRace) << FocusName(before);

    QStringList buttons, walked;
    for (auto* b : f.Menu->findChildren<QPushButton*>()) buttons << b->objectName();
    ASSERT_EQ(buttons.size(), 12);
    c.cbxRace->setFocus();
    for (int press = 0; press < 60; ++press) {
        QWidget* w = QApplication::focusWidget();
        const bool inGrid = w && qobject_cast<Grid::Spread*>(w->parentWidget());
        w = ActiveWindow::PressKey(Qt::Key_Tab, inGrid ? Qt::ControlModifier : Qt::NoModifier);
        if (w == c.cbxRace && !walked.isEmpty()) break; // round the window once
        if (w && f.Menu->isAncestorOf(w)) walked << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    EXPECT_EQ(walked.join(QLatin1Char(',')).toStdString(), buttons.join(QLatin1Char(',')).toStdString());
}
