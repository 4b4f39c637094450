#pragma once
#include "XrfOrgDocument.h"

namespace TW_document_bus {

// The links of documents to the committees they affect (XRF_AFF_ORG_DOCUMENT).
class clsXrf_Aff_Org_Document : public XrfOrgDocument {
public:
    clsXrf_Aff_Org_Document();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }
    // 16 bits: a larger count raises the overflow error 6.
    int16_t RecordCount() const;
};

}
