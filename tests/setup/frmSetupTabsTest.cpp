// The setup page's event tabs: every control where the page's handlers look for it, of the type
// they expect, with its caption, and every list empty until the logic fills it.
#include "setup/frmSetupTabs.h"

#include "platform/DateBox.h"
#include "platform/grid/Spread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so a date set, a tab switched or a button checked
// in one test can't reach another.
class frmSetupTabsTest : public ::testing::Test {
protected:
    // Must stay above tabs: members are initialised in declaration order, and Build needs a page
    // that is already constructed. As the Qt parent, page also deletes the tab widget and
    // everything under it.
    QWidget page;
    frmSetupTabs tabs = frmSetupTabs::Build(&page);
};

// The values double as indexes into vaTabPro1, from General = 0 to Duplicate = 6, so their order
// has to match the order of the tabs. Inserting or moving a tab means changing this list and the
// captions in the first test together.
enum Tab { General, Gos, RotPerf, Judging, PnP, Sponsor, Duplicate };

struct Control {
    Tab tab;
    const char* name;
    const QMetaObject* type;
    // Returns the struct's own pointer for this control. QObject* as the common return type lets
    // combo boxes, grids and buttons share one table column.
    QObject* (*member)(const frmSetupTabs&);
    const char* caption; // a button's or label's own text; null where it has none
};

// One spelling of the name yields both the object name to search for and the struct member to
// compare it with, so the two can't drift apart, and a renamed member stops the table compiling.
// For mskCap the row holds "mskCap", QLineEdit's meta-object and a lambda returning t.mskCap. The
// lambda captures nothing, which is what allows it to convert to the plain function pointer in
// Control.
#define CONTROL(tab, name, Type, caption) \
    Control { tab, #name, &Type::staticMetaObject, [](const frmSetupTabs& t) -> QObject* { return t.name; }, caption }

// A new control needs only a row here to be checked for tab, name, type and caption. The type is a
// minimum: UpDown1 is listed as QWidget, so any widget class satisfies it.
const Control kControls[] = {
    CONTROL(General, cbxEvents, QComboBox, nullptr),
    CONTROL(General, dtEventDate, Platform::DateBox, nullptr),
    CONTROL(General, cbxStdFormat, QComboBox, nullptr),
    CONTROL(General, cbxFormat, QComboBox, nullptr),
    CONTROL(General, cmdSetDivision, QPushButton, "Set Divisions"),
    CONTROL(General, cbxStock, QComboBox, nullptr),
    CONTROL(General, mskCap, QLineEdit, nullptr),
    CONTROL(General, mskEventEntriesCnt, QLineEdit, nullptr),
    CONTROL(General, mskIndivCap, QLineEdit, nullptr),
    CONTROL(General, mskNoofContestants, QLineEdit, nullptr),
    CONTROL(General, mskRakeAfter, QLineEdit, nullptr),
    CONTROL(General, mskAmt, QLineEdit, nullptr),
    CONTROL(General, cbxCategory, QComboBox, nullptr),
    CONTROL(General, cbxAssoc, QComboBox, nullptr),
    CONTROL(General, fpPositions, Grid::Spread, nullptr),
    CONTROL(General, cmdAddDesc, QPushButton, "Add"),
    CONTROL(General, cmdRemoveDesc, QPushButton, "Remove"),
    CONTROL(General, optEntryDraw, QCheckBox, "Allow Draw #'s to be set on Entry Screen"),
    CONTROL(General, chkHandicaps, QCheckBox, "Handicaps"),
    CONTROL(General, fpSpread2, Grid::Spread, nullptr),
    CONTROL(General, cmdAddHandicap, QPushButton, "Add"),
    CONTROL(General, cmdRemoveHandicap, QPushButton, "Remove"),
    CONTROL(General, cbxCarryOverEvent, QListWidget, nullptr),
    CONTROL(General, chkEventReceipt, QCheckBox, "Print event on receipt"),

    CONTROL(Gos, lblGoEvent, QLabel, ""),
    CONTROL(Gos, lblFirstGo, QLabel, ""),
    CONTROL(Gos, lblSrcEventId, QLabel, ""),
    CONTROL(Gos, Label30, QLabel, "Previous gos (Events) to receive entries from:"),
    CONTROL(Gos, fpGos, Grid::Spread, nullptr),
    CONTROL(Gos, chkAdvance, QCheckBox, "Auto Advance ON"),
    CONTROL(Gos, chkOk, QCheckBox, "OK"),
    CONTROL(Gos, chkNt, QCheckBox, "N/T"),
    CONTROL(Gos, chkValid, QCheckBox, "Valid Time/Score"),
    CONTROL(Gos, chkValidEach, QCheckBox, "Valid Time/Score each event"),
    CONTROL(Gos, chkNextAll, QCheckBox, "All"),
    CONTROL(Gos, chkTopN, QCheckBox, "Top n"),
    CONTROL(Gos, chkTopPer, QCheckBox, "Top %"),
    CONTROL(Gos, txtNextNum, QLineEdit, nullptr),
    CONTROL(Gos, OptLowToHigh, QRadioButton, "Lowest to Highest (Rank)"),
    CONTROL(Gos, OptHightoLow, QRadioButton, "Highest to Lowest (Rank)"),
    CONTROL(Gos, OptRandom, QRadioButton, "Random Draw Order"),
    CONTROL(Gos, OptOrig, QRadioButton, "Original Draw Order"),
    CONTROL(Gos, OptRev, QRadioButton, "Reverse Draw Order"),
    CONTROL(Gos, optHandicap, QCheckBox, ""),
    CONTROL(Gos, chkStock, QCheckBox, nullptr),
    CONTROL(Gos, chkPosition, QCheckBox, nullptr),
    CONTROL(Gos, chkEntry, QCheckBox, nullptr),
    CONTROL(Gos, txtGoCnt, QLineEdit, nullptr),
    CONTROL(Gos, cmdCreateGo, QPushButton, "Add Gos"),
    CONTROL(Gos, txtAverages, QLineEdit, nullptr),
    CONTROL(Gos, cmdAverages, QPushButton, "Add Averages"),

    CONTROL(RotPerf, fpSections, Grid::Spread, nullptr),
    CONTROL(RotPerf, cmdAddSection, QPushButton, "Add Rotation"),
    CONTROL(RotPerf, cmdRemoveSection, QPushButton, "Remove Rotation"),
    CONTROL(RotPerf, cmdSectionUp, QToolButton, ""),
    CONTROL(RotPerf, cmdSectionDn, QToolButton, ""),
    CONTROL(RotPerf, fpPerfs, Grid::Spread, nullptr),
    CONTROL(RotPerf, cmdAddPerf, QPushButton, "Add Perf"),
    CONTROL(RotPerf, cmdRemovePerf, QPushButton, "Remove Perf"),
    CONTROL(RotPerf, cmdPerfUp, QToolButton, ""),
    CONTROL(RotPerf, cmdPerfDn, QToolButton, ""),

    CONTROL(Judging, mskNoOfJudges, QLineEdit, nullptr),
    CONTROL(Judging, cbxJudgeFormat, QComboBox, nullptr),
    CONTROL(Judging, txtDiscard, QLineEdit, nullptr),

    CONTROL(PnP, fpSpread3, Grid::Spread, nullptr),
    CONTROL(PnP, cmdAddRow, QPushButton, "Add Row"),
    CONTROL(PnP, cmdDelRow, QPushButton, "Del Row"),
    CONTROL(PnP, lblSelectDivision, QLabel, "Select Division"),
    CONTROL(PnP, txtNoOfDivisions, QLineEdit, nullptr),
    CONTROL(PnP, UpDown1, QWidget, nullptr),
    CONTROL(PnP, cmdDivisionUp, QToolButton, ""),
    CONTROL(PnP, cmdDivisionDn, QToolButton, ""),

    CONTROL(Sponsor, txtEventSponsor, QLineEdit, nullptr),

    CONTROL(Duplicate, txtEventName, QLineEdit, nullptr),
    CONTROL(Duplicate, chkCopy, QCheckBox, "Keep Contestants"),
    CONTROL(Duplicate, chkTeamNumber, QCheckBox, "Keep Team #'s"),
    CONTROL(Duplicate, chkTimeScore, QCheckBox, "Keep Time/Scores"),
    CONTROL(Duplicate, chkDraw, QCheckBox, "Assign Draw #"),
    CONTROL(Duplicate, chkEntryOrder, QCheckBox, "Entry ID order"),
    CONTROL(Duplicate, chkOrigDrawOrder, QCheckBox, "Orig Draw Order"),
    CONTROL(Duplicate, chkReverseOrder, QCheckBox, "Reverse Draw Order"),
    CONTROL(Duplicate, cmdCopy, QPushButton, "Make Event Copy"),
    CONTROL(Duplicate, lblWorkingGo, QLabel, ""),
};
#undef CONTROL

// QAbstractButton is the shared base of push, tool, check and radio buttons, so one cast serves
// them all. Any other type gives a null string, which compares equal to "", so a caption of "" on
// a line edit would pass without its contents being looked at.
QString OwnText(QObject* o)
{
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    return QString();
}

// The search goes through all levels below the tab, so the result also holds labels that are
// controls in their own right, such as lblGoEvent on Gos. Callers should test for membership, not
// for an exact list or order.
QStringList LabelTexts(QWidget* tab)
{
    QStringList texts;
    for (QLabel* l : tab->findChildren<QLabel*>()) texts << l->text();
    return texts;
}

TEST_F(frmSetupTabsTest, SevenTabsInOrderFirstInFront)
{
    // A doubled ampersand is how a tab shows one.
    const QStringList captions = {"General", "Gos", "Rot && Perf", "Judging", "P && P", "Sponsor", "Duplicate"};
    ASSERT_EQ(tabs.vaTabPro1->objectName(), QStringLiteral("vaTabPro1"));
    ASSERT_EQ(tabs.vaTabPro1->parent(), &page);
    // An assertion rather than an expectation, because the loop below reads one tab per caption
    // and makes sense only when the counts agree.
    ASSERT_EQ(tabs.vaTabPro1->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(tabs.vaTabPro1->tabText(i), captions[i]) << i;
    EXPECT_EQ(tabs.vaTabPro1->currentIndex(), 0);
}

TEST_F(frmSetupTabsTest, EveryControlIsOnItsTabByNameWithItsTypeAndCaption)
{
    // A failed ASSERT ends the whole test, so the rows after it are not tried; the trace names the
    // row that stopped it.
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        QObject* member = c.member(tabs);
        ASSERT_NE(member, nullptr);
        QWidget* tab = tabs.vaTabPro1->widget(c.tab);
        // Searching from the one tab, at any depth, makes the count check cover two mistakes: a
        // control placed on another tab gives 0, and a name used twice on this tab gives 2.
        const QList<QWidget*> found = tab->findChildren<QWidget*>(QLatin1String(c.name));
        ASSERT_EQ(found.size(), 1);
        // The same object must be reached by name and through the struct; a second widget with the
        // right name would not do.
        EXPECT_EQ(found.front(), member);
        // inherits also accepts subclasses, so a control may be replaced by a class derived from
        // the listed one.
        EXPECT_TRUE(member->metaObject()->inherits(c.type)) << member->metaObject()->className();
        // Null skips the comparison, while "" demands an empty text, as for the arrow button
        // cmdSectionUp.
        if (c.caption) {
            EXPECT_EQ(OwnText(member), QLatin1String(c.caption));
        }
    }
}

// The captions beside the boxes, as plain labels, so "&" shows as written.
TEST_F(frmSetupTabsTest, FieldCaptionsStandOnTheirTabs)
{
    // P && P has no row here because its label, lblSelectDivision, is a named control checked in
    // kControls.
    const struct {
        Tab tab;
        QStringList texts;
    } cases[] = {
        {General, {"Name:", "Date:", "Std Formats:", "Custom Format:", "Stock Req:", "Class Cap:", "# of Entries Cap:",
                   "Indiv Cap:", "# of Cont:", "Rake After:", "Entry Fee:", "Class:", "Sanctioned:", "Positions:",
                   "Allow these handicaps to be available on the run event screen",
                   "Event to Carry Over Entries from"}},
        {Gos, {"Selected Go:", "1st Go", "Bring back count", "# of Go's to create:  (2nd, 3rd,  4th, ...)",
               "# of Averages to create:",
               "Automatically apply handicaps to this go.  The handicaps applied are the handicaps listed in the "
               "first go."}},
        {RotPerf, {"Rotations", "Perfs", "Rotations span a single go.  Perfs span all gos."}},
        {Judging, {"No of Judges:", "Format:", "Discard Top & Bottom n:"}},
        {Sponsor, {"Sponsor:"}},
        {Duplicate, {"Event Name"}},
    };
    for (const auto& c : cases) {
        const QStringList shown = LabelTexts(tabs.vaTabPro1->widget(c.tab));
        // Texts must match exactly, including doubled spaces, but extra labels on a tab are not
        // reported.
        for (const QString& text : c.texts) EXPECT_TRUE(shown.contains(text)) << c.tab << " " << text.toStdString();
    }
    // QLabel treats "&" as a shortcut marker only when it has a buddy. Giving one to "Discard Top
    // & Bottom n:" would change how that caption is drawn.
    for (QLabel* l : tabs.vaTabPro1->findChildren<QLabel*>()) EXPECT_EQ(l->buddy(), nullptr) << l->text().toStdString();
}

TEST_F(frmSetupTabsTest, GridsHaveTheirHeadingsAndNoRows)
{
    const struct {
        // A pointer to member lets the table name a grid without a frmSetupTabs object; it is
        // applied to the fixture's tabs in the loop.
        Grid::Spread* frmSetupTabs::*grid;
        QStringList headings;
    } cases[] = {
        {&frmSetupTabs::fpPositions, {"Position", "Fee"}},
        {&frmSetupTabs::fpSpread2, {"Beg Rating", "End Rating", "Handicap"}},
        {&frmSetupTabs::fpGos, {"", "Event Name"}},
        {&frmSetupTabs::fpSections, {"Rotation Name", "Max Entries"}},
        {&frmSetupTabs::fpPerfs, {"Perf Name", "Max Entries"}},
        {&frmSetupTabs::fpSpread3, {"Place", "Points", "Earnings"}},
    };
    for (const auto& c : cases) {
        const Grid::SpreadSheet& sheet = (tabs.*c.grid)->Sheet();
        SCOPED_TRACE((tabs.*c.grid)->objectName().toStdString());
        // Has to stop the test on a mismatch, since the loop below indexes headings by the sheet's
        // own column count and would run past the end if the sheet had more.
        ASSERT_EQ(sheet.MaxCols(), c.headings.size());
        EXPECT_EQ(sheet.MaxRows(), 0);
        // Columns count from 1 and row 0 holds the headings, while the list counts from 0: column
        // 2 of fpGos is compared with headings[1], "Event Name".
        for (int col = 1; col <= sheet.MaxCols(); ++col) EXPECT_EQ(sheet.Text(col, 0), c.headings[col - 1]) << col;
    }
    // The source list ticks its events in its first column.
    EXPECT_EQ(tabs.fpGos->Sheet().TypeOf(1, 1).kind, Grid::CellKind::CheckBox);
}

TEST_F(frmSetupTabsTest, BoxesAreSetUpAsTheHandlersExpect)
{
    // Only the event name takes typing among the drop-downs, and typing adds no entry; every list is empty.
    for (QComboBox* box : tabs.vaTabPro1->findChildren<QComboBox*>()) {
        // Compares two booleans, so it fails both when cbxEvents is not editable and when any
        // other box is.
        EXPECT_EQ(box->isEditable(), box == tabs.cbxEvents) << box->objectName().toStdString();
        EXPECT_EQ(box->count(), 0) << box->objectName().toStdString();
    }
    EXPECT_EQ(tabs.cbxEvents->insertPolicy(), QComboBox::NoInsert);
    // A combo box has a line edit only while it is editable, so this line depends on the editable
    // state checked above.
    EXPECT_EQ(tabs.cbxEvents->lineEdit()->maxLength(), 50);
    EXPECT_EQ(tabs.cbxCarryOverEvent->count(), 0);
    EXPECT_EQ(tabs.cbxCarryOverEvent->selectionMode(), QAbstractItemView::MultiSelection);

    tabs.dtEventDate->setDate(QDate(2024, 3, 5));
    // Month first and no leading zeros: 5 March 2024 reads 3/5/2024, not 03/05/2024.
    EXPECT_EQ(tabs.dtEventDate->text(), QStringLiteral("3/5/2024"));

    EXPECT_EQ(tabs.txtEventSponsor->maxLength(), 50);
    // One character limits the number of judges that can be typed to a single digit.
    EXPECT_EQ(tabs.mskNoOfJudges->maxLength(), 1);
    // Read-only stops typing, but code can still set the text.
    EXPECT_TRUE(tabs.txtNoOfDivisions->isReadOnly());

    // The rules fixed when a go is created, and the first go's id, are never shown.
    page.show();
    // isVisible is true only if every ancestor is shown too. Without showing the page and bringing
    // Gos to the front, the hidden controls would report false whatever their own state.
    tabs.vaTabPro1->setCurrentIndex(Gos);
    // The casts give the list a single element type, which the range-for needs to deduce it from a
    // label and three check boxes.
    for (QWidget* hidden : {static_cast<QWidget*>(tabs.lblSrcEventId), static_cast<QWidget*>(tabs.chkStock),
                            static_cast<QWidget*>(tabs.chkPosition), static_cast<QWidget*>(tabs.chkEntry)})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    // The counterpart to the loop above: it proves that the tab really is on screen, so the false
    // results come from the controls themselves.
    EXPECT_TRUE(tabs.chkAdvance->isVisible());

    // The five draw orders are one group: choosing one clears the other.
    tabs.OptRev->setChecked(true);
    // OptRev is checked first so that there is something to clear; checking this one alone would
    // pass even without a group.
    tabs.OptLowToHigh->setChecked(true);
    EXPECT_FALSE(tabs.OptRev->isChecked());
}

} // namespace
