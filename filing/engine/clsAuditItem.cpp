/*
 * Fills a finding's five fields in one call, replacing whatever values it held before.
 */
#include "clsAuditItem.h"

void clsAuditItem::AddItem(long ItemID, long LinkID, const QString& Section, const QString& ErrorCode,
                           const QString& Description)
{
    itemID_ = ItemID;
    linkID_ = LinkID;
    section_ = Section;
    errorCode_ = ErrorCode;
    description_ = Description;
}
