#include "ReportForms.h"

namespace ReportForms {

Choice ForVersion(long formVersion, const QString& levelCode, const QString& commTypeCode, const QString& subTypeCode)
{
    const QString level = levelCode.trimmed().toUpper();
    const QString type = commTypeCode.trimmed().toUpper();
    const QString sub = subTypeCode.trimmed().toUpper();
    if (formVersion == 3) {
        Choice c{QStringLiteral("/Reports/2002/"), 3, 1005};
        if (level == u"F")
            c.formType = 1006;
        else if (sub == u"JQY")
            c.formType = 1009;
        else if (sub == u"CIX")
            c.formType = 1010;
        else if (sub == u"NPC")
            c.formType = 1004;
        return c;
    }
    if (formVersion == 4) {
        Choice c{QStringLiteral("/Reports/2007/"), 4, 2005};
        if (level == u"F")
            c.formType = 2006;
        else if (type == u"527")
            c.formType = 2003;
        else if (type == u"IXE")
            c.formType = 2001;
        else if (sub == u"JQY")
            c = {QStringLiteral("/Reports/2002/"), 3, 1009};
        else if (sub == u"VEQ")
            c.formType = 2009;
        else if (sub == u"MVEQ")
            c.formType = 2019;
        else if (sub == u"CIX")
            c.formType = 2010;
        return c;
    }
    return {QStringLiteral("/Reports/1998/"), 2, 101};
}

}
