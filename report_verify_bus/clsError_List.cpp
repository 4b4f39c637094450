#include "clsError_List.h"

namespace TW_Report_Verify_bus {

clsError_List::clsError_List() : ServerDataClass() {}

const tw::agency::ClassInfo& clsError_List::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_Report_Verify_bus"), QStringLiteral("clsError_List"),
                                            QStringLiteral("9af4889a-6966-471c-bbbc-351e0717c61b"),
                                            QStringLiteral("5cc7bc77-249e-4950-af4b-2ba603c0452d"),
                                            {}};
    return info;
}

}
