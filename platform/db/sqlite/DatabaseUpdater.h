#pragma once
// Brings a data file's structure to that of the empty template: tables, columns, indexes, views
// and triggers it lacks are added, a column whose declared type widened is re-declared, and the
// rows of the tables the template owns are refreshed. Nothing of the data file is ever dropped:
// tables, columns and rows the template does not know stay as they are. All of it happens in one
// transaction, so a failed update leaves the file as it was.
#include <QString>
#include <QStringList>

namespace tw::db {

class DatabaseUpdater {
public:
    QString DataPath() const { return dataPath_; }
    void setDataPath(const QString& path) { dataPath_ = path; }
    QString TemplatePath() const { return templatePath_; }
    void setTemplatePath(const QString& path) { templatePath_ = path; }

    // True when the data file's structure is the template's (nothing to do counts).
    bool Update();
    // 1 when the last Update raised the data file's database version, so that reports converted
    // into it need their amounts worked out again; else 0.
    long ConversionNeeded() const { return conversionNeeded_; }

    // Why the last Update failed; "" after a success.
    QString LastError() const { return lastError_; }
    // What the last Update changed, one line per change ("added column receipts.x").
    QStringList Changes() const { return changes_; }
    // Columns whose declared type differs from the template's but was kept: a narrower text or
    // another kind of value could lose what the column holds.
    QStringList KeptColumnTypes() const { return kept_; }

private:
    QString dataPath_;
    QString templatePath_;
    long conversionNeeded_ = 0;
    QString lastError_;
    QStringList changes_;
    QStringList kept_;
};

}
