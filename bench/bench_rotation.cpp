// The rotation dialog's Set Rotations and Separate on a large group: 5,000 two-slot entries drawn
// from 2,000 members. Target: under 200 ms each, whatever the rotation size and separation.
#include "draw/rules/RotationDraw.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

RotRecords LargeGroup()
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> member(1, 2000);
    RotRecords draw(5000);
    for (size_t i = 0; i < draw.size(); ++i) {
        draw[i].EventDrawId = static_cast<int>(i) + 1;
        draw[i].DrawNumber = static_cast<int>(i) + 1;
        for (int slot = 0; slot < 2; ++slot) {
            const int id = member(random);
            draw[i].Contestants.push_back({id, QStringLiteral("Rider%1, Ann").arg(id), {}, 0, 0, {}, 0.0, {}, false});
        }
    }
    return draw;
}

void SetRotations(benchmark::State& state)
{
    RotRecords original = LargeGroup();
    for (auto _ : state) benchmark::DoNotOptimize(RotationDraw::SetRotations(original));
}
BENCHMARK(SetRotations)->Unit(benchmark::kMillisecond);

// Separate on the grouped order, the hardest input: every member's runs stand together.
void Separate(benchmark::State& state)
{
    RotRecords original = LargeGroup();
    const RotRecords grouped = RotationDraw::SetRotations(original);
    for (auto _ : state) {
        state.PauseTiming();
        RotRecords draw = grouped;
        state.ResumeTiming();
        RotationDraw::Separate(draw, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), SeparatePosition::None);
        benchmark::DoNotOptimize(draw.data());
    }
}
BENCHMARK(Separate)->Args({5000, 2})->Args({5000, 10})->Args({100, 10})->Args({20, 5})->Args({5000, 50})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
