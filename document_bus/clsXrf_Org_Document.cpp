/*
 * Ties the link behaviour inherited from XrfOrgDocument to the table xrf_org_document and supplies
 * the class's COM identity, one static description shared by all its objects; it adds no behaviour
 * of its own.
 */
#include "clsXrf_Org_Document.h"

namespace TW_document_bus {

clsXrf_Org_Document::clsXrf_Org_Document()
    : XrfOrgDocument(QStringLiteral("xrf_org_document"), QStringLiteral("sp_delete_xrf_org_document"))
{
}

const tw::agency::ClassInfo& clsXrf_Org_Document::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsXrf_Org_Document"),
                                            QStringLiteral("c7db54ed-c054-440f-9547-9382af774092"),
                                            QStringLiteral("01e1b299-b1ae-4100-a9bb-b4dea4462468"),
                                            {}};
    return info;
}

}
