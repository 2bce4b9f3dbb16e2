// The setup page's show and event boxes as typed by the user: no typing without a show, whole
// dates only, no empty names.
#include "SetupPage.h"

#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/DateBox.h"
#include "platform/Values.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using SetupShowBoxesTest = AppTest;

// Reads the first value of a query as text, so that a check sees what was written to the database
// and not just what a widget displays.
QString Stored(const QString& sql) { return Values::Text(Module1::ExecSql(sql).Value(0)); }

// Types over the box's text and ends the edit with Return.
void TypeAndReturn(QLineEdit* box, const QString& text)
{
    // The old text has to be deleted, not just typed over: for an empty text keyClicks sends no
    // key at all, and the box would keep its selected old value.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

TEST_F(SetupShowBoxesTest, ShowBoxesTakeTypingOnlyOnceAShowIsChosen)
{
    // The reset to 0 runs after the fill, so it is the value in force when the page opens.
    UseDatabase([] {
        FillSpringShow();
        Module1::SetLastShow(0); // the page opens with no show chosen
    });
    frmFrame& f = Start();
    frmSetup* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    auto* name = Find<QLineEdit>(page, "txtName");
    for (const char* box : {"txtName", "dtDate", "txtLocation", "txtStartBackNo"})
        EXPECT_FALSE(Find<QWidget>(page, box)->isEnabled()) << box;
    // The keys go to a box that is disabled, so none of them may arrive in its text.
    QTest::keyClicks(name, QStringLiteral("Lost typing"));
    EXPECT_TRUE(name->text().isEmpty());

    QTest::mouseClick(Find<QPushButton>(page, "cmdCreate"), Qt::LeftButton);
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(name->text(), QStringLiteral("New Show"));
    // Create Show has put its default name in the box. Typing replaces it, and the new name is
    // then read from show 2, the row after the fixture's show 1.
    TypeAndReturn(name, QStringLiteral("Fall Show"));
    LeaveBox(name);
    EXPECT_EQ(Stored(QStringLiteral("select RaceName from Shows where RaceId = 2")), QStringLiteral("Fall Show"));
}

// Runs the show's and the event's date box through the same list of typed texts. An accepted date
// must reach both the box and the database; a refused one must leave both as they were and give
// one message.
TEST_F(SetupShowBoxesTest, DateBoxesTakeAWholeTypedDateAndRefuseTheRest)
{
    UseDatabase(FillSpringShow);
    frmFrame& f = Start();
    frmSetup* page = OpenSetupPage(f);
    ASSERT_TRUE(page);

    // The two columns store dates in different forms: RaceDate as month/day/year, EventDate as
    // year-month-day. Both boxes display month/day/year, so the stored and the shown text are
    // listed separately.
    struct Box {
        const char* name;
        QString storedSql;
        QString storedBefore; // and after a refusal
        QString shownBefore;
    } boxes[] = {
        {"dtDate", "select RaceDate from Shows where RaceId = 1", "6/1/2027", "6/1/2027"},
        {"dtEventDate", "select EventDate from ShowEvents where RaceId = 1 and EventId = 1", "2027-05-16", "5/16/2027"},
    };
    // The leading zero of 06/20/2027 is accepted but dropped from the display. The refused texts
    // each fail differently: February has no day 30, 5162027 has no separators, the empty text has
    // no date, 13/45 is out of range for month and day, and 5/16/5162 is a real day in a year
    // beyond 2100.
    struct Case {
        const char* typed;
        const char* shown;         // null: refused, the stored date shows again
        const char* storedShow;    // RaceDate
        const char* storedEvent;   // EventDate
    } cases[] = {
        {"6/20/2027", "6/20/2027", "6/20/2027", "2027-06-20"},
        {"06/20/2027", "6/20/2027", "6/20/2027", "2027-06-20"},
        {"2/30/2027", nullptr, nullptr, nullptr},
        {"5162027", nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr},
        {"13/45/2027", nullptr, nullptr, nullptr},
        {"5/16/5162", nullptr, nullptr, nullptr},
    };
    for (const Box& b : boxes) {
        auto* box = Find<Platform::DateBox>(page, b.name);
        ASSERT_TRUE(box);
        for (const Case& c : cases) {
            // Each case starts from the fixture's date, typed back where a case changed it.
            if (box->text() != b.shownBefore) TypeAndReturn(box, b.shownBefore);
            // Stops here if the typed reset did not reach the database; otherwise this case would
            // be judged against the date left by the one before, such as 6/20/2027.
            ASSERT_EQ(Stored(b.storedSql), b.storedBefore) << b.name;
            // Comes after the reset typing, so the messages counted below belong to this case
            // alone.
            Ask::ClearScript();

            TypeAndReturn(box, QLatin1String(c.typed));
            const bool isShow = QLatin1String(b.name) == QLatin1String("dtDate");
            const char* stored = isShow ? c.storedShow : c.storedEvent;
            const std::string what = std::string(b.name) + " '" + c.typed + "'";
            if (c.shown) {
                EXPECT_EQ(box->text(), QLatin1String(c.shown)) << what;
                EXPECT_EQ(Stored(b.storedSql), QLatin1String(stored)) << what;
                EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << what;
            } else {
                // A refusal is checked in three places: the old date is back in the box, the
                // database still has it, and exactly one message was shown.
                EXPECT_EQ(box->text(), b.shownBefore) << what;
                EXPECT_EQ(Stored(b.storedSql), b.storedBefore) << what;
                EXPECT_EQ(Ask::ShownMessages().size(), 1) << what;
            }
        }
    }
    // The list shows the event's new date; a refusal names what was typed.
    TypeAndReturn(Find<QLineEdit>(page, "dtEventDate"), QStringLiteral("7/4/2027"));
    // Text takes the column first and then the row, counted from 1; row 1 is the event whose date
    // was just typed.
    EXPECT_EQ(Find<Grid::Spread>(page, "fpSpread1")->Sheet().Text(frmSetupLogic::ColDate, 1), QStringLiteral("7/4/2027"));
    Ask::ClearScript();
    TypeAndReturn(Find<QLineEdit>(page, "dtDate"), QStringLiteral("2/30/2027"));
    EXPECT_EQ(Ask::ShownMessages(),
              QStringList{"\"2/30/2027\" is not a date.  Type the date as month/day/year, such as 6/20/2027, from 1900 to 2100."});
}

TEST_F(SetupShowBoxesTest, ANewEventIsDatedToday)
{
    UseDatabase(FillSpringShow);
    frmFrame& f = Start();
    frmSetup* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    // The added event is read back below as EventId 4, so this test depends on the event ids the
    // fixture has already used.
    QTest::mouseClick(Find<QPushButton>(page, "cmdAdd"), Qt::LeftButton);
    const QDate today = Clock::Now().date();
    EXPECT_EQ(Find<QLineEdit>(page, "dtEventDate")->text(), Values::ShortDate(today));
    // A year-month-day date is ten characters long, so left(10) compares the day alone and ignores
    // a time stored behind it.
    EXPECT_EQ(Stored(QStringLiteral("select EventDate from ShowEvents where RaceId = 1 and EventId = 4")).left(10), Values::IsoDate(today));
}

TEST_F(SetupShowBoxesTest, EmptiedNamesAreRefusedAndTheStoredNameShowsAgain)
{
    UseDatabase(FillSpringShow);
    frmFrame& f = Start();
    frmSetup* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    auto* showName = Find<QLineEdit>(page, "txtName");
    auto* eventName = Find<QComboBox>(page, "cbxEvents");
    // The typed keys go to edit, while box is the widget to leave. They are the same object for
    // the show's line edit; the event name is an editable combo box, whose text sits in an inner
    // line edit.
    struct Case {
        QWidget* box;
        QLineEdit* edit;
        const char* message;
        QString storedSql;
        const char* stored;
    } cases[] = {
        {showName, showName, "A show must have a name.", "select RaceName from Shows where RaceId = 1", "Spring Show"},
        {eventName, eventName->lineEdit(), "An event must have a name.", "select EventName from ShowEvents where RaceId = 1 and EventId = 1",
         "Barrels"},
    };
    for (const Case& c : cases) {
        // Three spaces must count as empty too. No reset is needed between the two texts, because
        // a refusal puts the stored name back.
        for (const char* typed : {"", "   "}) {
            Ask::ClearScript();
            TypeAndReturn(c.edit, QLatin1String(typed));
            LeaveBox(c.box);
            // Return and leaving the box both end the edit, yet the whole list must equal one
            // message, so the pair may not report the same refusal twice.
            EXPECT_EQ(Ask::ShownMessages(), QStringList{QLatin1String(c.message)}) << c.message;
            EXPECT_EQ(c.edit->text(), QLatin1String(c.stored)) << c.message;
            EXPECT_EQ(Stored(c.storedSql), QLatin1String(c.stored)) << c.message;
        }
    }
    // The refused names must not have reached the show box or the events list either, both of
    // which display the same names.
    EXPECT_EQ(Find<QComboBox>(page, "cbxRace")->currentText(), QStringLiteral("Spring Show"));
    EXPECT_EQ(Find<Grid::Spread>(page, "fpSpread1")->Sheet().Text(frmSetupLogic::ColName, 1), QStringLiteral("Barrels"));
}
