#pragma once
// The main of a database benchmark: a scripted UI, a temporary folder for the show database, the
// registered benchmarks on the engine BenchDb names, and the connection closed before the application goes.
#include "BenchDb.h"
#include "core/Module1.h"
#include "platform/Ask.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <type_traits>

namespace BenchMain {

// An action's time per iteration beside the floor it is measured against, as "<what>_ms",
// "floor_ms" and their ratio.
inline void ReportRatio(benchmark::State& state, const char* what, double actionMs, double floorMs)
{
    const double n = static_cast<double>(state.iterations());
    state.counters[std::string(what) + "_ms"] = actionMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["ratio"] = actionMs / floorMs;
}

// Benchmarks of screens run under QGuiApplication or QApplication (offscreen): sheets measure their
// texts with the grid font.
template <typename App = QCoreApplication> int Run(int argc, char** argv, QTemporaryDir** folder)
{
    if constexpr (!std::is_same_v<App, QCoreApplication>)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    Ask::SetScripted(true);
    QTemporaryDir dir;
    *folder = &dir;
    benchmark::AddCustomContext("engine", BenchDb::EngineName());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Module1::DbConnection.reset();
    BenchDb::DropAll();
    return 0;
}

} // namespace BenchMain
