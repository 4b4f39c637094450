#pragma once
#include "ServerDataClass.h"

namespace TW_document_bus {

class clsXrf_Aff_Org_Document : public tw::agency::ServerDataClass {
public:
    clsXrf_Aff_Org_Document();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::ConnectionVariables;
    using ServerDataClass::Table;
    using ServerDataClass::DataReady;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
    using ServerDataClass::ValidateData;
    int16_t RecordCount() const;   // 16 bits: a larger count raises error 6
};

}
