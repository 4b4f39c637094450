#include "clsLookup_List.h"

namespace TW_document_bus {

clsLookup_List::clsLookup_List() : ServerDataClass() {}

const tw::agency::ClassInfo& clsLookup_List::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsLookup_List"),
                                            QStringLiteral("7a228b55-f0dd-407b-a9b0-2712fc2534c3"),
                                            QStringLiteral("57da18a5-a7bc-4a5f-b99d-f4634bb529f4"),
                                            {}};
    return info;
}

}
