// The pages a secretary opens all day, on a database of 50,000 members: the Show Entry page and the
// Draw page each opened as the menu opens them (built, loaded, shown and painted, in the process),
// beside opening the Setup page in the same run. The member list is built as at start-up, outside
// the timing; the last show (20 events of 250 entries) is preselected, as after a day's work.
// Targets: each page under 300 ms on a quiet machine; "ratio" is the page's time / the Setup page's.
#include "BenchMain.h"
#include "LargeShow.h"
#include "core/Lookups.h"
#include "core/MemberList.h"
#include "draw/frmDraw.h"
#include "entry/frmShowEntry.h"
#include "setup/frmSetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kMembers = 50000;

void OpenShow()
{
    if (!LargeShow::MakeOnce(g_dir->path(), {.members = kMembers, .events = 20, .entriesPerEvent = 250}, QStringLiteral("Pages.db")))
        return;
    Module1::ExecSql(QStringLiteral("update Members set City = 'Cody', State = 'WY', Notes = 'Heads left'"));
    Module1::MemberList = MemberListOps::Create();
    if (MemberListOps::Load(*Module1::MemberList, nullptr) != kMembers) qFatal("the member list does not hold the members");
    Module1::SetLastShow(1);
}

// Counts the paint events a page gets, so a run that paints nothing is caught.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// One opening: made, shown at the page area's size, its posted events and paint run.
double OpenMs(const std::function<Page*()>& make)
{
    QElapsedTimer t;
    t.start();
    Page* page = make();
    PaintCount count;
    page->installEventFilter(&count);
    page->resize(1280, 860);
    page->show();
    QCoreApplication::processEvents();
    const double ms = BenchMain::Ms(t);
    if (count.paints == 0) qFatal("the page was not painted");
    page->Form_Unload();
    delete page;
    QCoreApplication::processEvents();
    return ms;
}

Page* Setup() { return new frmSetup; }

// Each iteration opens the page, then the Setup page as the floor under the same load.
void OpenBesideSetup(benchmark::State& state, const std::function<Page*()>& make)
{
    OpenShow();
    OpenMs(make); // the first opening warms the caches, as the program's own first page does
    OpenMs(Setup);
    double pageMs = 0, floorMs = 0;
    for (auto _ : state) {
        const double ms = OpenMs(make);
        state.SetIterationTime(ms / 1000);
        pageMs += ms;
        state.PauseTiming();
        floorMs += OpenMs(Setup);
        state.ResumeTiming();
    }
    state.counters["members"] = kMembers;
    BenchMain::ReportRatio(state, "page", pageMs, floorMs);
}

void BM_OpenShowEntryPage(benchmark::State& state)
{
    OpenBesideSetup(state, [] { return new frmShowEntry; });
}
BENCHMARK(BM_OpenShowEntryPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenDrawPage(benchmark::State& state)
{
    OpenBesideSetup(state, [] { return new frmDraw; });
}
BENCHMARK(BM_OpenDrawPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
