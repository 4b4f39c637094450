#pragma once
#include "ServerDataClass.h"

namespace TW_document_bus {

class clsDocument : public tw::agency::ServerDataClass {
public:
    clsDocument();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::ConnectionVariables;
    using ServerDataClass::Table;
    using ServerDataClass::DataReady;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    using ServerDataClass::RecordCount;
    using ServerDataClass::mRecSet;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
    using ServerDataClass::ValidateData;
    long Count() const { return count_; }

    // The row of that key, or (a key of 0 or less) a new row to fill and save.
    bool GetData(int32_t UniqueID = -1);

private:
    long count_ = 0;
};

}
