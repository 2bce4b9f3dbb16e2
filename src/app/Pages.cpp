/*
 * Creates the menu's pages and holds the table that ties each button and key to a factory and the
 * open instance. The menu lays out its buttons from the rows, finds a row by key when one is
 * pressed, calls its create and keeps the result in reference. Three factories also give the new
 * page callbacks, through which it opens further windows.
 */
#include "app/Pages.h"

#include "association/frmAssoc.h"
#include "config/frmConfig.h"
#include "config/frmFacility.h"
#include "core/Shell.h"
#include "draw/frmDraw.h"
#include "entry/frmShowEntry.h"
#include "members/frmContestant.h"
#include "reports/frmReports.h"
#include "results/frmPenGo.h"
#include "results/frmResults.h"
#include "roping/frmReview.h"
#include "roping/frmRoundRobin.h"
#include "run/frmRunRace.h"
#include "setup/frmSetup.h"

namespace {
// The Show Entry screen with the roping windows it opens.
Page* NewShowEntry()
{
    auto* page = new frmShowEntry;
    auto& host = page->Logic().WindowHost();
    // The handlers hold the bare page pointer, so they must not be called once the page is gone.
    host.DrawPot = [page](frmShowEntryLogic::Host::DrawPotHandOff& handOff) { return frmReview::Run(page, handOff); };
    host.RoundRobin = [page](const frmShowEntryLogic::Host::RoundRobinHandOff& h) { frmRoundRobin::Run(page, h.ShowId, h.EventId); };
    return page;
}

// The draw and run screens open "Create Go's"; a go made there tells an open run screen.
void OpenPenGo(QWidget* page, qint64 raceId, const QString& name)
{
    // The run page is looked up when a go is made, not captured, since it may have been closed or
    // replaced by then. With none open the reference is null, the cast gives null and nothing is
    // marked.
    frmPenGo::SetGoCreated([] {
        const PageDef* run = FindPage(QStringLiteral("Run"));
        if (auto* open = run ? qobject_cast<frmRunRace*>(run->reference.data()) : nullptr) open->Logic().m_bGoCreated = true;
    });
    frmPenGo::Open(page, raceId, name);
}

Page* NewDraw()
{
    auto* page = new frmDraw;
    page->Logic().WindowHost().OpenPenGo = [page](qint64 raceId, const QString& name) { OpenPenGo(page, raceId, name); };
    return page;
}

Page* NewRunRace()
{
    auto* page = new frmRunRace;
    page->Logic().WindowHost().OpenPenGo = [page](qint64 raceId, const QString& name) { OpenPenGo(page, raceId, name); };
    return page;
}
} // namespace

// Built on the first call; callers share the same rows and may write reference. The tops include
// the gaps: Setup ends at 630 + 630 = 1260 and Entry starts at 1305, so 45 twips part them.
std::vector<PageDef>& PageTable()
{
    // clang-format off
    static std::vector<PageDef> table{
        {"cmdSetup",      "Setup",       "Setup",       "frmSetup",      "Show Setup",           630,  [] { return new frmSetup; }, {}},
        {"cmdRaceEntry",  "Entry",       "Entry",       "frmShowEntry",  "Show Entry",           1305, NewShowEntry, {}},
        {"cmdDraw",       "Draw",        "Draw",        "frmDraw",       "Edit/View Draw(s)",    1965, NewDraw, {}},
        {"cmdRace",       "Run",         "Run",         "frmRunRace",    "Run Event",            2645, NewRunRace, {}},
        {"cmdResults",    "Results",     "Results",     "frmResults",    "Results",              3315, [] { return new frmResults; }, {}},
        {"cmdReports",    "Reports",     "Reports",     "frmReports",    "Reports",              4395, [] { return new frmReports; }, {}},
        {"cmdContestant", "Members",     "Members",     "frmContestant", "View/Change Members",  5070, [] { return new frmContestant; }, {}},
        {"cmdFacility",   "Facility",    "Facility",    "frmFacility",   "Operations",           5730, [] { return new frmFacility; }, {}},
        {"cmdConfig",     "Config",      "Config",      "frmConfig",     "System Configuration", 6405, [] { return new frmConfig; }, {}},
        {"cmdAssoc",      "Association", "Association", "frmAssoc",      "Manage Association",   7710, [] { return new frmAssoc; }, {}},
    };
    // clang-format on
    return table;
}

// The pointer leads into the static table, so it holds only while no row is added or removed. A
// key without a row, such as the cleared one the menu starts with, gives null.
PageDef* FindPage(const QString& key)
{
    for (PageDef& p : PageTable())
        if (p.key == key) return &p;
    return nullptr;
}
