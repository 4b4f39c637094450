#pragma once
// One record of the filing data file: a fixed, ordered list of typed fields, counted from 1. A field
// counts as not written until it is set; the file then shows nothing at its place, which tells it
// apart from an empty text. Each field is encoded as it is set (FORMAT.md), so a record costs one
// buffer however many fields it has: the places of its fields first, then their bytes. The
// seventeen kinds are in ExportRecords.h.
#include "Currency.h"

#include <QByteArray>
#include <QStringView>
#include <cstdint>
#include <vector>

enum class ExportFieldType : uint8_t { Text, Amount, Integer16, Integer32, Double, YesNo };

// A kind of record: its tag in the file, its class name (for errors) and the type of each field,
// one letter a field: T text, A amount, S 16-bit integer, L 32-bit integer, D double, B yes/no.
struct ExportRecordKind {
    const char* tag;
    const char* className;
    const char* fieldTypes;
};

class ExportRecord {
public:
    const char* Tag() const { return kind_->tag; }
    const char* ClassName() const { return kind_->className; }
    int FieldCount() const { return count_; }
    ExportFieldType FieldType(int position) const;

    // Each setter takes only a field of its own type (else error 13) and a position of the record
    // (else error 9); an integer outside its field's range raises error 6. Setting a field again
    // replaces its value.
    void setText(int position, QStringView value);
    void setAmount(int position, tw::Currency value);
    void setInteger(int position, int64_t value);
    void setDouble(int position, double value);   // a value that is no finite number: error 6
    void setYesNo(int position, bool value);

    bool IsWritten(int position) const;
    // The field as the file holds it ("\"ANN\"", "1250.0000", "-1"); a null array when not written.
    QByteArray Field(int position) const;
    // The written positions in the order they were last set.
    std::vector<int> WriteOrder() const;

    // "~" + tag, then "," and each field from 1 to the last, then CR LF.
    void AppendLine(QByteArray& out) const;

    // A text as the file writes it: between double quotes, inner ones doubled, each line break a
    // blank (tw::oneline), the rest as it is.
    static void AppendText(QByteArray& out, QStringView text);

protected:
    explicit ExportRecord(const ExportRecordKind& kind);

private:
    friend class ExportDocument;

    struct Span {
        int32_t start = -1;   // -1: not written
        int32_t size = 0;
    };
    Span span(int index) const;
    void setSpan(int index, Span s);
    // The new field's place, at the end of the buffer; errors 9 and 13 as the setters say.
    int32_t claim(int position, ExportFieldType type);
    void put(int position, ExportFieldType type, const char* data, qsizetype size);
    // The record's bytes move to `place` (StorageSize() bytes that outlive the record) and its own
    // buffer is freed, for the next record to take.
    qsizetype StorageSize() const { return buffer_.size(); }
    void Rehome(char* place);
    // Error 9 outside 1..FieldCount().
    void checkPosition(int position) const
    {
        if (position < 1 || position > FieldCount())
            outOfRange(position);
    }
    [[noreturn]] void outOfRange(int position) const;
    [[noreturn]] void mismatch(int position, ExportFieldType type) const;

    const ExportRecordKind* kind_;
    int count_;
    QByteArray buffer_;   // a Span per field, then the encoded fields in the order they were set
};
