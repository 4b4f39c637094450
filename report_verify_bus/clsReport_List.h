#pragma once
#include "ServerDataClass.h"

namespace TW_Report_Verify_bus {

class clsReport_List : public tw::agency::ServerDataClass {
public:
    clsReport_List();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::ConnectionVariables;
    using ServerDataClass::Table;
    using ServerDataClass::DataReady;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    using ServerDataClass::mRecSet;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
    long Count() const { return count_; }

private:
    long count_ = 0;
};

}
