#pragma once
// A disclosure report made by its facade and shown in the report viewer, as the Reports window
// shows it: the measured step of the printed-report benchmarks, with the memory it took.
#include "ReportDocument.h"
#include "clsReport_IFace.h"
#include "frmViewer.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

// The process's resident memory from now on: the kernel's high-water mark is brought down to what
// the process holds now, so `peakMB` is the most held since, `grownMB` what that added.
class PeakMemory {
public:
    PeakMemory()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        base_ = status("VmRSS:");
    }
    double peakMB() const { return status("VmHWM:"); }
    double grownMB() const { return peakMB() - base_; }
    void count(benchmark::State& state) const
    {
        state.counters["peakMB"] = peakMB();
        state.counters["grownMB"] = grownMB();
    }

private:
    static double status(const char* key)
    {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
        return 0;
    }
    double base_ = 0;
};

// The viewer opened on a made report as its callers open it, and painted.
inline void ShowInTheViewer(frmViewer& viewer, ReportFacade& report)
{
    viewer.Load();
    viewer.setReportSource(&report);
    viewer.ShowReport(true);
    viewer.show();
    QApplication::processEvents();
}

// Each iteration makes a fresh facade's report and shows it; the pages of the last one shown.
template <class MakeFacade>
void MadeAndShownInTheViewer(benchmark::State& state, MakeFacade&& facade)
{
    int pages = 0;
    const PeakMemory memory;
    for (auto _ : state) {
        auto f = facade();
        if (!f->CreateReport().isEmpty() || !f->ReportObject()) {
            state.SkipWithError("the report was not made");
            return;
        }
        frmViewer viewer;
        ShowInTheViewer(viewer, *f);
        pages = qobject_cast<tw::report::ReportDocument*>(f->ReportObject())->pageCount();
        viewer.close();
    }
    state.counters["pages"] = pages;
    memory.count(state);
}
