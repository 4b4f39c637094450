#pragma once
// A disclosure report made by its facade and shown in the report viewer, as the Reports window
// shows it: the measured step of the printed-report benchmarks.
#include "ReportDocument.h"
#include "clsReport_IFace.h"
#include "frmViewer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Each iteration makes a fresh facade's report and shows it; the pages of the last one shown.
template <class MakeFacade>
void MadeAndShownInTheViewer(benchmark::State& state, MakeFacade&& facade)
{
    int pages = 0;
    for (auto _ : state) {
        auto f = facade();
        if (!f->CreateReport().isEmpty() || !f->ReportObject()) {
            state.SkipWithError("the report was not made");
            return;
        }
        frmViewer viewer;
        viewer.Load();
        viewer.setReportSource(f.get());
        viewer.ShowReport(true);
        viewer.show();
        QApplication::processEvents();
        pages = qobject_cast<tw::report::ReportDocument*>(f->ReportObject())->pageCount();
        viewer.close();
    }
    state.counters["pages"] = pages;
}
