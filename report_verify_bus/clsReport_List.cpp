#include "clsReport_List.h"

namespace TW_Report_Verify_bus {

clsReport_List::clsReport_List() : ServerDataClass(QStringLiteral("ref_report")) {}

const tw::agency::ClassInfo& clsReport_List::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_Report_Verify_bus"), QStringLiteral("clsReport_List"),
                                            QStringLiteral("357284a9-63e6-436b-9f9c-bd495d094aaa"),
                                            QStringLiteral("e460b8f6-0207-4b35-89db-5158c6a762ea"),
                                            {QStringLiteral("52edfebb-acd4-4969-adc6-ad621ac9289c"), QStringLiteral("3b57b209-6b2b-4af9-bd58-18d25b2bff46"), QStringLiteral("6bd9ae73-fef6-41ab-85e6-f2c769265103")}};
    return info;
}

}
