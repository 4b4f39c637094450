/*
 * Loads, edits and saves the scanned image pair of one document through stored procedures, and
 * looks up default settings rows. GetData and GetDefaultRegSettings both load into the object's
 * one recordset, and the property getters read from it, so which properties make sense depends on
 * which load ran last. Setters change the loaded row only; SaveData then sends that row's page
 * counts and images to the server. Database calls report failure as non-empty text, which becomes
 * False here, while exceptions go to RaiseError under the method's name.
 */
#include "clsDocumentImage.h"

#include "AppError.h"
#include "modErrorMgmt.h"

namespace TW_document_bus {

using tw::Value;

clsDocumentImage::clsDocumentImage() = default;

const tw::agency::ClassInfo& clsDocumentImage::Info()
{
    // Built on the first call and shared by every later one, so the returned reference stays valid
    // after the call.
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsDocumentImage"),
                                            QStringLiteral("c129084a-7604-4bbf-b87e-c1536ddfd89a"),
                                            QStringLiteral("6ecae6ca-1b80-47dc-9be9-3ea8a9888b3b"),
                                            {}};
    return info;
}

// Bytes come back unchanged and a Null column gives an empty array. A value of another type is
// turned into text and returned as UTF-8, so a caller can't tell Null from a zero-length image.
QByteArray clsDocumentImage::readBytes(const QString& column) const
{
    const Value v = readValue(column);
    if (const QByteArray* b = v.asBytes())
        return *b;
    return v.isNull() ? QByteArray() : v.text().toUtf8();
}

// Reads straight from the loaded row, so GetDefaultRegSettings must have found a row before the
// getters built on this are used.
QString clsDocumentImage::setting(const QString& column) const
{
    return recordset().field(column).value().text();
}

QString clsDocumentImage::DocumentID() const { return readText(QStringLiteral("document_id")); }
void clsDocumentImage::setDocumentID(const QString& v) { writeText(QStringLiteral("document_id"), v); }
QByteArray clsDocumentImage::Image() const { return readBytes(QStringLiteral("doc_image")); }
void clsDocumentImage::setImage(const QByteArray& v) { writeValue(QStringLiteral("doc_image"), Value(v)); }
QByteArray clsDocumentImage::ImageAlt() const { return readBytes(QStringLiteral("alt_doc_image")); }
void clsDocumentImage::setImageAlt(const QByteArray& v) { writeValue(QStringLiteral("alt_doc_image"), Value(v)); }
// The two dates have no setters, and SaveData doesn't send them.
QString clsDocumentImage::OrigDate() const { return readText(QStringLiteral("orig_date")); }
QString clsDocumentImage::UpdateDate() const { return readText(QStringLiteral("update_date")); }
QString clsDocumentImage::AppFunctionLabel() const { return setting(QStringLiteral("app_function_lbl")); }
QString clsDocumentImage::AppFunctionValue() const { return setting(QStringLiteral("app_function_value")); }
QString clsDocumentImage::SettingPath() const { return setting(QStringLiteral("setting_path")); }
QString clsDocumentImage::SettingKey() const { return setting(QStringLiteral("setting_key")); }
QString clsDocumentImage::SettingType() const { return setting(QStringLiteral("setting_type")); }
QString clsDocumentImage::SettingValue() const { return setting(QStringLiteral("setting_value")); }
QString clsDocumentImage::PageCount() const { return readText(QStringLiteral("doc_page_ct")); }
void clsDocumentImage::setPageCount(const QString& v) { writeText(QStringLiteral("doc_page_ct"), v); }
QString clsDocumentImage::PageCountAlt() const { return readText(QStringLiteral("alt_doc_page_ct")); }
void clsDocumentImage::setPageCountAlt(const QString& v) { writeText(QStringLiteral("alt_doc_page_ct"), v); }

void clsDocumentImage::SetImageDirs()
{
    try {
        batchScanPath_ = systemSetting(QStringLiteral("PATH_BATCH_SCAN"), batchScanPath_);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocumentImage.SetImageDirs"));
    }
}

bool clsDocumentImage::GetDefaultRegSettings(const QString& FunctionLabel, const QString& FunctionValue)
{
    try {
        tw::db::DbConnection& c = connection();
        // Both texts land inside quoted literals, so they are escaped first; a bare apostrophe
        // would end the literal early. The two-argument arg fills both places in one pass, so a
        // label that itself contains "%2" is not replaced by the value.
        const QString sql = QStringLiteral("select * from usp_adm_get_default_reg_setting(1, '%1', '%2')")
                                .arg(c.EscapeText(FunctionLabel), c.EscapeText(FunctionValue));
        if (!load(sql).isEmpty())
            return false;
        // Only rows count, whatever an earlier GetData left in the new-row flag.
        return hasRecordset() && recordset().isOpen() && recordset().rowCount() > 0;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocumentImage.GetDefaultRegSettings"));
        return false;
    }
}

bool clsDocumentImage::GetData(int32_t UniqueID)
{
    try {
        // Any ID below 1 means a new row: 0 and -1 both do, 1 asks for a stored image. The query
        // runs in either case, and addNew below works on the recordset it leaves.
        setNewRow(UniqueID < 1);
        if (!load(QStringLiteral("select * from sp_get_DOCUMENT_IMAGE(%1) ").arg(UniqueID)).isEmpty())
            return false;
        if (UniqueID > 0) {
            // A positive ID names a stored image: without its row, reading it raises the recordset's
            // no-current-row error.
            tw::db::Recordset& rs = recordset();
            const Value alt = rs.field(QStringLiteral("alt_doc_image_sz")).value();
            const Value doc = rs.field(QStringLiteral("doc_image_sz")).value();
            // The flags come from the size columns, so the images themselves needn't be read. A
            // Null or 0 size means no image; 2048 sets the flag.
            hasAltered_ = !alt.isNull() && alt.toDouble() > 0;
            hasImage_ = !doc.isNull() && doc.toDouble() > 0;
        }
        if (!hasRecordset())
            return false;
        if (isNewRow()) {
            recordset().addNew();
            return true;
        }
        return recordset().isOpen() && recordset().rowCount() > 0;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocumentImage.GetData"));
        return false;
    }
}

// The row is saved under DocID, not under its own document_id column. GetData must have loaded or
// added a row first, since the other four parameters are taken from it.
bool clsDocumentImage::SaveData(const QString& DocID)
{
    try {
        tw::db::DbConnection& c = connection();
        if (!c.PrepareProcedure(QStringLiteral("sp_save_DOCUMENT_IMAGE")).isEmpty())
            return false;
        tw::db::Recordset& rs = recordset();
        (void)c.AddParameter(QStringLiteral("@document_id"), Value(DocID));
        (void)c.AddParameter(QStringLiteral("@doc_page_ct"), rs.field(QStringLiteral("doc_page_ct")).value());
        (void)c.AddParameter(QStringLiteral("@alt_doc_page_ct"), rs.field(QStringLiteral("alt_doc_page_ct")).value());
        (void)c.AddParameter(QStringLiteral("@doc_image"), rs.field(QStringLiteral("doc_image")).value());
        (void)c.AddParameter(QStringLiteral("@alt_doc_image"), rs.field(QStringLiteral("alt_doc_image")).value());
        tw::db::RecordsetPtr none;
        long affected = 0;
        // Success means only that no error text came back; the affected count is not looked at, so
        // a run that changed no rows still returns True.
        return c.RunProcedure(affected, false, none, 0).isEmpty();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocumentImage.SaveData"));
        return false;
    }
}

bool clsDocumentImage::DeleteData(int32_t DocID)
{
    try {
        // Uses the same procedure as SaveData but passes the key alone, without page counts or
        // images. The loaded row plays no part.
        return endingCall(QStringLiteral("sp_save_DOCUMENT_IMAGE"), {{QStringLiteral("@document_id"), Value(DocID)}});
    } catch (...) {
        // The rollback comes before RaiseError, because an exception raised there would leave the
        // handler and skip anything after it.
        rollbackAll();
        modErrorMgmt::RaiseError(QStringLiteral("clsDocumentImage.DeleteData"));
        return false;
    }
}

}
