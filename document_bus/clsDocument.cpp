#include "clsDocument.h"

#include "modErrorMgmt.h"

namespace TW_document_bus {

clsDocument::clsDocument() : ServerDataClass(QStringLiteral("ref_document")) {}

const tw::agency::ClassInfo& clsDocument::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsDocument"),
                                            QStringLiteral("1b31cf45-06d6-406f-bf89-de02add1acf4"),
                                            QStringLiteral("ac291717-a012-4d70-ac25-ca3c80817388"),
                                            {}};
    return info;
}

bool clsDocument::GetData(int32_t UniqueID)
{
    try {
        return loadSingleRow(QStringLiteral("unique_id"), UniqueID, Table());
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocument.GetData"));
        return false;
    }
}

}
