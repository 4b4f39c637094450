#pragma once
// A disclosure report made by the facade and shown in the viewer, as the Reports window's View
// does, once an iteration; the report's pages as the "pages" counter.
#include "ReportDocument.h"
#include "clsReport_IFace.h"
#include "frmViewer.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

inline void MadeAndShownInTheViewer(benchmark::State& state, const std::function<std::unique_ptr<clsReport_IFace>()>& facade)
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
