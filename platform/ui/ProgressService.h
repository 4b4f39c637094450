#pragma once
// Long work (a report rebuild, the print tables, an export, a conversion) says where it is: the
// work opens a ProgressScope titled after what it works on (a report's name) and reports each
// section it enters and how far through it is. The program installs a service that shows a modal
// progress window once the work has run half a second and keeps the program painted; tests install
// a recording one. Without one installed nothing is shown. Scopes nest: only the outermost one
// opens and closes the window, so an engine that reports on its own reports inside its caller's;
// the window shows the title of the innermost scope open (a run over several reports opens one
// scope for the run and one for each report, and the window names the report being rebuilt).
//
//     tw::ui::ProgressScope progress(reportName);
//     tw::ui::reportProgress(QStringLiteral("Receipts"));             // a section begins
//     for (long done = 0; ...; ) tw::ui::reportProgress(QStringLiteral("Receipts"), ++done, total);
//
// A step is cheap (the window repaints at most every few hundredths of a second), so a row loop
// reports every row.
#include <QString>
#include <memory>

namespace tw::ui {

class ProgressService {
public:
    virtual ~ProgressService() = default;
    // The outermost scope opened (title: what the work is on) and closed.
    virtual void begin(const QString& title) = 0;
    virtual void end() = 0;
    // A scope opened or closed inside the outermost one: the title of the innermost scope now open.
    virtual void retitle(const QString& title) {}
    // The section the work is in; done of total rows or steps (total 0: not counted).
    virtual void step(const QString& section, long done, long total) = 0;
};

ProgressService& progress();
// nullptr puts back the service that shows nothing.
void setProgressService(std::unique_ptr<ProgressService> s);

// Reports a step to the installed service (inside a scope or not).
void reportProgress(const QString& section, long done = 0, long total = 0);

class ProgressScope {
public:
    explicit ProgressScope(const QString& title);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
};

}
