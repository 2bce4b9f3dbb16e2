// The draw screen's printouts on a large show: the slips of an event of 5,000 two-contestant entries
// (55,000 rows) beside filling the same cells into a sheet, and the run order of the same event laid
// out as pages. Targets: slips under 1 s with the "ratio" counter (build / fill) within 3; the run
// order under 300 ms.
#include "BenchMain.h"
#include "LargeShow.h"
#include "draw/DrawPrintouts.h"
#include "draw/SlipSheets.h"
#include "model/clsEvent.h"
#include "platform/grid/SpreadSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;

clsEvent& LoadedEvent()
{
    static std::unique_ptr<clsEvent> event;
    if (event) return *event;
    LargeShow::Shape shape;
    shape.members = 10000;
    shape.events = 1;
    if (!LargeShow::Make(g_dir->path(), shape, QStringLiteral("DrawPrints.db"))) qFatal("could not create the show database");
    event = std::make_unique<clsEvent>();
    event->ShowId = 1;
    event->EventId = 1;
    event->GetEvent();
    event->LoadEntries(1);
    if (event->EntryCnt < 4999) qFatal("the event holds too few entries");
    return *event;
}

using BenchMain::Ms;

// The same cells, sizes, fonts and spans written from a built sheet into a fresh one.
void Fill(const Grid::SpreadSheet& from, Grid::SpreadSheet& to)
{
    to.SetMaxCols(from.MaxCols());
    to.SetMaxRows(from.MaxRows());
    for (int c = 1; c <= from.MaxCols(); ++c) to.SetColWidth(c, from.ColWidth(c));
    for (int r = 1; r <= from.MaxRows(); ++r) {
        to.SetRowHeight(r, from.RowHeight(r));
        for (int c = 1; c <= from.MaxCols(); ++c) {
            const QString text = from.Text(c, r);
            if (text.isEmpty()) continue;
            to.SetText(c, r, text);
            to.SetFontSize(Grid::Block::Cell(c, r), from.FontSize(c, r));
        }
    }
    for (const Grid::Span& s : from.Spans()) to.AddCellSpan(s.col, s.row, s.cols, s.rows);
}

void BM_SlipsOfALargeEvent(benchmark::State& state)
{
    clsEvent& event = LoadedEvent();
    double buildMs = 0, fillMs = 0;
    for (auto _ : state) {
        Grid::SpreadSheet sheet;
        QElapsedTimer t;
        t.start();
        SlipSheets::BuildSlips(event, sheet);
        buildMs += BenchMain::Lap(state, t);
        if (sheet.MaxRows() != (event.EntryCnt + 1) * SlipSheets::SlipRows) qFatal("the slips are not built");
        Grid::SpreadSheet floor;
        t.restart();
        Fill(sheet, floor);
        fillMs += Ms(t);
    }
    BenchMain::ReportRatio(state, "build", buildMs, fillMs);
}
BENCHMARK(BM_SlipsOfALargeEvent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RunOrderOfALargeEvent(benchmark::State& state)
{
    clsEvent& event = LoadedEvent();
    for (auto _ : state) {
        const Report::Document doc = DrawPrintouts::RunOrderSheet(event, QStringLiteral("Large"), QDateTime::currentDateTime());
        if (doc.Pages() != (event.EntryCnt + 10) / 10) qFatal("the run order lost pages");
    }
}
BENCHMARK(BM_RunOrderOfALargeEvent)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
