#pragma once
#include "ServerDataClass.h"

namespace TW_document_bus {

class clsDocumentImage : public tw::agency::ServerDataClass {
public:
    clsDocumentImage();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::ConnectionVariables;
    using ServerDataClass::DataReady;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
};

}
