#pragma once
// One stored finding of an audit, as the audit hands it out one at a time.
#include <QString>

class clsAuditItem {
public:
    long ItemID() const { return itemID_; }   // audit_items.unique_id
    void setItemID(long v) { itemID_ = v; }
    long LinkID() const { return linkID_; }   // audit_items.Group_id, 0 when none
    void setLinkID(long v) { linkID_ = v; }
    const QString& Section() const { return section_; }
    void setSection(const QString& v) { section_ = v; }
    const QString& ErrorCode() const { return errorCode_; }   // "E" or "W"
    void setErrorCode(const QString& v) { errorCode_ = v; }
    const QString& Description() const { return description_; }
    void setDescription(const QString& v) { description_ = v; }

    // All five at once.
    void AddItem(long ItemID, long LinkID, const QString& Section, const QString& ErrorCode, const QString& Description);

private:
    long itemID_ = 0;
    long linkID_ = 0;
    QString section_;
    QString errorCode_;
    QString description_;
};
