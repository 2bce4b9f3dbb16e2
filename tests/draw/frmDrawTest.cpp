// The draw screen's window: its controls by name, and one path through the wiring: the last show
// opens, an event is clicked, a random draw is made and the grid shows it.
#include "DrawFixture.h"

#include "draw/frmDraw.h"
#include "platform/grid/Spread.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Adds nothing to DrawTest and only gives these window tests a suite name of their own.
class frmDrawTest : public DrawTest {};

TEST_F(frmDrawTest, AnEventClickedAndDrawnShowsItsRunningOrder)
{
    const qint64 show = AddShow("Spring Show");
    const int event = AddEvent(show, "Barrels");
    AddRotation(show, event, 1, "A", 1);
    AddRotation(show, event, 2, "B", 2);
    // Entries 1 and 3 go to rotation B and entry 2 to A.
    for (int id = 1; id <= 3; ++id) AddEntry(show, event, id, {{"SectionId", 1 + id % 2}});
    // The window picks up the last show while it is being constructed, so this has to come first.
    Module1::SetLastShow(show);

    frmDraw page;
    for (const char* name : {"cbxRace", "cmdGoDraw", "optRandom", "optAllRotDraw", "cmdAssignTeamNo", "cmdResetTeamNo",
                             "cmdResetTeamToDraw", "cmdVet", "cmdScratch", "cmdOk", "cmdRemove", "txtGoto", "cmdGoTo", "cmdGo",
                             "cmdRotations", "fpSpread2", "fpSpread3", "fpSpread4", "lblEventName", "txtPerfName"})
        EXPECT_NE(page.findChild<QWidget*>(name), nullptr) << name;
    const auto* tabs = page.findChild<QTabWidget*>("vaTabPro2");
    ASSERT_EQ(tabs->count(), 3);
    // Qt reads a single & in a tab's text as a shortcut mark, so the doubled one is what displays
    // as one.
    EXPECT_EQ(tabs->tabText(2), "Time Sheets && Draw Slips");
    auto* race = page.findChild<QComboBox*>("cbxRace");
    EXPECT_EQ(race->currentText(), "Spring Show");
    EXPECT_TRUE(page.findChild<QRadioButton*>("optRandom")->isChecked());

    auto* events = page.findChild<Grid::Spread*>("fpSpread9");
    ASSERT_EQ(events->Sheet().MaxRows(), 1);
    emit events->Click(1, 1);
    auto* grid = page.findChild<Grid::Spread*>("fpSpread10");
    EXPECT_EQ(grid->SheetCount(), 2);
    EXPECT_EQ(page.findChild<QLabel*>("lblEventName")->text(), "Barrels");
    EXPECT_EQ(page.findChild<QLineEdit*>("txtPerfName")->text(), "All");
    // Before the draw, the position cell shows "UA" and no number.
    EXPECT_EQ(grid->SheetAt(1).Text(1, 1), "UA");

    Ask::PushAnswer(Ask::Answer::Yes);
    QTest::mouseClick(page.findChild<QPushButton*>("cmdGoDraw"), Qt::LeftButton);
    // The rows are in draw order, so row 1 shows 1 whichever entry drew it. The check therefore
    // holds for every outcome of the random draw.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(grid->SheetAt(1).Text(1, row), QString::number(row));
    // Comparing the whole list also shows that no other message came up since the window opened.
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"This will create a random draw.  Are you sure?  This may change existing draw positions."});

    // Align is refused on the All sheet, with the option chosen on screen.
    page.findChild<QRadioButton*>("optAllRotDraw")->click();
    EXPECT_FALSE(page.findChild<QRadioButton*>("optRandom")->isChecked());
    QTest::mouseClick(page.findChild<QPushButton*>("cmdGoDraw"), Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages().last(), "You must be on the 'Rotation' sheet to align the draw numbers");
    page.findChild<QLineEdit*>("txtGoto")->setText("2");
    // The second sheet is brought to the front so that the jump has to switch back to the first.
    // With one row per entry, draw number 2 is in row 2.
    grid->SetActiveSheet(2);
    QTest::mouseClick(page.findChild<QPushButton*>("cmdGoTo"), Qt::LeftButton);
    EXPECT_EQ(grid->ActiveSheet(), 1);
    EXPECT_EQ(grid->SheetAt(1).SelectedRow(), 2);
}

} // namespace
