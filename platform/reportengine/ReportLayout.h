#pragma once
// Lays a report out: the main template with its rows and parameters and, for a container, the
// sections attached to it, into pages of positioned texts, boxes and lines. The pages are counted
// from the rows alone; each is laid out only when it is asked for, so a report of thousands of
// pages costs, at a time, the page that is shown or printed.
#include "ReportPages.h"
#include "ReportTemplate.h"
#include "Value.h"

#include <QDate>
#include <map>
#include <memory>
#include <vector>

namespace tw::report {

using Row = std::vector<Value>;

struct SectionData {
    std::shared_ptr<const ReportTemplate> tpl;
    QString file;                        // as the code tables name it ("kdf-1000.rpt")
    std::vector<Row> rows;               // each as long as the template's columnCount()
    std::map<QString, Value> params;     // by lower-case name
};

struct ReportData {
    SectionData main;
    std::vector<SectionData> subreports;   // in the order attached
};

// A list's table as it flows on the paper: the columns shown and the rows a page holds.
struct ListFlow {
    QSizeF size;
    std::vector<const TableColumn*> cols;
    double shares = 0;
    double width = 0;
    int perPage = 1;
    int count = 1;
};

// The pages of a print in `orientation` (1 portrait, 2 landscape): a list flows across the page as
// it lies; a fixed form keeps its design and is fitted to the paper when painted. It refers to the
// data, which must outlive it.
class ReportLayout {
public:
    ReportLayout() = default;
    ReportLayout(const ReportData& data, int orientation, const QDate& printDate);

    int pageCount() const { return count_; }
    // Page `index` (from 0) laid out; an empty page beyond the last.
    LaidOutPage page(int index) const;
    // The same into `into`, whose room is used again: a print that lays out page after page into
    // one keeps the allocator from giving back and taking again a page's worth each page.
    void page(int index, LaidOutPage& into) const;
    // Every page laid out, for reading a whole report's texts.
    LaidOutReport all() const;

private:
    // One section's pages: a fixed form's rows sheet by sheet, or a list's flowing table.
    struct Run {
        const SectionData* section = nullptr;
        int first = 0;   // the report's index of its first page
        int count = 0;
        bool list = false;
        ListFlow flow;                          // a list's, worked out once for all its pages
        std::vector<std::vector<int>> sheets;   // a fixed form's rows, sheet by sheet
    };
    void plan(const SectionData& s, const std::vector<SectionData>& subs);

    std::vector<Run> runs_;
    int count_ = 0;
    int orientation_ = 1;
    QDate printDate_;
};

// Every page at once, for reading a whole report's texts.
LaidOutReport layoutReport(const ReportData& data, int orientation, const QDate& printDate);

}
