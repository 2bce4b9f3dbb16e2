// The button row works on what the page shows: the name list as filtered, the member on display.
#include "MemberFixture.h"

#include "support/OutputFiles.h"
#include "platform/Desktop.h"
#include "platform/Printer.h"

#include <QFileInfo>

namespace {
// Presses the page's detail, list and export buttons and reads back what they wrote. SetUp sends
// the printed PDFs and Module1::OutputPath to the test's own folder and clears the printer's and
// the desktop's records, so entry 0 of either record belongs to the running test. With the desktop
// switched off, an export is checked by the path recorded in Desktop::Opened().
class MemberOutputsTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        Printer::SetPdfFolder(Folder());
        Printer::ClearWritten();
        Desktop::SetEnabled(false);
        Desktop::ClearOpened();
        Module1::OutputPath = Folder();
    }
    // The printer folder and the desktop switch are not members of the fixture, so they are put
    // back here before the base class tears down.
    void TearDown() override
    {
        Printer::SetPdfFolder(QString());
        Desktop::SetEnabled(true);
        MemberTest::TearDown();
    }
};
} // namespace

TEST_F(MemberOutputsTest, TheDetailSheetPrintsTheMemberShownWithTheNumberMasked)
{
    const qint64 show = AddShow("Spring Show");
    const int event = AddEvent(show, "Barrels");
    PutMember(1, "Adams", "Amy", {{"SSN", "123-45-6789"}});
    AddEntryRow(show, event, 1, {{"FinalTime", 15.5}});
    AddContestantRow(show, event, 1, 1, 1, {{"Earnings", 40}});
    Open();
    ASSERT_TRUE(logic->cmdMemberDetail_Click().Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString text = OutputFiles::PdfText(Printer::Written()[0]);
    EXPECT_TRUE(text.contains("Adams, Amy"));
    EXPECT_TRUE(text.contains("Barrels"));
    EXPECT_TRUE(text.contains("6789"));
    EXPECT_FALSE(text.contains("123-45")) << text.toStdString();

    // Both the fields and the list's choice are emptied. The count stays at the 1 from the first
    // print, so the refused click wrote no second file.
    logic->ClearMember();
    F().cbxName.index = -1;
    EXPECT_FALSE(logic->cmdMemberDetail_Click().Ok);
    EXPECT_EQ(Printer::Written().size(), 1) << "nothing printed with no member chosen";
}

TEST_F(MemberOutputsTest, TheListAndTheExportTakeTheFilteredNameList)
{
    PutMember(1, "Adams", "Amy", {{"State", "TX"}});
    PutMember(2, "Brown", "Bob", {{"State", "NV"}});
    Open();
    F().chkState = true;
    F().cbxState.index = F().cbxState.FindText("TX");
    logic->cmdFilterGo_Click(QDate(2026, 12, 15));
    ASSERT_TRUE(logic->cmdMemberList_Click().Ok);
    const QString text = OutputFiles::PdfText(Printer::Written().value(0));
    EXPECT_TRUE(text.contains("Adams, Amy"));
    EXPECT_FALSE(text.contains("Brown"));
    ASSERT_TRUE(logic->cmdExport_Click().Ok);
    EXPECT_EQ(QFileInfo(Desktop::Opened().value(0)).fileName(), "Members.xlsx");
}
