/*
 * Holds the run results view's values and turns the handed-over event into a results page.
 * HandOver must come before Form_Load, which works out the placement, fills the column lists, puts
 * up a blank page and calculates. Calculate loads and ranks the event, copies it into m_state,
 * sets the columns from the selected list and lets ResultsWriter write the file. Size and place
 * are kept in settings, in twips.
 */
#include "results/frmResultsViewLogic.h"

#include "core/Module1.h"
#include "core/Shell.h"
#include "model/EventFormat.h"
#include "platform/HtmlPage.h"
#include "platform/Settings.h"
#include "platform/Values.h"
#include "results/ResultEntryLoader.h"
#include "results/ResultsWriter.h"

#include <QDir>

// These texts are more than captions: Calculate passes the selected ones to
// ColumnFlags::FromSelected, so they must match what is recognised there.
const QStringList frmResultsViewLogic::kAvailableItems{
    QStringLiteral("Stock"),         QStringLiteral("Points"),     QStringLiteral("AllPoints"),   QStringLiteral("Penalty"),
    QStringLiteral("Handicap"),      QStringLiteral("Timer Time"), QStringLiteral("Earnings"),    QStringLiteral("Membership"),
    QStringLiteral("Position"),      QStringLiteral("Judges Scores"), QStringLiteral("Status"),  QStringLiteral("Ratings"),
    QStringLiteral("Team"),          QStringLiteral("Pick/Draw"),  QStringLiteral("On"),          QStringLiteral("Rot Points"),
    QStringLiteral("Rot Earnings"),  QStringLiteral("Perf Points"), QStringLiteral("Perf Earnings")};
// None of these is in kAvailableItems, so each column starts in exactly one of the two lists.
const QStringList frmResultsViewLogic::kSelectedItems{QStringLiteral("Rank"), QStringLiteral("Team #"), QStringLiteral("Draw"),
                                                      QStringLiteral("City"), QStringLiteral("State")};

namespace {

const QString kSection = QStringLiteral("FormSize");

int Stored(const char* key)
{
    return Values::ToInt(Settings::Get(kSection, QLatin1String(key)));
}

void Store(const char* key, int twips)
{
    Settings::Save(kSection, QLatin1String(key), QString::number(twips));
}

} // namespace

// An empty event is made at once so that m_oEvent() has something to refer to before the first
// Calculate.
frmResultsViewLogic::frmResultsViewLogic(Host host) : m_host(std::move(host)), m_event(std::make_unique<clsEvent>()) {}

frmResultsViewLogic::~frmResultsViewLogic() = default;

void frmResultsViewLogic::HandOver(const QString& showName, const QString& raceId, const QString& eventId, const QString& eventName)
{
    fields.lblShows = showName;
    fields.lblRaceId = raceId;
    fields.lblEventId = eventId;
    fields.lblEvent = eventName;
}

// Opening and placement -------------------------------------------------------------------------

ActionResult frmResultsViewLogic::Form_Load(const Frame& frame)
{
    // The stored place is used only where it clears the main window's strips. With a menu 1500
    // wide, a stored left of 900 becomes 1503, while 4000 stays.
    m_placed.left = std::max(Stored("RunViewL"), frame.menuWidth + 3);
    m_placed.top = std::max(Stored("RunViewT"), frame.headerHeight + 3);
    // Set before the view applies the size, so that the resize this causes is not stored as the
    // user's own.
    m_placing = true;
    m_placed.width = Stored("RunViewW");
    m_placed.height = Stored("RunViewH");
    // A stored size of 0 means there is none to use; width and height fall back separately.
    if (m_placed.width == 0) m_placed.width = DefaultWidth;
    if (m_placed.height == 0) m_placed.height = DefaultHeight;

    fields.lstShowItems.Clear();
    for (const QString& item : kAvailableItems) fields.lstShowItems.Add(item);
    fields.lstShowDisplay.Clear();
    for (const QString& item : kSelectedItems) fields.lstShowDisplay.Add(item);
    fields.chkUseOn = false;
    Shell::SetHeaderTitle(QStringLiteral("Results View"));

    // The blank page goes up first, so the browser has something to show if Calculate declines or
    // writes no page. A failure here does not stop the calculation but is the first to be
    // reported.
    const ActionResult blank = HtmlPage::WriteBlank(Module1::OutputPath);
    if (blank) {
        fields.WebBrowser1File = QDir(Module1::OutputPath).filePath(HtmlPage::BlankFileName);
        ++fields.WebBrowser1Version;
    }
    const ActionResult calculated = Calculate();
    return ActionResult::FirstFailure({blank, calculated});
}

void frmResultsViewLogic::Form_Resize(int widthTwips, int heightTwips)
{
    if (m_placing) return;
    Store("RunViewH", heightTwips);
    Store("RunViewW", widthTwips);
}

void frmResultsViewLogic::Form_Unload(int leftTwips, int topTwips)
{
    Store("RunViewL", leftTwips);
    Store("RunViewT", topTwips);
}

// Actions ---------------------------------------------------------------------------------------

ActionResult frmResultsViewLogic::cmdRecalc_Click()
{
    return Calculate();
}

ActionResult frmResultsViewLogic::Calculate()
{
    // A fresh event each time: a hand-over naming no event must not show the last one's page.
    m_event = std::make_unique<clsEvent>();
    clsEvent& ev = *m_event;
    ev.ShowId = Values::ToInt(fields.lblRaceId);
    ev.EventId = Values::ToInt(fields.lblEventId);
    // A missing show or event id declines here, after the old event was dropped but before m_state
    // or the page fields change.
    if (ev.ShowId <= 0 || ev.EventId <= 0) return ActionResult::Declined();
    ev.GetEvent();
    ev.LoadEntries(3);
    // A failure in ranking or loading does not stop the page from being written; it is kept and
    // returned at the end, ranking first.
    const ActionResult ranked = ev.CalcRanking(fields.chkUseOn);
    const ActionResult carried = ResultEntryLoader::LoadResultEntries(ev, m_state, {}, true); // the event's own load
    // The view's page has no averaged columns; its records keep no averaged totals.
    for (ResultEntry& r : m_state.m_Results) r.AllFinalTime = r.AllHandicap = 0;

    QStringList selected;
    for (const ListItem& item : fields.lstShowDisplay.items) selected << item.text;
    m_state.flags = ColumnFlags::FromSelected(selected);
    m_state.ShowName = fields.lblShows;
    m_state.NodeText = ev.EventName;
    m_state.NoOfJudges = ev.EventNoOfJudge;
    m_state.m_bNeedFastest = false;
    if (EventFormat::IsDivisions(ev.EventFormat)) ResultsWriter::ReadSplits(m_state, ev.ShowId, ev.EventId, ev.EventFormat);

    ResultsWriter writer(m_state, Module1::OutputPath);
    writer.SetRowStyle(RowStyle::View);
    ActionResult page = ActionResult::Done();
    // If WriteFormat returns false, page stays Done and the version is not raised, so the browser
    // keeps what it shows.
    if (writer.WriteFormat(ev.EventFormat, OutputMode::Html)) {
        page = writer.PageWritten();
        if (page) {
            fields.WebBrowser1File = writer.ResultsFile();
            ++fields.WebBrowser1Version;
        }
    }
    return ActionResult::FirstFailure({ranked, carried, page});
}

ActionResult frmResultsViewLogic::cmdPrint_Click()
{
    // The host may leave the callback empty, and calling an empty std::function would throw.
    return m_host.PrintPage ? m_host.PrintPage() : ActionResult::Declined();
}

void frmResultsViewLogic::cmdAddShowItems_Click()
{
    MoveHighlighted(fields.lstShowItems, fields.lstShowDisplay);
}

void frmResultsViewLogic::cmdRemoveShowDisplay_Click()
{
    MoveHighlighted(fields.lstShowDisplay, fields.lstShowItems);
}
