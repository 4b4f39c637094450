#pragma once
// The seven texts of the file's header line, written once per file in this order. The line layout
// is fixed (FORMAT.md): these values are recorded for the reader, they do not change the layout.
#include <QString>

class ExportHeader {
public:
    const QString& Version() const { return version_; }
    void setVersion(const QString& v) { version_ = v; }
    const QString& Source() const { return source_; }
    void setSource(const QString& v) { source_ = v; }
    const QString& FieldSeparator() const { return fieldSeparator_; }
    void setFieldSeparator(const QString& v) { fieldSeparator_ = v; }
    const QString& RowIndicator() const { return rowIndicator_; }
    void setRowIndicator(const QString& v) { rowIndicator_ = v; }
    const QString& StringSeparator() const { return stringSeparator_; }
    void setStringSeparator(const QString& v) { stringSeparator_ = v; }
    const QString& FlagA() const { return flagA_; }
    void setFlagA(const QString& v) { flagA_ = v; }
    const QString& FlagB() const { return flagB_; }
    void setFlagB(const QString& v) { flagB_ = v; }

private:
    QString version_, source_, fieldSeparator_, rowIndicator_, stringSeparator_, flagA_, flagB_;
};
