#pragma once
// The main of a database benchmark: a scripted UI, a temporary folder for the show database, the
// registered benchmarks on the engine BenchDb names, and the connection closed before the application goes.
#include "BenchDb.h"
#include "core/Module1.h"
#include "platform/Ask.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <type_traits>

namespace BenchMain {

inline double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Ends an iteration's timed section: its time becomes the iteration's manual time, and is returned
// in milliseconds for the caller's total.
inline double Lap(benchmark::State& state, const QElapsedTimer& t)
{
    const double ms = Ms(t);
    state.SetIterationTime(ms / 1000);
    return ms;
}

// A floor read: the statement prepared with its values, every value of every row fetched.
inline double WalkMs(const QString& sql, const QVariantList& params = {})
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Module1::Db());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) qFatal("floor query failed: %s", qPrintable(sql));
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.value(i));
    return Ms(t);
}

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
