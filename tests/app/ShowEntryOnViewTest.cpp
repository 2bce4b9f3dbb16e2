// The Show Entry screen as the user meets it: every control reachable by the mouse, a real click on
// the entries grid, row buttons with nothing picked, lists that follow the actions, a page that stays
// inside the main window, and the entry report's numbers on paper.
#include "SetupPage.h"
#include "ShowEntryPage.h"

#include "core/Lookups.h"

#include "core/MemberList.h"
#include "entry/frmPrintEntry.h"
#include "entry/frmPreview1.h"
#include "support/OutputFiles.h"
#include "platform/Ask.h"
#include "platform/Printer.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"
#include "support/OnView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>

namespace {

using ShowEntryOnViewTest = AppTest;

// One event of one contestant per entry ("Poles") with two entries, and a second event.
void Fill()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq, EventAmt) values "
                                    "(1, 1, 0, 'Poles', 'Time', 1, 1, 'None', 'None', 20), "
                                    "(1, 2, 0, 'Flags', 'Time', 2, 1, 'None', 'None', 20)"));
    // One id serves as member, draw entry and display order, so entry 1 is Smith and entry 2 is
    // Jones in the checks below.
    const std::pair<int, const char*> members[] = {{1, "Smith"}, {2, "Jones"}};
    for (const auto& [id, last] : members) {
        Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, City, State, Deactivated) "
                                        "values (?, ?, 'Al', 'Ely', 'NV', 0)"),
                         {id, QString::fromLatin1(last)});
        Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, EntryNumber) "
                                        "values (1, 1, ?, ?, '0')"),
                         {id, id});
        // The old fixed EntryDate works as a marker: a row that still has it was not written by
        // the action under test.
        Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, EventFee, "
                                        "EntryDate) values (1, 1, ?, 1, ?, 20, '2020-01-01 08:00:00')"),
                         {id, id});
    }
    Module1::SetLastShow(1);
}

int Count(const char* sql) { return Values::ToInt(Module1::ExecSql(QString::fromLatin1(sql)).Value(0)); }

// Filters on the entry id alone, which is unambiguous as long as only one event has entries; Flags
// has none.
QString EntryDate(int id)
{
    return Values::Text(Module1::ExecSql(QStringLiteral("select EntryDate from EventDrawContestants where EventDrawId = ?"), {id}).Value(0));
}

// The text a grid shows in a cell, as its view draws it.
QString Shown(Grid::Spread& grid, int col, int row)
{
    // Grid cells count from 1 with the column first, model indexes from 0 with the row first:
    // column 1, row 2 becomes index(1, 0).
    QAbstractItemModel* model = grid.View()->model();
    return model->index(row - 1, col - 1).data(Qt::DisplayRole).toString();
}

// The page open on "Poles", shown at the frame's own size.
frmShowEntry* OpenPoles(frmFrame& f)
{
    // Loads the event with a click on the events list and then processes events, so that work
    // queued by the load is done when the page is returned. Null when the screen did not open.
    frmShowEntry* page = OpenShowEntry(f);
    if (!page) return nullptr;
    OnView::ClickCell(*page->Controls().fpSpread9, 1, 1);
    QApplication::processEvents();
    return page;
}

} // namespace

TEST_F(ShowEntryOnViewTest, EveryControlOnViewIsReachableAfterAnEventLoads)
{
    UseDatabase(Fill);
    frmShowEntry* page = OpenPoles(Start());
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    // Two rows show that the event has loaded; on an empty page the check for covered controls
    // would say little.
    ASSERT_EQ(c.fpSpread10->SheetAt(1).MaxRows(), 2);
    EXPECT_FALSE(c.lblWorking->isVisible());
    EXPECT_TRUE(c.fpSpread10->isVisible());
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // controls that are covered.
    EXPECT_EQ(OnView::CoveredControls(page), QStringList());
}

TEST_F(ShowEntryOnViewTest, AMouseClickOnARowLoadsTheEntryThenUpdateWritesIt)
{
    UseDatabase(Fill);
    frmShowEntry* page = OpenPoles(Start());
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    // Row 2 is Jones. The click must copy that entry into the line grid, since the update that
    // follows works on the entry loaded there.
    OnView::ClickCell(*c.fpSpread10, frmShowEntryLogic::AllContestant, 2);
    EXPECT_EQ(c.fpSpread8->Sheet().Text(frmShowEntryLogic::ColLineContestant, 1), QStringLiteral("Jones, Al"));
    QTest::mouseClick(c.cmdUpdateEntry, Qt::LeftButton);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << Ask::ShownMessages().join('|').toStdString();
    // The marker date must be gone from the updated entry and still be on the other one, so the
    // update wrote the picked row alone.
    EXPECT_NE(EntryDate(2), QStringLiteral("2020-01-01 08:00:00"));
    EXPECT_EQ(EntryDate(1), QStringLiteral("2020-01-01 08:00:00"));
}

// A current cell the program set after the load is no choice of the user's.
TEST_F(ShowEntryOnViewTest, RowButtonsWithNothingPickedSayWhatToSelectAndWriteNothing)
{
    struct Case {
        const char* button;
        QString message;
    };
    const Case cases[] = {
        {"cmdRemove", "Select the entry to remove on the 'All' sheet."},
        {"cmdUpdateEntry", "Select the entry to update on the 'All' sheet."},
    };
    // The database is filled once for both buttons. That works because neither may change it: each
    // round expects the same two entries.
    UseDatabase(Fill);
    frmFrame& f = Start();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        frmShowEntry* page = OpenPoles(f);
        ASSERT_TRUE(page);
        const frmShowEntryControls& c = page->Controls();
        c.fpSpread10->SheetAt(1).SetActiveCell(1, 1);
        Ask::PushAnswer(Ask::Answer::Yes); // were a question asked, it would be answered
        QTest::mouseClick(page->findChild<QPushButton*>(QLatin1String(k.button)), Qt::LeftButton);
        // The whole list must equal the one hint, so a confirming question before or after it
        // would fail the test as well.
        EXPECT_EQ(Ask::ShownMessages(), QStringList{k.message});
        EXPECT_EQ(Count("select count(*) from EventDraw"), 2);
        EXPECT_EQ(EntryDate(1), QStringLiteral("2020-01-01 08:00:00"));
        EXPECT_EQ(c.fpSpread10->SheetAt(1).MaxRows(), 2);
        // Drops the unused Yes and the shown message; otherwise the next button would start with
        // both.
        Ask::ClearScript();
    }
}

// After each action the list named shows what the database holds.
TEST_F(ShowEntryOnViewTest, ListsFollowTheActions)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmShowEntry* page = OpenPoles(f);
    ASSERT_TRUE(page);
    // A member the member page added this session: appended to the program's list, city and state
    // saved afterwards.
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, City, State, Deactivated) "
                                    "values (3, 'Adams', 'Zed', 'Tucson', 'AZ', 0)"));
    // Append gets only the name and the id. City and state are in the database row alone, so the
    // last step can find them in the picker only if reopening the page reads them from there.
    MemberListOps::ClearSort(*Module1::MemberList);
    MemberListOps::Append(*Module1::MemberList, QStringLiteral("Adams"), QStringLiteral("Zed"), 3);

    // Fetches the controls from the current page at each call. The last step assigns page anew,
    // and the lambdas hold it by reference, so they follow it to the reopened page.
    auto controls = [&] { return page->Controls(); };
    struct Step {
        const char* action;
        std::function<void()> act;
        std::function<QString()> list;
        QString expected;
    };
    // The steps run in this order on one database, each starting from what the last one left: the
    // entry count goes from 2 to 3 with the add and back to 2 with the removal.
    const Step steps[] = {
        {"add an entry", [&] {
             emit controls().fpSpread8->Click(frmShowEntryLogic::ColLineContestant, 1);
             controls().cbxName->hidePopup();
             controls().cbxName->setCurrentIndex(2); // the second member by name
             emit controls().cbxName->activated(2);
             // Answers are queued before the click, because the question is asked while the click
             // is being handled.
             Ask::PushAnswer(Ask::Answer::Yes); // Jones is entered already
             QTest::mouseClick(controls().cmdAdd, Qt::LeftButton);
         },
         [&] { return Shown(*controls().fpSpread9, frmShowEntryLogic::ColEventEntries, 1); }, "3"},
        {"remove an entry", [&] {
             Ask::PushAnswer(Ask::Answer::Yes);
             // Removal works on a row the user picked, so the click on the row has to come before
             // the button.
             OnView::ClickCell(*controls().fpSpread10, frmShowEntryLogic::AllContestant, 1);
             QTest::mouseClick(controls().cmdRemove, Qt::LeftButton);
         },
         [&] { return Shown(*controls().fpSpread9, frmShowEntryLogic::ColEventEntries, 1); }, "2"},
        {"turn to the Alpha sheet", [&] { controls().fpSpread10->findChild<QTabBar*>()->setCurrentIndex(1); },
         [&] { return controls().txtName->text(); }, "Poles - Alpha"},
        {"reopen the page", [&] { page = OpenPoles(f); },
         [&] {
             // Columns 0 to 2 hold name, city and state. Adams was appended last but is expected
             // at row 1, ahead of Jones and Smith, so the reopened list must be back in name
             // order.
             QAbstractItemModel* m = controls().cbxName->model();
             return QStringList{m->index(1, 0).data().toString(), m->index(1, 1).data().toString(), m->index(1, 2).data().toString()}
                 .join('/');
         },
         "Adams, Zed/Tucson/AZ"},
    };
    for (const Step& s : steps) {
        s.act();
        // Lets queued refreshes finish before the list is read; the list is looked up only now,
        // after the action.
        QApplication::processEvents();
        EXPECT_EQ(s.list(), s.expected) << s.action << " " << Ask::ShownMessages().join('|').toStdString();
    }
    // The list's last count is compared with the database: two filled, one added, one removed.
    EXPECT_EQ(Count("select count(*) from EventDraw where EventId = 1"), 2);
}

TEST_F(ShowEntryOnViewTest, ThePageAndTheNamePickerStayInsideTheWindowAndTheScreen)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmShowEntry* page = OpenShowEntry(f);
    ASSERT_TRUE(page);
    // Taken before the event loads, so that a page which grows with its content and pushes the
    // window larger is noticed.
    const QRect before = f.geometry();
    OnView::ClickCell(*page->Controls().fpSpread9, 1, 1);
    QApplication::processEvents();
    EXPECT_EQ(f.geometry(), before);

    const frmShowEntryControls& c = page->Controls();
    emit c.fpSpread8->Click(frmShowEntryLogic::ColLineContestant, 1);
    QApplication::processEvents();
    // A combo box's list opens in a window of its own, reached through its view. Its frame is in
    // screen coordinates and can be compared directly with the screen and the main window.
    QWidget* popup = c.cbxName->view()->window();
    ASSERT_TRUE(popup->isVisible());
    const QRect screen = f.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(popup->frameGeometry())) << popup->frameGeometry().x() << "+" << popup->frameGeometry().width();
    EXPECT_TRUE(f.frameGeometry().contains(popup->frameGeometry()));
    c.cbxName->hidePopup();

    // Lists that fit show no horizontal scroll bar.
    for (Grid::Spread* grid : {c.fpSpread9, c.fpSpread8})
        EXPECT_FALSE(grid->View()->horizontalScrollBar()->isVisible()) << grid->objectName().toStdString();
}

TEST_F(ShowEntryOnViewTest, TheEntryLineGridShowsItsCaptions)
{
    UseDatabase(Fill);
    frmShowEntry* page = OpenPoles(Start());
    ASSERT_TRUE(page);
    QAbstractItemModel* m = page->Controls().fpSpread8->View()->model();
    // The column constants count from 1 and the header sections from 0, hence the minus one.
    EXPECT_EQ(m->headerData(frmShowEntryLogic::ColLineContestant - 1, Qt::Horizontal).toString(), QStringLiteral("Contestant"));
    EXPECT_EQ(m->headerData(frmShowEntryLogic::ColLineIRCap - 1, Qt::Horizontal).toString(), QStringLiteral("IR Cap"));
    EXPECT_EQ(m->headerData(frmShowEntryLogic::ColLinePaid - 1, Qt::Horizontal).toString(), QStringLiteral("Paid"));
}

TEST_F(ShowEntryOnViewTest, NoColumnOfTheEntriesGridIsCut)
{
    UseDatabase(Fill);
    frmShowEntry* page = OpenPoles(Start());
    ASSERT_TRUE(page);
    // As with covered controls, the comparison with an empty list makes a failure name the columns
    // that are cut.
    for (Grid::Spread* grid : {page->Controls().fpSpread10, page->Controls().fpSpread8, page->Controls().fpSpread9})
        EXPECT_EQ(OnView::CutColumns(*grid), QStringList()) << grid->objectName().toStdString();
}

TEST_F(ShowEntryOnViewTest, ReturnEndsAnEntriesGridEditAndKeepsTheText)
{
    UseDatabase(Fill);
    frmShowEntry* page = OpenPoles(Start());
    ASSERT_TRUE(page);
    Grid::Spread& grid = *page->Controls().fpSpread10;
    OnView::ClickCell(grid, frmShowEntryLogic::AllStockNo, 1);
    // F2 opens the cell's editor, which takes the focus. The following keys must go to that
    // editor, so it is fetched from the application and checked before use.
    QTest::keyClick(grid.View(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("A12"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The text must survive in two places: in the sheet once the editor has closed, and in the
    // entry's database row.
    EXPECT_EQ(grid.SheetAt(1).Text(frmShowEntryLogic::AllStockNo, 1), QStringLiteral("A12"));
    EXPECT_EQ(Values::Text(Module1::ExecSql(QStringLiteral("select StockNumber from EventDraw where EventDrawId = 1")).Value(0)),
              QStringLiteral("A12"));
}

// Before a draw no entry has a team number: each is listed by its own number.
TEST_F(ShowEntryOnViewTest, PrintEntryListNumbersEachEntryAndNamesTheEvent)
{
    UseDatabase(Fill);
    frmShowEntry* page = OpenPoles(Start());
    ASSERT_TRUE(page);
    QStringList entryNumbers;
    // Scripts the whole chain of dialogs: the report, its preview and the print dialog. The two
    // inner scripts are pushed from within the outer one, in the order the dialogs open, and
    // before the Preview click that runs them.
    Ask::PushDialog([&](QDialog& d) {
        // A cast to a reference throws when the type does not match, so a different dialog in this
        // place fails the test at once.
        auto& report = dynamic_cast<frmPrintEntry&>(d);
        QTest::mouseClick(report.findChild<QPushButton*>(QStringLiteral("cmdCalculate")), Qt::LeftButton);
        // Row 1 is the "Unassigned" heading, so the two entries are in rows 2 and 3.
        for (int row = 2; row <= 3; ++row) entryNumbers << Shown(report.Grid(), 1, row); // under "Unassigned"
        Ask::PushDialog([](QDialog& preview) {
            auto& p = dynamic_cast<frmPreview1&>(preview);
            // The print click opens the print dialog, which takes the next script in the queue;
            // the preview is closed only after that.
            p.Logic().fpSpread1_Click(frmPreview1Logic::ColPrint, 1);
            p.Logic().fpSpread1_Click(frmPreview1Logic::ColClose, 1);
            return p.result();
        });
        Ask::PushDialog([](QDialog& print) {
            QTest::mouseClick(print.findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
            return print.result();
        });
        QTest::mouseClick(report.findChild<QPushButton*>(QStringLiteral("cmdPreview")), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    // Empties the record of printed files, so that the single one expected below is this report.
    Printer::ClearWritten();
    QTest::mouseClick(page->Controls().cmdPrintEntryList, Qt::LeftButton);
    EXPECT_EQ(entryNumbers, QStringList({"1", "2"}));
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString text = OutputFiles::PdfText(Printer::Written()[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("Entry list for Poles"))) << text.toStdString();
    // simplified turns each run of spaces and line breaks into one space, so the split gives plain
    // words without empty ones between them.
    const QStringList words = text.simplified().split(' ');
    const qsizetype smith = words.indexOf(QStringLiteral("Smith")), jones = words.indexOf(QStringLiteral("Jones"));
    // indexOf gives -1 for a name that was not found. The lower limit of 2 catches that and also
    // keeps the index two words back from going below zero.
    ASSERT_GE(smith, 2);
    ASSERT_GE(jones, 2);
    // Each row reads "Entry # Draw # Last First".
    EXPECT_EQ(words[smith - 2], QStringLiteral("1"));
    EXPECT_EQ(words[jones - 2], QStringLiteral("2"));
}

