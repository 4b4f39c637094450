#pragma once
// Lays a report out: the main template with its rows and parameters and, for a container, the
// sections attached to it, into pages of positioned texts, boxes and lines.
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

// The pages for a print in `orientation` (1 portrait, 2 landscape): a list flows across the page as
// it lies; a fixed form keeps its design and is fitted to the paper when painted.
LaidOutReport layoutReport(const ReportData& data, int orientation, const QDate& printDate);

}
