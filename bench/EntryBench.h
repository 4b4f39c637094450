#pragma once
// The entry window benchmarks' two measures: opening a stored row as its list opens it (Mode 2),
// and opening it, moving its date to another report's week and saving it with its report flags.
#include "WindowRegistry.h"
#include "modGlobal.h"

#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

// Window W on stored row `id` (its id property named idProperty) of committee 1.
template <class W>
std::unique_ptr<W> OpenEntry(const char* idProperty, long id)
{
    auto w = std::make_unique<W>();
    tw::WindowRegistry::setProperties(*w, {{QString::fromLatin1(idProperty), qlonglong(id)}, {"Mode", 2}, {"CommitteeID", qlonglong(1)}});
    w->Load();
    return w;
}

template <class W>
void BenchOpenEntry(benchmark::State& state, const char* idProperty, long id)
{
    for (auto _ : state) {
        auto w = OpenEntry<W>(idProperty, id);
        benchmark::DoNotOptimize(w.get());
        w->Unload();
    }
}

// Each save moves the date between 03/10/2010 and 04/20/2010, so both the old and the new week's
// reports are marked; afterwards exactly those two are.
template <class W>
void BenchSaveEntryMovingItsDate(benchmark::State& state, const char* idProperty, long id)
{
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        modGlobal::Query(QStringLiteral("UPDATE comm_report_new SET has_updated_info = 0 WHERE has_updated_info <> 0"));
        state.ResumeTiming();
        auto w = OpenEntry<W>(idProperty, id);
        w->template findChild<QLineEdit*>(QStringLiteral("txtDate"))
            ->setText(i++ % 2 ? QStringLiteral("03/10/2010") : QStringLiteral("04/20/2010"));
        w->template findChild<QPushButton*>(QStringLiteral("cmdAddClose"))->click();
        if (w->IsLoaded())
            state.SkipWithError("the row was not saved");
    }
    if (modGlobal::Query(QStringLiteral("SELECT count(*) FROM comm_report_new WHERE has_updated_info <> 0"))->field(0).toLong() != 2)
        state.SkipWithError("the reports of both dates were not marked");
}
