#pragma once
// The information box, the error-report box and the re-raise that passes an error up with the
// path it took. No widgets here: the server libraries link this too.
#include <QString>

namespace modErrorMgmt {

// "Tarnwick - " + caption; the trimmed message after two line breaks (nothing when it is blank).
void ShowInfo(const QString& caption, const QString& message);

// Critical box titled caption: the trimmed message (if any) and two line breaks, then the current
// error's number, description and source.
void ShowErrorReport(const QString& caption, const QString& message = QString());

// Raises the current error (or `number`) again with " (" + procedure + ")" added to its source.
// Does nothing when there is no error number.
void RaiseError(const QString& procedure, const QString& description = QString(), bool replace = false,
                long number = 0);

// Texts of the boxes, for the boxes above and for callers that show them elsewhere.
QString InfoText(const QString& message);
QString ErrorReportText(const QString& message);

}
