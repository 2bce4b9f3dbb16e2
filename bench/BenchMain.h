#pragma once
// The main of a database benchmark: a scripted UI, a temporary folder for the show database, the
// registered benchmarks, and the connection closed before the application goes.
#include "core/Module1.h"
#include "platform/Ask.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace BenchMain {

inline int Run(int argc, char** argv, QTemporaryDir** folder)
{
    QCoreApplication app(argc, argv);
    Ask::SetScripted(true);
    QTemporaryDir dir;
    *folder = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Module1::DbConnection.reset();
    return 0;
}

} // namespace BenchMain
