#pragma once
// The main of a benchmark that opens windows: an offscreen application, boxes answered by a
// script, the globals released at the end.
//
//     int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
#include "MessageService.h"
#include "modGlobal.h"

#include <QApplication>
#include <benchmark/benchmark.h>

inline int RunWindowBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tw::ui::setMessageService(std::make_unique<tw::ui::ScriptedMessageService>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    modGlobal::ReleaseGlobals();
    return 0;
}
