#pragma once
// A small modal dialog that asks for one value (a date, an amount, a number or a text) under a
// caption, a description and a label that the caller gives. FormComplete carries the entry.
// The caption is the window title (setWindowTitle); without one it reads "Miscellaneous Entry Screen".
#include "DataWindow.h"

#include <memory>

namespace Ui { class frmMiscEntry; }

class frmMiscEntry : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(QString Description READ Description WRITE setDescription)
    Q_PROPERTY(QString EntryLabel READ EntryLabel WRITE setEntryLabel)
    Q_PROPERTY(int EntryLength READ EntryLength WRITE setEntryLength)
    Q_PROPERTY(bool EntryRequired READ EntryRequired WRITE setEntryRequired)
    Q_PROPERTY(long EntryType READ EntryType WRITE setEntryType)
    Q_PROPERTY(QString EntryValue READ EntryValue WRITE setEntryValue)
public:
    explicit frmMiscEntry(QWidget* parent = nullptr);
    ~frmMiscEntry() override;

    const QString& Description() const { return description_; }
    void setDescription(const QString& text) { description_ = text; }
    // The entry's label, and its name in the validation messages.
    const QString& EntryLabel() const { return entryLabel_; }
    void setEntryLabel(const QString& text) { entryLabel_ = text; }
    // Maximum length of the entry; 0 is none.
    int EntryLength() const { return entryLength_; }
    void setEntryLength(int length) { entryLength_ = length; }
    bool EntryRequired() const { return entryRequired_; }
    void setEntryRequired(bool required) { entryRequired_ = required; }
    // 6 amount, 7 date, 8 text, any other a signed number; 0 and 1 are stored as 8.
    long EntryType() const { return entryType_; }
    void setEntryType(long type) { entryType_ = (type == 0 || type == 1) ? 8 : type; }
    const QString& EntryValue() const { return entryValue_; }
    void setEntryValue(const QString& value) { entryValue_ = value; }

signals:
    void FormComplete(const QString& entry);

protected:
    void onActivate() override;
    void emitFormComplete() override;
    void onUnload() override;

private:
    void cmdOk_Click();
    void cmdCancel_Click();
    bool ValidateEntry();

    std::unique_ptr<Ui::frmMiscEntry> ui;
    QString description_;
    QString entryLabel_;
    int entryLength_ = 0;
    bool entryRequired_ = false;
    long entryType_ = 8;
    QString entryValue_;
};
