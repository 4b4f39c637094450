/*
 * Chooses the template folder and the full and short form codes by a chain of tests in which the
 * first match returns. The codes are trimmed and put in upper case beforehand, so " jqy" matches
 * JQY. PrintedOn then copies a header and gives it the version of the chosen templates, leaving
 * the caller's header as it was.
 */
#include "ReportForms.h"

#include "FormVersionCode.h"

namespace ReportForms {

Choice ForVersion(long formVersion, const QString& levelCode, const QString& commTypeCode, const QString& subTypeCode)
{
    const QString level = levelCode.trimmed().toUpper();
    const QString type = commTypeCode.trimmed().toUpper();
    const QString sub = subTypeCode.trimmed().toUpper();
    const QString y2002 = QStringLiteral("/Reports/2002/");
    const QString y2007 = QStringLiteral("/Reports/2007/");
    if (formVersion == FormVersionCode::Forms2003) {
        // The committee type plays no part on the 2003 forms.
        if (level == u"F")
            return {y2002, FormVersionCode::Forms2003, 1006, 1008};
        if (sub == u"JQY")
            return {y2002, FormVersionCode::Forms2003, 1009, 1209};
        if (sub == u"CIX")
            return {y2002, FormVersionCode::Forms2003, 1010, 1210};
        if (sub == u"NPC")
            return {y2002, FormVersionCode::Forms2003, 1004, 1014};
        return {y2002, FormVersionCode::Forms2003, 1005, 1007};
    }
    if (formVersion == FormVersionCode::Forms2007) {
        if (level == u"F")
            return {y2007, FormVersionCode::Forms2007, 2006, 2008};
        // The committee type is tested before the sub-type: type 527 with sub-type JQY gets the
        // 527 pair, not the judicial form.
        if (type == u"527")
            return {y2007, FormVersionCode::Forms2007, 2003, 2004};
        if (type == u"IXE")
            return {y2007, FormVersionCode::Forms2007, 2001, 2002};
        // The judicial qualifying report is still the 2003 form.
        if (sub == u"JQY")
            return {y2002, FormVersionCode::Forms2003, 1009, 1209};
        if (sub == u"VEQ")
            return {y2007, FormVersionCode::Forms2007, 2009, 2209};
        if (sub == u"MVEQ")
            return {y2007, FormVersionCode::Forms2007, 2019, 2219};
        // Full and short form are the same code here.
        if (sub == u"CIX")
            return {y2007, FormVersionCode::Forms2007, 2010, 2010};
        return {y2007, FormVersionCode::Forms2007, 2005, 2007};
    }
    // Reached by every other version; level, type and sub-type play no part.
    return {QStringLiteral("/Reports/1998/"), FormVersionCode::Forms1998, 101, 102};
}

ReportHeader PrintedOn(const ReportHeader& report, const Choice& form)
{
    ReportHeader printed = report;
    printed.formVersion = FormVersionCode::Code(form.reportType);
    return printed;
}

}
