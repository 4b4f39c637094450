#pragma once
#include "XrfOrgDocument.h"

namespace TW_document_bus {

// The links of documents to the committees they belong to (xrf_org_document).
class clsXrf_Org_Document : public XrfOrgDocument {
public:
    clsXrf_Org_Document();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }
};

}
