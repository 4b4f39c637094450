#pragma once
#include "ServerDataClass.h"

namespace TW_document_bus {

class clsDocReportExport : public tw::agency::ServerDataClass {
public:
    clsDocReportExport();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::ConnectionVariables;
};

}
