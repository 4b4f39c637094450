#pragma once
// A disclosure report made by its facade and shown in the report viewer, as the Reports window
// shows it: the measured step of the printed-report benchmarks, with the memory it took.
#include "ReportDocument.h"
#include "clsReport_IFace.h"
#include "frmViewer.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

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

// A disclosure report's facade as the Reports window sets it up over the data file: the
// committee's name and ID (0: none given), the report's first day ("": none given), the folder of
// its forms, its form version and type, and the report.
struct DisclosureReport {
    QString orgName;
    long orgID = 0;
    QString startDate;
    QString reportsPath;
    long reportType = 0;
    long formType = 0;
    long reportID = 0;
};

// A facade for one disclosure report whose CreateReport() makes it from its header, as the
// Reports window has the report made.
class DisclosureFacadeOf : public clsReport_IFace {
public:
    explicit DisclosureFacadeOf(ReportHeader report) : report_(std::move(report)) {}
    QString CreateReport() override { return clsReport_IFace::CreateReport(report_); }

private:
    ReportHeader report_;
};

inline std::unique_ptr<clsReport_IFace> DisclosureFacade(const QString& dataFile, const DisclosureReport& r)
{
    ReportHeader h;
    h.committeeName = r.orgName;
    h.committeeID = r.orgID;
    h.startDate = r.startDate;
    h.formVersion = FormVersionCode::Code(r.reportType);
    h.reportID = r.reportID;
    auto f = std::make_unique<DisclosureFacadeOf>(h);
    f->setReportFilePath(r.reportsPath);
    f->setFormType(r.formType);
    f->ConnectionVariables(dataFile, QString(), QString(), QString(), false);
    return f;
}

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
