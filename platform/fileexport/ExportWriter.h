#pragma once
// Writes a document to the filing data file Path/FileName, whole or not at all: the file is
// replaced only once every byte is on disk, so a failure leaves an existing file as it was.
// Problems are told through DllError, on the caller's thread, during Write.
#include <QByteArray>
#include <QString>
#include <functional>

class ExportDocument;

class ExportWriter {
public:
    ExportWriter();
    virtual ~ExportWriter();

    const QString& FileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    // The folder; the file name is joined to it ("/" between them when it has none at its end).
    const QString& Path() const { return path_; }
    void setPath(const QString& folder) { path_ = folder; }
    // The document to write; the caller keeps it alive until Write returns.
    const ExportDocument* Document() const { return document_; }
    void setDocument(const ExportDocument* document) { document_ = document; }

    // The handler of DllError(message); none: messages go nowhere.
    void setDllError(std::function<void(const QString& message)> handler) { dllError_ = std::move(handler); }

    // True when the file was written. Otherwise DllError tells "Could not write the file <path>:
    // <reason>", and false.
    virtual bool Write();

    QString FullPath() const;
    // The file's bytes: the header line, then each record's line, in the order they were added.
    static QByteArray FileBytes(const ExportDocument& document);
    static void AppendHeaderLine(QByteArray& out, const ExportDocument& document);

protected:
    void DllError(const QString& message) const;

private:
    bool fail(const QString& reason) const;

    QString fileName_;
    QString path_;
    const ExportDocument* document_ = nullptr;
    std::function<void(const QString&)> dllError_;
};
