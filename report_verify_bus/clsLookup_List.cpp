#include "clsLookup_List.h"

namespace TW_Report_Verify_bus {

clsLookup_List::clsLookup_List() : ServerDataClass() {}

const tw::agency::ClassInfo& clsLookup_List::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_Report_Verify_bus"), QStringLiteral("clsLookup_List"),
                                            QStringLiteral("428a5763-3e6e-4a7c-8f70-7101e2bf3d7c"),
                                            QStringLiteral("f0c94c63-02e5-4bdc-a37d-79cd67f017e9"),
                                            {QStringLiteral("28937fed-13b0-4015-a7e9-51d6b70731ad"), QStringLiteral("bb09665a-a9c6-4df6-b163-522e4894d8fe")}};
    return info;
}

}
