/*
 * Checks the workbook that the results writer produces in its Excel mode. Each test fills the
 * shared state with entries, lets a ResultsWriter write into an XlsxBook, closes the book and
 * reads the file back cell by cell. The book has to be closed before it is read. The tests cover
 * the order of the columns, the block of columns repeated for each contestant, number formats, and
 * the writer's row counter, which stands on the next free row.
 */
#include "ResultsPageFixture.h"

#include "platform/XlsxBook.h"
#include "support/OutputFiles.h"

namespace {

using OutputFiles::ReadXlsx;

// Columns count from 1. Callers often ask for one column more than they expect to be filled, so
// that a blank at the end proves the row stops there.
QStringList RowTexts(const OutputFiles::XlsxSheet& sheet, int row, int cols)
{
    QStringList texts;
    for (int col = 1; col <= cols; ++col) texts << sheet.At(row, col);
    return texts;
}

TEST_F(ResultsPageTest, RopingSheetOneRowPerTeamWithABlockPerContestant)
{
    // Final Time and Name appear in the header without being selected here, and "Timer Time" is
    // headed "Time".
    state.flags = ColumnFlags::FromSelected({"Rank", "Team #", "Earnings", "Timer Time", "Status", "Position", "City"});
    ResultEntry team = Entry("ok", 20.2, "12", {Rider("Smith, Ann"), Rider("Day, Di")});
    team.TimerTime = 15.2;
    team.Contestants[0].Earnings = 1234.5;
    team.Contestants[0].Description = "Header";
    team.Contestants[1].Description = "Heeler";
    // The second team has no time, so both separator rows, "No Time" and "Disqualified", are
    // written before it and it lands in row 6 with rank 0.
    state.m_Results = {team, Entry("N/T", 0, "3", {Rider("Lee, Cy"), Rider("Ray, Ed")})};

    const QString file = dir.filePath("results.xlsx");
    {
        XlsxBook book(file);
        ResultsWriter writer(state, dir.path(), &fpPp);
        writer.SetWorkbook(&book);
        writer.ResTime(OutputMode::Excel);
        EXPECT_EQ(writer.ExcelRow, 7); // title, header, one team, two separators, one team
        ASSERT_TRUE(book.Close().Ok);
    }
    const auto sheet = ReadXlsx(file);
    EXPECT_EQ(sheet.At(1, 1), " Results 7-4-2024 ");
    // Six columns for the team are followed by a block of Name, Earnings and Position for each of
    // the two contestants: 6 + 2 x 3 = 12, and column 13 is blank.
    EXPECT_EQ(RowTexts(sheet, 2, 13), (QStringList{"Rank", "Team #", "Final Time", "Earnings", "Time", "Status", "Name", "Earnings",
                                                   "Position", "Name", "Earnings", "Position", ""}));
    EXPECT_EQ(RowTexts(sheet, 3, 13), (QStringList{"1", "12", "20.2", "1234.5", "15.2", "ok", "Smith, Ann", "1234.5", "Header",
                                                   "Day, Di", "0", "Heeler", ""}));
    EXPECT_TRUE(sheet.IsNumber(3, 1));
    EXPECT_FALSE(sheet.IsNumber(3, 2)) << "team numbers are text";
    // The cell keeps the plain value, 20.2 or 1234.5, and the decimals and the dollar sign come
    // from its format alone. That is why the row above compares unformatted numbers.
    EXPECT_EQ(sheet.Cell(3, 3)->format, "0.000");
    EXPECT_EQ(sheet.Cell(3, 5)->format, "0.000");
    EXPECT_EQ(sheet.Cell(3, 4)->format, "$#,##0.00;($#,##0.00)");
    EXPECT_EQ(RowTexts(sheet, 4, 2), (QStringList{"No Time", ""}));
    EXPECT_EQ(RowTexts(sheet, 5, 2), (QStringList{"Disqualified", ""}));
    EXPECT_EQ(RowTexts(sheet, 6, 8), (QStringList{"0", "3", "0", "0", "0", "N/T", "Lee, Cy", "0"}));
    // The writer was given the points and payouts grid, but writing to Excel must leave it empty.
    EXPECT_EQ(fpPp.MaxRows(), 0);
}

// The same flags and entry go through all three writers, so the differences in the header come
// from the method called. The penned count is set each time but has a column on the pen sheet
// only.
TEST_F(ResultsPageTest, PenAndScoreSheetsHeadTheirResultColumns)
{
    const struct {
        const char* format;
        QStringList header;
    } cases[] = {
        {"PEN", {"Rank", "Team #", "# Penned", "Final Time", "Name", ""}},
        {"SCORE", {"Rank", "Team #", "Final Score", "Name", ""}},
        {"TIME", {"Rank", "Team #", "Final Time", "Time", "Name", ""}}, // the timer on time sheets alone
    };
    for (const auto& c : cases) {
        state.flags = ColumnFlags::FromSelected({"Rank", "Team #", "Timer Time"});
        ResultEntry e = Entry("OK", 45.5, "4", {Rider("Ames, Al")});
        e.NoPenned = 3;
        state.m_Results = {e};
        const QString file = dir.filePath(QString::fromLatin1(c.format) + ".xlsx");
        {
            XlsxBook book(file);
            ResultsWriter writer(state, dir.path());
            writer.SetWorkbook(&book);
            const QString format = QString::fromLatin1(c.format);
            if (format == "PEN") {
                writer.ResPen(OutputMode::Excel);
            } else if (format == "SCORE") {
                writer.ResScore(OutputMode::Excel);
            } else {
                writer.ResTime(OutputMode::Excel);
            }
            ASSERT_TRUE(book.Close().Ok);
        }
        const auto sheet = ReadXlsx(file);
        EXPECT_EQ(RowTexts(sheet, 2, c.header.size()), c.header) << c.format;
        if (QLatin1String(c.format) == QLatin1String("PEN")) {
            EXPECT_EQ(RowTexts(sheet, 3, 4), (QStringList{"1", "4", "3", "45.5"}));
        }
    }
}

// The contestant blocks follow from the entries' contestants, so with none the header ends after
// Final Time. The header is written directly, without the title row, which puts it in row 1 and
// leaves the counter at 2.
TEST_F(ResultsPageTest, SheetOfAnEventWithoutEntriesHasNoContestantBlock)
{
    ResultEntry none;
    none.Contestants.clear();
    state.m_Results = {none};
    const QString file = dir.filePath("empty.xlsx");
    {
        XlsxBook book(file);
        ResultsWriter writer(state, dir.path());
        writer.SetWorkbook(&book);
        writer.WriteResultsHeader(ResultColumns::FinalTime, OutputMode::Excel);
        EXPECT_EQ(writer.ExcelRow, 2);
        ASSERT_TRUE(book.Close().Ok);
    }
    EXPECT_EQ(RowTexts(ReadXlsx(file), 1, 4), (QStringList{"Rank", "Team #", "Final Time", ""}));
}

} // namespace
