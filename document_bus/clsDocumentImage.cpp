#include "clsDocumentImage.h"

namespace TW_document_bus {

clsDocumentImage::clsDocumentImage() : ServerDataClass() {}

const tw::agency::ClassInfo& clsDocumentImage::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsDocumentImage"),
                                            QStringLiteral("c129084a-7604-4bbf-b87e-c1536ddfd89a"),
                                            QStringLiteral("6ecae6ca-1b80-47dc-9be9-3ea8a9888b3b"),
                                            {}};
    return info;
}

}
