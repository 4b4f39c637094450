#include "clsOrg.h"

namespace TW_document_bus {

clsOrg::clsOrg() : ServerDataClass(QStringLiteral("ref_org")) {}

const tw::agency::ClassInfo& clsOrg::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsOrg"),
                                            QStringLiteral("95523ea3-d5b0-4e36-bfb8-6bafa987aa26"),
                                            QStringLiteral("0a59aea2-b9c4-42b4-9422-aff8f4f249c3"),
                                            {}};
    return info;
}

}
