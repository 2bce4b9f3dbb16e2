// The member page's Excel exports, read back from the .xlsx files they write.
#include "MemberFixture.h"

#include "members/MemberExports.h"
#include "platform/Desktop.h"
#include "support/OutputFiles.h"

#include <QDir>
#include <QFile>

namespace {

using OutputFiles::ReadXlsx;

class MemberExportsTest : public MemberTest {
protected:
    // Only the first test creates this folder, so elsewhere the export has to make it.
    QString Out() const { return QDir(Folder()).filePath(QStringLiteral("out")); }
    QString FileIn(const QString& name) const { return QDir(Out()).filePath(name); }
};

} // namespace

// An entry's sheet row is its place in the list plus 2, so the first is in row 3 and the fifth in
// row 7. The id picks the member, and a member listed twice is exported twice.
TEST_F(MemberExportsTest, MembersFollowTheNameListFromRowThreeUnderTheHeadings)
{
    // Region is exported as a number taken from the leading digits: "12b" gives 12, and "AB"
    // further down gives 0.
    PutMember(1, "Adams", "Cy", {{"Address", "1 Main"}, {"MailAddress", "PO Box 9"}, {"City", "Ogden"}, {"State", "UT"},
                                 {"Zip", "84401"}, {"Phone1", "555-1"}, {"Phone2", "555-2"}, {"Email", "cy@x.org"},
                                 {"Region", "12b"}});
    PutMember(2, "Brown", "Bo", {{"Region", "3"}});
    PutMember(3, "Cole", "Al", {{"Region", "AB"}, {"City", "Lehi"}});
    // Association 0 is the home association. Its rating row supplies both the membership number
    // and the rating.
    AddRating(2, 0, "Header", 4.5, "H-22");
    AddRating(3, 7, QVariant(), 9, "X-1"); // not the home association
    // An earlier export is replaced.
    QDir().mkpath(Out());
    QFile old(FileIn("Members.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Text that is no workbook, so reading the sheet back can work only if the file was really
    // replaced.
    old.write("not a workbook");
    old.close();

    // Id 99 has no member, and Adams comes again after it to show that the gap does not shift
    // later rows.
    const std::vector<ListItem> list = {{"Adams, Cy", 1}, {"Brown, Bo", 2}, {"Cole, Al", 3}, {"Gone, Nobody", 99}, {"Adams, Cy", 1}};
    const ActionResult done = MemberExports::ExportMembers(list, Out());
    ASSERT_TRUE(done.Ok) << done.Message.toStdString();
    EXPECT_EQ(Desktop::Opened(), QStringList{FileIn("Members.xlsx")});

    const OutputFiles::XlsxSheet sheet = ReadXlsx(FileIn("Members.xlsx"));
    const QStringList headings = {"Last Name", "First Name", "Address", "Mail Address", "City", "State", "Zip",
                                  "Phone 1", "Phone 2", "Email", "MemberShip #", "Region", "Rating"};
    for (int col = 1; col <= 13; ++col) {
        EXPECT_EQ(sheet.At(1, col), "") << col;
        EXPECT_EQ(sheet.At(2, col), headings[col - 1]) << col;
    }
    // Adams has no rating row, so the membership number is empty while the rating is 0.
    const QStringList adams = {"Adams", "Cy", "1 Main", "PO Box 9", "Ogden", "UT", "84401", "555-1", "555-2", "cy@x.org", "", "12", "0"};
    for (int col = 1; col <= 13; ++col) EXPECT_EQ(sheet.At(3, col), adams[col - 1]) << col;
    EXPECT_EQ(sheet.At(4, 11), "H-22");
    EXPECT_EQ(sheet.At(4, 13), "4.5");
    // The third entry in row 5: no home rating after one that had one, letters for a region.
    EXPECT_EQ(sheet.At(5, 1), "Cole");
    EXPECT_EQ(sheet.At(5, 5), "Lehi");
    EXPECT_EQ(sheet.At(5, 11), "");
    EXPECT_EQ(sheet.At(5, 12), "0");
    EXPECT_EQ(sheet.At(5, 13), "0");
    // Region and rating are number cells even when they are 0; name, zip and membership number are
    // not.
    for (int col : {12, 13}) EXPECT_TRUE(sheet.IsNumber(5, col)) << col;
    for (int col : {1, 7, 11}) EXPECT_FALSE(sheet.IsNumber(4, col)) << col;
    // A member that cannot be read leaves its row empty; the next entry keeps its own row.
    for (int col = 1; col <= 13; ++col) EXPECT_EQ(sheet.At(6, col), "") << col;
    EXPECT_EQ(sheet.At(7, 1), "Adams");
    // Column N is the fourteenth, one past the last heading.
    EXPECT_FALSE(sheet.cells.contains("N2"));
    // Widths from the longest text: "Mail Address" is longer than "PO Box 9".
    EXPECT_GE(sheet.widths.value(4), 12);
    EXPECT_LT(sheet.widths.value(4), 20);
}

// With no entries even the headings are left out, but the workbook is still written and opened.
TEST_F(MemberExportsTest, AnEmptyNameListGivesAnEmptySheet)
{
    PutMember(1, "Adams", "Cy");
    ASSERT_TRUE(MemberExports::ExportMembers({}, Out()).Ok);
    EXPECT_TRUE(ReadXlsx(FileIn("Members.xlsx")).cells.isEmpty());
    EXPECT_EQ(Desktop::Opened(), QStringList{FileIn("Members.xlsx")});
}

// Rows are summed by member id. The first Al Smith has 100.25 + 0.1 = 100.35 in earnings and 20 +
// 5 = 25 in fees; the second has 7 and 30. Grouping by name would merge them into 107.35 and 55.
TEST_F(MemberExportsTest, FeesAndEarningsHaveOneRowPerMemberEvenWhenTwoShareAName)
{
    PutMember(1, "Smith", "Al");
    PutMember(2, "Smith", "Al");
    PutMember(3, "Adams", "Never"); // no contestant rows
    // A deactivated member with entries is still listed, unlike Adams, who has none.
    PutMember(4, "Brown", "Bo", {{"Deactivated", 1}});
    const qint64 show = AddShow();
    const int event = AddEvent(show);
    AddContestantRow(show, event, 1, 1, 1, {{"Earnings", 100.25}, {"EventFee", 20}});
    AddContestantRow(show, event, 2, 1, 1, {{"Earnings", 0.1}, {"EventFee", 5}});
    AddContestantRow(show, event, 3, 1, 2, {{"Earnings", 7}, {"EventFee", 30}});
    // Earnings that were never set give an empty cell, not 0.
    AddContestantRow(show, event, 4, 1, 4, {{"EventFee", 15}}); // earnings never set

    const ActionResult done = MemberExports::ExportFeesEarnings(Out());
    ASSERT_TRUE(done.Ok) << done.Message.toStdString();
    EXPECT_EQ(Desktop::Opened(), QStringList{FileIn("MemberFees.xlsx")});
    const OutputFiles::XlsxSheet sheet = ReadXlsx(FileIn("MemberFees.xlsx"));
    const QStringList rows[] = {{"Last Name", "First Name", "Earnings", "Fees"},
                                {"Brown", "Bo", "", "15"},
                                {"Smith", "Al", "100.35", "25"},
                                {"Smith", "Al", "7", "30"},
                                {"", "", "", ""}};
    // The fifth row is expected empty, which proves that nothing follows the three members.
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 4; ++col) EXPECT_EQ(sheet.At(row, col), rows[row - 1][col - 1]) << row << "," << col;
}

TEST_F(MemberExportsTest, AWorkbookNoProgramOpensIsWrittenAndTheUserToldWhere)
{
    PutMember(1, "Smith", "Al");
    Desktop::SetOpens(false);
    // The unary plus turns each lambda into a plain function pointer. Every lambda has its own
    // type, so without it the two pairs could not share one.
    for (const auto& [file, exporter] : {std::pair{MemberExports::MembersFile, +[](const QString& out) {
                                             return MemberExports::ExportMembers({{"Smith, Al", 1}}, out);
                                         }},
                                         {MemberExports::FeesFile, +[](const QString& out) { return MemberExports::ExportFeesEarnings(out); }}}) {
        SCOPED_TRACE(file.toStdString());
        Ask::ClearScript();
        // The result is still Ok, because the file was written; only opening it failed.
        EXPECT_TRUE(exporter(Out()).Ok);
        EXPECT_EQ(Ask::ShownMessages(),
                  QStringList{"No spreadsheet program is installed. The workbook was saved as " + QDir::toNativeSeparators(FileIn(file))});
        EXPECT_TRUE(QFile::exists(FileIn(file)));
    }
}

TEST_F(MemberExportsTest, AFolderThatCannotHoldTheFileSaysSoAndOpensNothing)
{
    // With a file of that name in place the folder cannot be created, so the write fails on any
    // system.
    QFile blocker(Out()); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ActionResult result = MemberExports::ExportFeesEarnings(Out());
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Message.contains("MemberFees.xlsx")) << result.Message.toStdString();
    EXPECT_TRUE(Desktop::Opened().isEmpty());
}
