#pragma once
#include "ServerDataClass.h"

namespace TW_document_bus {

class clsOrg : public tw::agency::ServerDataClass {
public:
    clsOrg();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::ConnectionVariables;
    using ServerDataClass::Table;
    using ServerDataClass::DataReady;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    using ServerDataClass::RecordCount;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
    using ServerDataClass::ValidateData;
    long Count() const { return count_; }

private:
    long count_ = 0;
};

}
