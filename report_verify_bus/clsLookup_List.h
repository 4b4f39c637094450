#pragma once
#include "ServerDataClass.h"

namespace TW_Report_Verify_bus {

class clsLookup_List : public tw::agency::ServerDataClass {
public:
    clsLookup_List();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::ConnectionVariables;
    using ServerDataClass::DataReady;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    using ServerDataClass::RecordCount;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
};

}
