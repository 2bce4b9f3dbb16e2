#pragma once
// The main of a database benchmark: a scripted UI, a temporary folder for the show database, the
// registered benchmarks on the engine BenchDb names, and the connection closed before the application goes.
#include "BenchDb.h"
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
    benchmark::AddCustomContext("engine", BenchDb::EngineName());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Module1::DbConnection.reset();
    BenchDb::DropAll();
    return 0;
}

} // namespace BenchMain
