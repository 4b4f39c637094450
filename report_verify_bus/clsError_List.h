#pragma once
#include "ServerDataClass.h"

namespace TW_Report_Verify_bus {

class clsError_List : public tw::agency::ServerDataClass {
public:
    clsError_List();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::ConnectionVariables;
    using ServerDataClass::mRecSet;
    using ServerDataClass::DataReady;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    long Count() const { return count_; }

private:
    long count_ = 0;
};

}
