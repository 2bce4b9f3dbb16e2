/*
 * Writes a results page as an HTML file, with an optional payout grid filled alongside, or as rows
 * of a worksheet. WriteFormat picks one of four layouts, and each runs the same course: open the
 * output, write the header, the placed rows, the two leftover groups and the footer. Placing
 * supplies record indexes, and the row writers turn each into cells through column lists cached in
 * the writer. Opening must come first, because it drops the lists and scores of the previous
 * output. In Excel mode ExcelRow is the shared cursor, moved on after each row.
 */
#include "results/ResultsWriter.h"

#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "model/DivisionSplits.h"
#include "platform/Clock.h"
#include "platform/Html.h"
#include "platform/HtmlPage.h"
#include "platform/Settings.h"
#include "platform/Values.h"
#include "platform/XlsxBook.h"
#include "results/PayoutGrid.h"
#include "results/Placing.h"
#include "results/ResultsViewColumns.h"

namespace {
// An empty layout text stands for time rows.
const QString ScoreLayout = QStringLiteral("Score");
const QString PenLayout = QStringLiteral("Pen");

// The member function of the same name reaches this one as ::Separator. The text goes in
// unescaped, so callers pass fixed words or a division number.
QString Separator(const QString& inner)
{
    return QStringLiteral("<tr style=text-align:center;><td colspan=9;><font style=color:red>") + inner
        + QStringLiteral("</font></td></tr> ");
}

QString TitleLine(const QString& title)
{
    return QStringLiteral("<table WIDTH=100%><tr><td><div style=\"text-align:center;color:red;font-size=24\">")
        + Html::Escaped(title) + QStringLiteral("</div></td></tr></table>");
}
} // namespace

ResultsWriter::ResultsWriter(ResultsState& state, const QString& folder, Grid::SpreadSheet* fpPp)
    : m_state(state), m_folder(folder), m_fpPp(fpPp)
{
}

// Defined here because the header only declares HtmlPage, and unique_ptr needs the full type to
// delete it.
ResultsWriter::~ResultsWriter() = default;

const ResultEntry* ResultsWriter::Entry(int index) const
{
    return index >= 0 && index < static_cast<int>(m_state.m_Results.size()) ? &m_state.m_Results[index] : nullptr;
}

void ResultsWriter::Line(const QString& fragment)
{
    // Without an open page the text is dropped, as in Excel mode or after the footer has closed
    // the file.
    if (m_page) m_page->Line(fragment);
}

void ResultsWriter::Columns(const QString& resultCaption)
{
    // Scores are read once per output, for the show and event of the first record, so all records
    // are taken to belong to that one event.
    if (!m_judges && ResultColumns::JudgeCount(m_state) > 0 && !m_state.m_Results.empty())
        m_judges = JudgeScores::Read(m_state.m_Results.front().ShowId, m_state.m_Results.front().EventId);
    // With no judges or no records an empty set stands in, since the column builders need an
    // object to refer to.
    if (!m_judges) m_judges.emplace();
    // Rows call this each time, so the lists are rebuilt only for a new caption or after opening
    // an output. A row style set in between has no effect until then.
    if (m_caption == resultCaption && !m_html.empty()) return;
    m_caption = resultCaption;
    m_html = m_style == RowStyle::View ? ResultColumns::ViewHtml(m_state, resultCaption, *m_judges)
                                       : ResultColumns::Html(m_state, resultCaption, *m_judges);
    m_excel = ResultColumns::ExcelEntry(m_state, resultCaption, *m_judges);
    m_excelBlock = ResultColumns::ExcelContestant(m_state);
}

// Layouts ---------------------------------------------------------------------------------------

void ResultsWriter::ReadSplits(ResultsState& state, qint64 showId, int eventId, const QString& format)
{
    // Each calculation starts from an empty table, so one event's splits never reach another's.
    state.m_Splits.fill(0.0);
    state.m_iDivisions = EventFormat::DivisionsOf(format);
    // Slot 0 stays 0 and division k goes to slot k: splits 0, 0.5 and 1 fill slots 1 to 3, and
    // slots 4 to 12 keep 0.
    size_t k = 1;
    for (const double split : ReadDivisionSplits(showId, eventId))
        if (k < state.m_Splits.size()) state.m_Splits[k++] = split;
}

bool ResultsWriter::WriteFormat(const QString& format, OutputMode mode)
{
    switch (EventFormat::ScoringOf(format)) {
    case EventFormat::Scoring::Score: ResScore(mode); break;
    case EventFormat::Scoring::Time: ResTime(mode); break;
    case EventFormat::Scoring::Pen: ResPen(mode); break;
    case EventFormat::Scoring::Divisions:
        // Set before the layout runs, because ResDivision passes the whole state to
        // PlaceDivisions. Whoever calls ResDivision directly has to see to this switch and the
        // splits.
        m_state.m_bNeedFastest = true;
        ResDivision(mode);
        break;
    case EventFormat::Scoring::None: return false;
    }
    return true;
}

void ResultsWriter::ResScore(OutputMode mode)
{
    OpenResultsOutput(mode);
    WriteResultsHeader(ResultColumns::Score, mode);
    // PlaceRuns returns indexes into m_Results in the order the rows are to be written; the groups
    // after it pick their records by walking m_Results itself.
    for (int i : Placing::PlaceRuns(m_state.m_Results, false)) WriteEntryRow(i, mode, ScoreLayout);
    WriteStatusGroup(QStringLiteral("No Time"), mode, ScoreLayout);
    WriteDisqualified(mode, ScoreLayout);
    WriteResultsFooter(mode);
}

void ResultsWriter::ResTime(OutputMode mode)
{
    OpenResultsOutput(mode);
    WriteResultsHeader(ResultColumns::FinalTime, mode);
    for (int i : Placing::PlaceRuns(m_state.m_Results, false)) WriteEntryRow(i, mode, QString());
    WriteStatusGroup(QStringLiteral("No Time"), mode, QString());
    WriteDisqualified(mode, QString());
    WriteResultsFooter(mode);
}

void ResultsWriter::ResPen(OutputMode mode)
{
    OpenResultsOutput(mode);
    WriteResultsHeader(ResultColumns::Penned, mode);
    // Pen is the one layout that passes true to PlaceRuns, and its rows go through WritePenRow,
    // which selects the pen columns.
    for (int i : Placing::PlaceRuns(m_state.m_Results, true)) WritePenRow(i, mode);
    WriteStatusGroup(QStringLiteral("No Time"), mode, PenLayout);
    WriteDisqualified(mode, PenLayout);
    WriteResultsFooter(mode);
}

void ResultsWriter::ResDivision(OutputMode mode)
{
    OpenResultsOutput(mode);
    WriteResultsHeader(ResultColumns::FinalTime, mode);
    for (const auto& line : Placing::PlaceDivisions(m_state)) {
        // A negative index marks a division heading instead of a record. Division 2 is headed " 2D
        // " on the page and "2D" in the grid or the sheet.
        if (line.index < 0) {
            const QString d = QString::number(line.division);
            Separator(QStringLiteral(" ") + d + QStringLiteral("D "), d + QStringLiteral("D"), mode);
        } else {
            WriteEntryRow(line.index, mode, QString());
        }
    }
    // Only the heading differs from the other layouts; the records are chosen by the same NoTime
    // group.
    WriteStatusGroup(QStringLiteral("Final Time = 0"), mode, QString());
    WriteDisqualified(mode, QString());
    WriteResultsFooter(mode);
}

// Frame -----------------------------------------------------------------------------------------

void ResultsWriter::OpenResultsOutput(OutputMode mode)
{
    // The column functions refer to the scores inside m_judges, so both are dropped together;
    // clearing m_html makes Columns build everything anew.
    m_judges.reset();
    m_html.clear();
    if (mode == OutputMode::Html) {
        if (m_fpPp) PayoutGrid::Empty(*m_fpPp);
        m_page = std::make_unique<HtmlPage>(m_folder, HtmlPage::ResultsFileName());
        // The path is kept apart because the footer destroys the page object, while ResultsFile is
        // still asked for afterwards.
        m_sResultsFile = m_page->Path();
        // Until the footer has closed this page, PageWritten must not report the success of an
        // earlier one.
        m_written = ActionResult::Declined();
    } else if (m_book) {
        m_book->SetText(ExcelRow, 1, QStringLiteral(" Results ") + Values::FileDate(Clock::Now().date()) + QStringLiteral(" "));
        ++ExcelRow;
    }
}

void ResultsWriter::WriteResultsHeader(const QString& resultCaption, OutputMode mode)
{
    Columns(resultCaption);
    if (mode == OutputMode::Excel) {
        if (!m_book) return;
        int col = 1;
        for (const auto& c : m_excel) m_book->SetText(ExcelRow, col++, c.caption);
        // Contestants stand side by side in the sheet, so their captions repeat once per
        // contestant of the first record. With 5 entry columns, 3 contestant columns and 2
        // contestants the header fills columns 1 to 11.
        const int blocks = m_state.m_Results.empty() ? 0 : static_cast<int>(m_state.m_Results.front().Contestants.size());
        for (int k = 0; k < blocks; ++k)
            for (const auto& c : m_excelBlock) m_book->SetText(ExcelRow, col++, c.caption);
        ++ExcelRow;
        return;
    }
    Line(QStringLiteral("<html><head></head><body STYLE=\"background-color:lightgoldenrodyellow\">"));
    Line(QStringLiteral("<table WIDTH=100% border=0><tr><td><div style=\"text-align:center;color:red;font-size=24\">")
         + Html::Escaped(m_state.ShowName) + QStringLiteral("</div></td></tr></table>"));
    // A custom title replaces the node's titles; one made only of blanks counts as none.
    const QString custom = m_state.CustomTitle.trimmed();
    if (custom.isEmpty()) {
        const QStringList key = m_state.NodeKey.split(QStringLiteral("*-"));
        // A go's text does not name its event, so the event's name is taken from the fourth key
        // part: "G*-1*-9*-Barrels" puts Barrels above the node's text.
        if (key.value(0) == QLatin1String("G")) Line(TitleLine(key.value(3)));
        Line(TitleLine(m_state.NodeText));
    } else {
        Line(TitleLine(custom));
    }
    Line(QStringLiteral("<table BORDER=1 WIDTH=100%>"));
    Line(QStringLiteral("<tr>"));
    for (const auto& c : m_html)
        Line(QStringLiteral("<td style=text-align:center><font style=color:blue>") + c.caption + QStringLiteral("</font></td>"));
    Line(QStringLiteral("</tr>"));
}

void ResultsWriter::Separator(const QString& htmlCaption, const QString& caption, OutputMode mode)
{
    if (mode == OutputMode::Html) {
        Line(::Separator(htmlCaption));
        // The grid gets the same headings as the page, so its payout rows stay grouped alike.
        if (m_fpPp) PayoutGrid::AddCaptionRow(*m_fpPp, caption);
    } else if (m_book) {
        m_book->SetText(ExcelRow, 1, caption);
        ++ExcelRow;
    }
}

void ResultsWriter::WriteStatusGroup(const QString& caption, OutputMode mode, const QString& layout)
{
    // The heading is written even when no record falls in the group. Its rows follow in the order
    // of m_Results.
    Separator(caption, caption, mode);
    for (int i = 0; i < static_cast<int>(m_state.m_Results.size()); ++i)
        if (Placing::GroupOf(m_state.m_Results[i], false) == Placing::Group::NoTime) WriteRows(i, mode, layout);
}

void ResultsWriter::WriteDisqualified(OutputMode mode, const QString& layout)
{
    const QString caption = QStringLiteral("Disqualified");
    Separator(caption, caption, mode);
    for (int i = 0; i < static_cast<int>(m_state.m_Results.size()); ++i)
        if (Placing::GroupOf(m_state.m_Results[i], false) == Placing::Group::Disqualified) WriteRows(i, mode, layout);
}

void ResultsWriter::WriteResultsFooter(OutputMode mode)
{
    if (mode != OutputMode::Html || !m_page) return;
    Line(QStringLiteral("<table WIDTH=100%><tr><td><div style=\"text-align:center;color:red;font-size=10\">")
         + Html::Escaped(Settings::Get(QStringLiteral("Results"), QStringLiteral("Footer")))
         + QStringLiteral("</div></td></tr></table>"));
    Line(QStringLiteral("</table></body>"));
    // Close tells whether the file was written, so its result is stored before the page goes.
    // After that, further lines are dropped until an output is opened again.
    m_written = m_page->Close();
    m_page.reset();
}

// Rows ------------------------------------------------------------------------------------------

void ResultsWriter::WriteRows(int index, OutputMode mode, const QString& layout)
{
    if (layout == PenLayout)
        WritePenRow(index, mode);
    else
        WriteEntryRow(index, mode, layout);
}

void ResultsWriter::WriteEntryRow(int index, OutputMode mode, const QString& layout)
{
    // An index outside the records writes nothing. HtmlRows and ExcelRowOf rely on this check, as
    // they use the entry without testing it.
    if (!Entry(index)) return;
    // Normally the header has built these columns already and this returns at once; it lets a row
    // be written on its own.
    Columns(layout == ScoreLayout ? ResultColumns::Score : ResultColumns::FinalTime);
    if (mode == OutputMode::Html)
        HtmlRows(index, false);
    else
        ExcelRowOf(index);
}

void ResultsWriter::WritePenRow(int index, OutputMode mode)
{
    if (!Entry(index)) return;
    Columns(ResultColumns::Penned);
    if (mode == OutputMode::Html)
        HtmlRows(index, true);
    else
        ExcelRowOf(index);
}

void ResultsWriter::HtmlRows(int index, bool payoutAfterFirst)
{
    const ResultEntry& e = *Entry(index);
    Line(QStringLiteral("<tr>"));
    for (const auto& c : m_html) Line(c.first(e));
    Line(QStringLiteral("</tr>"));
    // Pen rows hand the entry over after its first row, the others after its last: same grid.
    if (payoutAfterFirst && m_fpPp) PayoutGrid::AddPayoutRows(*m_fpPp, m_state, index);
    // The first contestant is part of the row above, so this starts at 1: a team of three takes
    // three table rows, and an entry with one contestant or none takes one.
    for (int k = 1; k < static_cast<int>(e.Contestants.size()); ++k) {
        Line(QStringLiteral("<tr> "));
        for (const auto& c : m_html) Line(c.further(e, e.Contestants[k]));
        Line(QStringLiteral("</tr>"));
    }
    if (!payoutAfterFirst && m_fpPp) PayoutGrid::AddPayoutRows(*m_fpPp, m_state, index);
}

void ResultsWriter::ExcelRowOf(int index)
{
    if (!m_book) return;
    const ResultEntry& e = *Entry(index);
    int col = 1;
    // An entry takes a single sheet row: its own cells first, then one block per slot. This must
    // keep the column order of WriteResultsHeader, or values land under the wrong captions.
    for (const auto& c : m_excel) c.write(*m_book, ExcelRow, col++, e);
    for (int k = 0; k < e.SlotCount(); ++k)
        for (const auto& c : m_excelBlock) c.write(*m_book, ExcelRow, col++, e.Contestant(k));
    ++ExcelRow;
}
