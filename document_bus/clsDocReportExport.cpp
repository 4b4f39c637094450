/*
 * Runs a select over a server procedure and saves its result as a CSV file. The two exports with
 * criteria go through exportCall, which builds the statement, and on to exportStatement; the
 * training list has a fixed statement and goes there directly. Errors end as False at these two
 * helpers.
 */
#include "clsDocReportExport.h"

#include "CsvListFile.h"

namespace TW_document_bus {

clsDocReportExport::clsDocReportExport() = default;

const tw::agency::ClassInfo& clsDocReportExport::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsDocReportExport"),
                                            QStringLiteral("0a4f8922-53f1-499e-b93d-21233adf6713"),
                                            QStringLiteral("9178faca-4a11-4c85-98c0-c7c045a6b465"),
                                            {QStringLiteral("55299e31-a39d-4542-abc2-9526aeffde5e")}};
    return info;
}

bool clsDocReportExport::exportStatement(const QString& sql, const QString& filename)
{
    try {
        tw::db::RecordsetPtr rs;   // the export's own result, released when it returns
        // All checks come before the write, so a refused statement leaves an existing file alone.
        // A result with no rows passes them and gives a file with the column names.
        if (!connection().ExecuteSql(sql, rs, false, true).isEmpty() || !rs || !rs->isOpen())
            return false;
        return CsvListFile::write(*rs, filename);
    } catch (...) {
        return false;   // the exports raise nothing
    }
}

bool clsDocReportExport::exportCall(const QString& procedure, const QStringList& arguments, const QString& filename)
{
    try {
        QStringList quoted;
        // Arguments are passed by position and as quoted text, also years and dates: the procedure
        // p with A and 2019 gives select * from p('A', '2019'). An empty criterion arrives as '',
        // not as null.
        for (const QString& a : arguments)
            quoted << u'\'' + connection().EscapeText(a) + u'\'';
        return exportStatement(QStringLiteral("select * from %1(%2)").arg(procedure, quoted.join(QStringLiteral(", "))),
                               filename);
    } catch (...) {
        return false;
    }
}

bool clsDocReportExport::CreateFile(const QString& CommitteeType, const QString& ReportYear,
                                    const QString& ReportSubType, const QString& DueDate,
                                    const QString& ReportExportType, const QString& BeginDate, const QString& EndDate,
                                    const QString& Filename, const QString& EnteredDate)
{
    // The order of this list is the procedure's parameter order. EnteredDate comes last in it,
    // although Filename stands before it in the method's own signature.
    return exportCall(QStringLiteral("sp_misc_reports_filed_lists"),
                      {CommitteeType, ReportYear, ReportSubType, DueDate, ReportExportType, BeginDate, EndDate,
                       EnteredDate},
                      Filename);
}

bool clsDocReportExport::CreateFileCorrExport(const QString& CommitteeType, const QString& DocumentType,
                                              const QString& DocumentSubType, const QString& SendReceiveDateFrom,
                                              const QString& SendReceiveDateTo, const QString& Filename)
{
    return exportCall(QStringLiteral("sp_misc_data_list_export"),
                      {CommitteeType, DocumentType, DocumentSubType, SendReceiveDateFrom, SendReceiveDateTo}, Filename);
}

bool clsDocReportExport::CreateFileNewTreas(const QString& Filename)
{
    // No caller input enters this statement: nine nulls and a fixed last argument.
    return exportStatement(QStringLiteral("select * from dbo.sp_misc_RPT_training_lists(null, null, null, null, null, "
                                          "null, null, null, null, 2)"),
                           Filename);
}

}
