#pragma once
// Three lists of the agency's server saved as CSV files (CsvListFile's layout): the filed reports,
// the documents sent or received in a period, and the training list for new treasurers. The server
// procedures choose the columns and rows; the caller's criteria go to them escaped and quoted.
#include "ServerDataClass.h"

#include <QString>

namespace TW_document_bus {

class clsDocReportExport : public tw::agency::ServerDataClass {
public:
    clsDocReportExport();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::ConnectionVariables;
    // Each returns True when the file was written; False, with no file touched, when the server
    // refused the statement, and False when the file could not be written. Nothing is raised.
    bool CreateFile(const QString& CommitteeType, const QString& ReportYear, const QString& ReportSubType,
                    const QString& DueDate, const QString& ReportExportType, const QString& BeginDate,
                    const QString& EndDate, const QString& Filename, const QString& EnteredDate);
    bool CreateFileCorrExport(const QString& CommitteeType, const QString& DocumentType,
                              const QString& DocumentSubType, const QString& SendReceiveDateFrom,
                              const QString& SendReceiveDateTo, const QString& Filename);
    bool CreateFileNewTreas(const QString& Filename);

private:
    // "select * from <procedure>('<a>', '<b>', ...)", each text escaped.
    bool exportCall(const QString& procedure, const QStringList& arguments, const QString& filename);
    bool exportStatement(const QString& sql, const QString& filename);
};

}
