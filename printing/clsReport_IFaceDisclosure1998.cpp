// The disclosure report on the 1998 forms: the main template of the cover row's section counts,
// and its sections, each filled through clsForm1998 with the committee's name, its agency ID, the
// report period and the sort word as the heading texts.
#include "clsReport_IFace.h"

#include "DateText.h"
#include "ReportEngine.h"
#include "clsForm1998.h"
#include "modErrorMgmt.h"

#include <vector>

using tw::report::ReportEngine;

namespace {

// The sections of each main code, in the order attached; 112 (accounts) and 116 (loan
// endorsers) are never attached: the cover and the loan proceeds carry them.
std::vector<long> Sections1998(long code)
{
    switch (code) {
    case 101: return {111, 113, 114, 117, 115, 118, 119};
    case 102: return {111, 113};
    default: return {};
    }
}

bool Accepted1998(long code) { return code == 101 || code == 102 || (code >= 111 && code <= 119); }

// A date of the parameter row as the sections print it; "" when there is none.
QString DateOf(tw::db::Recordset& rs, int column)
{
    const auto d = rs.fieldCount() > column ? rs.field(column).toDate() : std::nullopt;
    return d ? tw::datetext::mdy(*d) : QString();
}

}

// Main mode (subreport false) makes the main report with its sections in the facade's engine and
// runs it; subreport mode makes the section of formCode and attaches it to `receiver`. A section
// that cannot be set up ends the report with its text.
QString clsReport_IFace::SetupReport_Disclosure1998(long formCode, bool subreport, ReportEngine* receiver)
{
    try {
        if (report_.reportID < 1)
            return UnknownReportText();
        clsForm1998 form(report_);
        form.setPopulateReportWithData(true);
        form.setSortType(QStringLiteral("NAME"));
        if (!subreport) {
            SetReportInfo();
            QString result;
            const auto rs = ParameterRow(form.GetParameterFieldsSQL(), result);
            if (!rs)
                return result;
            params1998_.TavID = rs->fieldCount() > 0 ? rs->field(0).text() : QString();
            params1998_.StartDate = DateOf(*rs, 1);
            params1998_.EndDate = DateOf(*rs, 2);
        }
        form.setDateRange(params1998_.StartDate + QStringLiteral(" - ") + params1998_.EndDate);
        form.setTav_ID(params1998_.TavID);

        if (!Accepted1998(formCode))
            return InvalidFormTypeText();
        form.setFormType(formCode);

        const QString sql = form.CreateSQL();
        if (subreport)
            return AttachSection(SectionEngine(form.GetFormFileName(), sql, form.SqlParameters(), receiver), receiver);

        SetMainReport(form.GetFormFileName(), sql, form.SqlParameters());
        for (long code : Sections1998(formCode))
            if (QString failed = SetupReport_Disclosure1998(code, true, engine_.get()); !failed.isEmpty())
                return failed;
        return RunMainReport();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsReport_IFace.SetupReport_Disclosure1998"));
        throw;
    }
}
