/*
 * Turns a document into the lines of the data file: the header line, then one line for each
 * record. FileBytes builds them all in memory, while Write sends the same bytes to a WholeFile in
 * slices and commits at the end. Each failure in Write goes through fail, which tells the handler
 * and gives false.
 */
#include "ExportWriter.h"

#include "ExportDocument.h"
#include "WholeFile.h"

#include <QDir>

ExportWriter::ExportWriter() = default;
ExportWriter::~ExportWriter() = default;

QString ExportWriter::FullPath() const { return QDir(path_).filePath(fileName_); }

void ExportWriter::DllError(const QString& message) const
{
    if (dllError_)
        dllError_(message);
}

bool ExportWriter::fail(const QString& reason) const
{
    DllError(QStringLiteral("Could not write the file %1: %2").arg(FullPath(), reason));
    return false;
}

void ExportWriter::AppendHeaderLine(QByteArray& out, const ExportDocument& document)
{
    const ExportHeader& h = document.Header();
    out.append("~HDR");
    // The order of this list is the order of the fields in the header line.
    for (const QString* v : {&h.Version(), &h.Source(), &h.FieldSeparator(), &h.RowIndicator(), &h.StringSeparator(),
                             &h.FlagA(), &h.FlagB()}) {
        out.append(',');
        ExportRecord::AppendText(out, *v);
    }
    out.append("\r\n", 2);
}

QByteArray ExportWriter::FileBytes(const ExportDocument& document)
{
    QByteArray out;
    AppendHeaderLine(out, document);
    for (const ExportRecord& r : document.Records())
        r.AppendLine(out);
    return out;
}

bool ExportWriter::Write()
{
    if (!document_)
        return fail(QStringLiteral("there is no document to write"));
    if (fileName_.isEmpty())
        return fail(QStringLiteral("the file has no name"));
    tw::WholeFile file(FullPath());
    if (!file.open())
        return fail(file.errorString());
    // Written a slice at a time, so a large report never stands in memory twice.
    constexpr qsizetype kSlice = 1 << 20;
    // The spare 4096 bytes take the record that carries the slice past 1 MiB, since the size is
    // checked only after a whole line is added.
    QByteArray slice;
    slice.reserve(kSlice + 4096);
    auto flush = [&] {
        const bool ok = file.write(slice);
        slice.resize(0);
        return ok;
    };
    AppendHeaderLine(slice, *document_);
    for (const ExportRecord& r : document_->Records()) {
        r.AppendLine(slice);
        if (slice.size() >= kSlice && !flush())
            return fail(file.errorString());
    }
    // The last flush writes what is left below the slice size; commit must follow it, or the
    // file's end would be missing.
    if (!flush() || !file.commit())
        return fail(file.errorString());
    return true;
}
