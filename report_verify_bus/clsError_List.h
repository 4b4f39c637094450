#pragma once
// The errors found when one report file was imported, read through mRecSet.
#include "ServerDataClass.h"

#include <cstdint>

namespace TW_Report_Verify_bus {

class clsError_List : public tw::agency::ServerDataClass {
public:
    clsError_List();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    long Count() const { return count_; }
    using ServerDataClass::mRecSet;
    using ServerDataClass::DataReady;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    using ServerDataClass::ConnectionVariables;
    // The import's errors (report_id is the import's key, the queue's import_report_id): unique_id,
    // error_severity_desc, report_section_desc, field_name, Message (its message, else its external
    // message, else "") and update_date. False when there are none.
    bool GetErrorList(int32_t report_id);

private:
    long count_ = 0;
};

}
