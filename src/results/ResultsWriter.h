#pragma once
// Writes one results page from a page state: the HTML page file with the points and payouts grid
// beside it, or the same table as rows of a worksheet. The four layouts place the records and write
// the frame, the header, the placed rows, the "No Time" group, the "Disqualified" group and the footer.
#include "platform/ActionResult.h"
#include "results/JudgeScores.h"
#include "results/ResultColumns.h"
#include "results/ResultsState.h"

#include <memory>
#include <optional>

class HtmlPage;
class XlsxBook;
namespace Grid {
class SpreadSheet;
}

enum class OutputMode { Html, Excel };
// The results window's rows, or the run results view's plainer ones with the result after "Team #".
enum class RowStyle { Window, View };

class ResultsWriter {
public:
    // HTML pages go into folder; fpPp, when given, is refilled by each HTML page.
    ResultsWriter(ResultsState& state, const QString& folder, Grid::SpreadSheet* fpPp = nullptr);
    ~ResultsWriter();

    void SetRowStyle(RowStyle style) { m_style = style; }

    // The split table of a division format ("4D": four divisions) from the event's divisions in
    // their order; every slot is emptied first, and rows past the table's twelve are not read.
    static void ReadSplits(ResultsState& state, qint64 showId, int eventId, const QString& format);
    // The layout of the format (EventFormat::ScoringOf), its splits already read; false when the
    // format has none, and nothing is written.
    bool WriteFormat(const QString& format, OutputMode mode);

    // The worksheet of the Excel export; rows from ExcelRow on.
    void SetWorkbook(XlsxBook* book) { m_book = book; }
    int ExcelRow = 1;

    void ResScore(OutputMode mode);
    void ResTime(OutputMode mode);
    void ResPen(OutputMode mode);
    void ResDivision(OutputMode mode);

    void OpenResultsOutput(OutputMode mode);
    void WriteResultsHeader(const QString& resultCaption, OutputMode mode);
    void WriteStatusGroup(const QString& caption, OutputMode mode, const QString& layout);
    void WriteDisqualified(OutputMode mode, const QString& layout);
    void WriteResultsFooter(OutputMode mode);

    // layout "Score" writes no timer cell; pen rows are WritePenRow's.
    void WriteEntryRow(int index, OutputMode mode, const QString& layout);
    void WritePenRow(int index, OutputMode mode);

    // The page file; and, after the footer, whether it was written (why not, when it was not).
    QString ResultsFile() const { return m_sResultsFile; }
    const ActionResult& PageWritten() const { return m_written; }

private:
    void Separator(const QString& htmlCaption, const QString& caption, OutputMode mode);
    void WriteRows(int index, OutputMode mode, const QString& layout);
    void HtmlRows(int index, bool payoutAfterFirst);
    void ExcelRowOf(int index);
    void Columns(const QString& resultCaption);
    void Line(const QString& fragment);
    const ResultEntry* Entry(int index) const;

    ResultsState& m_state;
    QString m_folder;
    Grid::SpreadSheet* m_fpPp;
    RowStyle m_style = RowStyle::Window;
    XlsxBook* m_book = nullptr;
    std::unique_ptr<HtmlPage> m_page;
    QString m_sResultsFile;
    ActionResult m_written = ActionResult::Declined();

    QString m_caption; // of the columns below
    std::optional<JudgeScores> m_judges;
    std::vector<ResultColumn> m_html;
    std::vector<ExcelColumn> m_excel;
    std::vector<ExcelBlockColumn> m_excelBlock;
};
