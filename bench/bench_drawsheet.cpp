// The draw sheet of an event of 5,000 two-contestant entries with a page-wide set of columns: Calc
// on the draw screen's "Draw Reports" tab, the sheet laid out, beside its floor in the same run: one
// read of the same rows plus the report layer laying out as many plain detail lines of as many
// boxes. Targets: under 1,500 ms, the "ratio" counter (Calc / floor) within 3.
#include "BenchMain.h"
#include "DrawScreen.h"
#include "core/Lookups.h"
#include "draw/DrawSheetColumns.h"
#include "draw/frmDrawLogic.h"
#include "draw/rptDraw.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
using namespace DrawScreen;

using BenchMain::Ms;

// Every column but the long texts (bio, sponsor) and the earlier gos' totals: a page-wide sheet.
void ChooseColumns(frmDrawLogic& logic)
{
    // The chooser as the screen opens it.
    logic.fields.lstSource.Clear();
    logic.fields.lstDisplay.Clear();
    for (const QString& item : DrawSheet::DefaultAvailable()) logic.fields.lstSource.Add(item);
    for (const QString& item : DrawSheet::DefaultSelected()) logic.fields.lstDisplay.Add(item);
    for (const QString& item : DrawSheet::DefaultAvailable()) {
        if (item == DrawSheet::PrevTimesItem || item.contains(QLatin1String("Bio")) || item.contains(QLatin1String("Sponsor"))) continue;
        logic.fields.lstSource.index = logic.fields.lstSource.FindText(item);
        logic.cmdAddDisplay_Click();
    }
}

// One read of the sheet's rows: each contestant of the event with the entry and the member.
int ReadRows()
{
    QSqlQuery q(Module1::Db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select d.EventDrawId, d.DrawNumber, d.EntryNumber, d.SectionId, d.SectionDraw, d.PerfDraw, d.FinalTime, "
                               "d.PenaltyTime, c.EntryOrder, c.MemberId, c.MemberRating, c.Description, c.StockId, c.BackNo, c.TeamId, "
                               "m.LastName, m.FirstName, m.City, m.State from EventDraw d join EventDrawContestants c "
                               "on c.RaceId = d.RaceId and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId "
                               "left join Members m on m.MemberId = c.MemberId where d.RaceId = 1 and d.EventId = 1 "
                               "order by d.DrawNumber, d.EventDrawId, c.EntryOrder")))
        qFatal("floor read failed");
    int rows = 0;
    while (q.next()) {
        for (int i = 0; i < 19; ++i) benchmark::DoNotOptimize(q.value(i));
        ++rows;
    }
    return rows;
}

// As many plain detail lines of as many boxes, laid out into pages.
void LayOutPlain(int lines, int boxes)
{
    Report::BandedReport rpt;
    rpt.build = [boxes](Report::Layout& l) {
        l.marginLeft = l.marginRight = l.marginTop = l.marginBottom = 700;
        l.printWidth = 14400;
        l.AddSection(Report::BandKind::PageHeader, "PageHeader", 1530);
        Report::Section& detail = l.AddSection(Report::BandKind::Detail, "Detail", 360);
        for (int b = 0; b < boxes; ++b) {
            const QString name = QStringLiteral("f%1").arg(b);
            detail.AddTextBox(name, name, 1 + b * (14400 / boxes), 50, 14400 / boxes - 100, 270);
            l.AddField(name);
        }
        l.AddSection(Report::BandKind::PageFooter, "PageFooter", 630);
    };
    int next = 0;
    rpt.fetch = [&](Report::Layout& l) {
        if (next == lines) return false;
        for (int b = 0; b < boxes; ++b) l.SetField(QStringLiteral("f%1").arg(b), QStringLiteral("Text %1").arg(next % 97));
        ++next;
        return true;
    };
    benchmark::DoNotOptimize(rpt.Run().pages.size());
}

void BM_DrawSheetOf5000Entries(benchmark::State& state)
{
    OpenShow(g_dir->path(), QStringLiteral("DrawSheet.db"));
    Module1::SetLastShow(1);
    Screen s;
    LoadIntoScreen(s);
    ChooseColumns(s.logic);
    double calcMs = 0, floorMs = 0;
    int lines = 0, boxes = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const ActionResult done = s.logic.cmdDrawCalc_Click();
        calcMs += BenchMain::Lap(state, t);
        if (!done || !s.logic.DrawReport()) qFatal("Calc made no sheet: %s", qPrintable(done.Message));
        lines = static_cast<int>(s.logic.DrawReport()->FillLines().size());
        boxes = static_cast<int>(s.logic.DrawReport()->Fields().size());

        t.start();
        if (ReadRows() == 0) qFatal("no rows read");
        LayOutPlain(lines, boxes);
        floorMs += Ms(t);
    }
    state.counters["lines"] = lines;
    state.counters["boxes"] = boxes;
    BenchMain::ReportRatio(state, "calc", calcMs, floorMs);
}
BENCHMARK(BM_DrawSheetOf5000Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
