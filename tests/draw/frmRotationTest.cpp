// The rotation and separation dialog's window: opened by the draw screen's "Rotation && Separation"
// button with its controls by name; Set Rotations and Accept through the buttons, the draw screen
// showing the new order after it closes; Cancel writes nothing.
#include "DrawFixture.h"

#include "draw/frmDraw.h"
#include "draw/frmRotation.h"
#include "platform/grid/Spread.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Adds nothing to DrawTest; the name only groups the suite.
class frmRotationTest : public DrawTest {};

TEST_F(frmRotationTest, TheDrawScreenOpensItAndShowsWhatAcceptWrote)
{
    const qint64 show = AddShow("Spring Show");
    const int event = AddEvent(show, "Barrels");
    AddRotation(show, event, 1, "A", 1);
    const int x = AddMember("Al", "X");
    const int y = AddMember("Al", "Y");
    // Entries 1 and 3 share member x and entry 2 has y, so Set Rotations must pull entry 3 up
    // behind entry 1: order 1, 3, 2.
    const int members[] = {x, y, x};
    for (int id = 1; id <= 3; ++id) {
        AddEntryRow(show, event, id, {{"DisplayOrder", id}, {"DrawNumber", id}, {"SectionId", 1}, {"SectionDraw", id}});
        AddContestantRow(show, event, id, 1, members[id - 1]);
    }
    Module1::SetLastShow(show);
    frmDraw page;
    // The page is never shown here, so the click on the first event row is raised as a signal
    // instead of through the mouse.
    emit page.findChild<Grid::Spread*>("fpSpread9")->Click(1, 1);

    // The handler has to be queued before the button is pressed, because the dialog runs inside
    // that click. The flag proves the handler ran; without it, a dialog that never opened would
    // skip the checks inside unnoticed.
    bool opened = false;
    Ask::PushDialog([&](QDialog& d) {
        opened = true;
        EXPECT_EQ(d.windowTitle(), "Rotation/Separation");
        for (const char* name : {"lblSectionName", "fpSpread1", "fpSpread2", "lstSection", "cmdLoad", "txtSetSize", "cmdSetRotations",
                                 "txtSepSize", "cbxPosition", "cmdSeparate", "optAssignTeamSelect", "optAssignTeamAll",
                                 "optAssignTeamNone", "cmdOK", "cmdCancel", "lblWorking", "lblDrawSize"})
            EXPECT_NE(d.findChild<QWidget*>(name), nullptr) << name;
        auto* groups = d.findChild<QListWidget*>("lstSection");
        // "All" plus rotation A.
        EXPECT_EQ(groups->count(), 2);
        EXPECT_EQ(groups->currentItem()->text(), "All");
        EXPECT_EQ(d.findChild<QLabel*>("lblSectionName")->text(), "All");
        EXPECT_EQ(d.findChild<QLabel*>("lblDrawSize")->text(), "3");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtSetSize")->text(), "3");
        EXPECT_EQ(d.findChild<QComboBox*>("cbxPosition")->currentText(), "None");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optAssignTeamSelect")->isChecked());
        // isHidden reads the label's own flag, so the answer does not depend on whether the dialog
        // itself is on screen.
        EXPECT_TRUE(d.findChild<QLabel*>("lblWorking")->isHidden());

        auto* accept = d.findChild<QPushButton*>("cmdOK");
        // Accept follows the chosen group: off for rotation A, on again for All, before any new
        // draw has been built.
        groups->setCurrentRow(1);
        EXPECT_FALSE(accept->isEnabled());
        groups->setCurrentRow(0);
        EXPECT_TRUE(accept->isEnabled());
        d.findChild<QPushButton*>("cmdSetRotations")->click();
        // Row 2 held member y before; entry 3, also x's, has moved into it.
        EXPECT_EQ(d.findChild<Grid::Spread*>("fpSpread2")->Sheet().Text(2, 2), "X, Al");
        // The question comes up inside the click on Accept, so its answer must already be waiting.
        Ask::PushAnswer(Ask::Answer::Yes);
        accept->click();
        return d.result();
    });
    QTest::mouseClick(page.findChild<QPushButton*>("cmdRotations"), Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"This will create a new Draw, Are you sure?"});
    // Column 1 of the All sheet shows the draw number as text and carries the entry's id as its
    // tag.
    const Grid::SpreadSheet& all = page.findChild<Grid::Spread*>("fpSpread10")->SheetAt(1);
    EXPECT_EQ(all.TagValue(1, 2), 3); // entry 3 now runs second
    EXPECT_EQ(all.Text(1, 2), "2");
    EXPECT_EQ(DrawOf(show, event, 2), 3);

    // Cancel closes without writing.
    Ask::PushDialog([](QDialog& d) {
        d.findChild<QPushButton*>("cmdSetRotations")->click();
        d.findChild<QPushButton*>("cmdCancel")->click();
        return d.result();
    });
    QTest::mouseClick(page.findChild<QPushButton*>("cmdRotations"), Qt::LeftButton);
    EXPECT_EQ(DrawOf(show, event, 2), 3);
    EXPECT_EQ(DrawOf(show, event, 3), 2);
    // Still the one question from the Accept above: Cancel asks nothing.
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
}

} // namespace
