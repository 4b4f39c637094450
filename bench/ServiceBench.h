#pragma once
// The main of a benchmark without windows: a core application, boxes answered by a script, the
// globals released at the end.
//
//     int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
#include "MessageService.h"
#include "modGlobal.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

inline int RunServiceBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tw::ui::setMessageService(std::make_unique<tw::ui::ScriptedMessageService>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    modGlobal::ReleaseGlobals();
    return 0;
}
