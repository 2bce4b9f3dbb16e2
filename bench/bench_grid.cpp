// The grid layer on a large sheet: one event's All sheet of 5,000 rows by 26 columns.
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadSheet.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace Grid;

namespace {

constexpr int kRows = 5000, kCols = 26;

// Texts, alternating entry shading, red late entries and the row tags, as the entry sheets write them.
void Fill(SpreadSheet& s)
{
    s.SetMaxCols(kCols);
    s.SetMaxRows(kRows);
    const QString names[] = {QStringLiteral("Smith, Ann"), QStringLiteral("Jones, Bob"), QStringLiteral("Lee, Cy")};
    for (int r = 1; r <= kRows; ++r) {
        const int entry = (r - 1) / 2;
        for (int c = 1; c <= kCols; ++c) s.SetText(c, r, c == 3 ? names[r % 3] : QString::number(r * 31 % 977 + c));
        s.SetTag(1, r, 1000 + entry);
        s.SetTag(2, r, 1);
        s.SetTag(3, r, entry * 2 + 1);
        s.SetTag(4, r, entry);
        s.SetTag(5, r, (r - 1) % 2);
        if (entry % 2 == 1) s.SetBackColor(Block{1, r, kCols, r}, 0xC0FFFF);
        if (entry % 7 == 0) s.SetForeColor(Block{1, r, kCols, r}, 255);
    }
}

void BM_FillSheet(benchmark::State& state)
{
    for (auto _ : state) {
        SpreadSheet s(QStringLiteral("All"), kCols, 0);
        Fill(s);
        benchmark::DoNotOptimize(s.TagValue(1, kRows));
    }
}
BENCHMARK(BM_FillSheet)->Unit(benchmark::kMillisecond);

// The same fill on a grid on screen with repainting switched off, and switched on again at the end.
void BM_FillShownGrid(benchmark::State& state)
{
    for (auto _ : state) {
        Spread grid(nullptr, kCols, 0);
        grid.SetReDraw(false);
        Fill(grid.Sheet());
        grid.SetReDraw(true);
        benchmark::DoNotOptimize(grid.View());
    }
}
BENCHMARK(BM_FillShownGrid)->Unit(benchmark::kMillisecond);

void BM_SortTwoKeys(benchmark::State& state)
{
    SpreadSheet s(QStringLiteral("All"), kCols, 0);
    Fill(s);
    bool up = true;
    for (auto _ : state) {
        s.Sort(1, kRows, {{3, up}, {6, up}});
        up = !up;
    }
}
BENCHMARK(BM_SortTwoKeys)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
