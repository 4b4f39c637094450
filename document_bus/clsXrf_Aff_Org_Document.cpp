/*
 * Ties the link behaviour inherited from XrfOrgDocument to the table XRF_AFF_ORG_DOCUMENT,
 * supplies the class's COM identity, and narrows the inherited row count to 16 bits.
 */
#include "clsXrf_Aff_Org_Document.h"

#include "VbConvert.h"

namespace TW_document_bus {

// Its delete procedure is "sp_delete_" and the table's name; the other class's has a fixed name.
clsXrf_Aff_Org_Document::clsXrf_Aff_Org_Document()
    : XrfOrgDocument(QStringLiteral("XRF_AFF_ORG_DOCUMENT"), QStringLiteral("sp_delete_XRF_AFF_ORG_DOCUMENT"))
{
}

const tw::agency::ClassInfo& clsXrf_Aff_Org_Document::Info()
{
    // Built at the first call and kept until the program ends, so a reference or pointer to it
    // outlives the objects of the class.
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsXrf_Aff_Org_Document"),
                                            QStringLiteral("326516ef-7107-4aa5-885d-c8ef1886552e"),
                                            QStringLiteral("ce22b11e-2d7f-4a3d-89ff-6c3b9c7e5838"),
                                            {}};
    return info;
}

int16_t clsXrf_Aff_Org_Document::RecordCount() const { return tw::agency::vb::toInteger(ServerDataClass::RecordCount()); }

}
