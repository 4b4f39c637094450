#include "clsDocReportExport.h"

namespace TW_document_bus {

clsDocReportExport::clsDocReportExport() : ServerDataClass() {}

const tw::agency::ClassInfo& clsDocReportExport::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsDocReportExport"),
                                            QStringLiteral("0a4f8922-53f1-499e-b93d-21233adf6713"),
                                            QStringLiteral("9178faca-4a11-4c85-98c0-c7c045a6b465"),
                                            {QStringLiteral("55299e31-a39d-4542-abc2-9526aeffde5e")}};
    return info;
}

}
