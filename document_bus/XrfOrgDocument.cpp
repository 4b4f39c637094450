/*
 * Keeps the rows that link documents to committees, for derived classes that supply the table and
 * its delete procedure. GetData loads a document's links or starts a new one, the properties edit
 * the current row, and SaveData sends that row to a procedure chosen by whether it is new.
 * DeleteData works from its arguments, and GetOrgGroupID is a separate lookup that leaves the
 * loaded rows alone.
 */
#include "XrfOrgDocument.h"

#include "VbConvert.h"
#include "modErrorMgmt.h"

namespace TW_document_bus {

using tw::Value;

// The delete procedure is named by the derived class, while SaveData builds the other two names
// from Table().
XrfOrgDocument::XrfOrgDocument(const QString& table, const QString& deleteProcedure)
    : ServerDataClass(table), deleteProcedure_(deleteProcedure)
{
}

QString XrfOrgDocument::OrgID() const { return readText(QStringLiteral("org_id")); }
void XrfOrgDocument::setOrgID(const QString& v) { writeText(QStringLiteral("org_id"), v); }
QString XrfOrgDocument::DocumentID() const { return readText(QStringLiteral("document_id")); }
void XrfOrgDocument::setDocumentID(const QString& v) { writeText(QStringLiteral("document_id"), v); }

bool XrfOrgDocument::GetData(int32_t DocumentID)
{
    try {
        return loadSingleRow(QStringLiteral("document_id"), DocumentID, Table());
    } catch (...) {
        modErrorMgmt::RaiseError(operation("GetData"));
        return false;
    }
}

bool XrfOrgDocument::SaveData()
{
    try {
        tw::db::DbConnection& c = connection();
        // A new row goes to sp_insert_ plus the table name, a loaded one to sp_update_ plus the
        // same name. An empty text from the connection means success.
        const bool insert = isNewRow();
        bool ok = c.PrepareProcedure((insert ? QStringLiteral("sp_insert_") : QStringLiteral("sp_update_")) + Table())
                      .isEmpty();
        if (ok) {
            tw::db::Recordset& rs = recordset();
            (void)c.AddParameter(QStringLiteral("@Org_id"), rs.field(QStringLiteral("org_id")).value());
            (void)c.AddParameter(QStringLiteral("@Document_id"), rs.field(QStringLiteral("document_id")).value());
            // An update names the link by its committee and document and passes the target apart
            // from them: moving document 7 from committee 10 to 25 sends 10, 7 and 25. An insert
            // has no target to send.
            if (!insert)
                (void)c.AddParameter(QStringLiteral("@Value"), Value(newOrgId_));
            tw::db::RecordsetPtr none;
            long affected = 0;
            ok = c.RunProcedure(affected, false, none, 0).isEmpty();
            if (ok) {
                Value done;
                c.FinishProcedure(done);
            }
        }
        rollbackAll();
        return ok;
    } catch (...) {
        rollbackAll();
        modErrorMgmt::RaiseError(operation("SaveData"));
        return false;
    }
}

bool XrfOrgDocument::DeleteData(int32_t OrgID, int32_t DocumentID)
{
    try {
        if (!DataReady())
            return true;   // nothing loaded: nothing is deleted
        return endingCall(deleteProcedure_, {{QStringLiteral("@org_id"), Value(OrgID)},
                                             {QStringLiteral("@document_id"), Value(DocumentID)}});
    } catch (...) {
        rollbackAll();
        modErrorMgmt::RaiseError(operation("DeleteData"));
        return false;
    }
}

int32_t XrfOrgDocument::GetOrgGroupID(int32_t OrgID)
{
    try {
        tw::db::RecordsetPtr rs;   // the object's rows stay as they are
        const QString e = connection().ExecuteSql(
            QStringLiteral("SELECT group_id FROM ref_org where unique_id = %1 ").arg(OrgID), rs, false, true);
        // Whatever the connection left: 0 unless a row with a group came back.
        if (!e.isEmpty() || !rs || !rs->isOpen() || rs->rowCount() == 0)
            return 0;
        rs->moveFirst();
        // A committee record may exist without a group; its Null becomes 0 before CLng sees it.
        const Value g = rs->field(QStringLiteral("group_id")).value();
        return g.isNull() ? 0 : tw::agency::vb::CLng(g);
    } catch (...) {
        modErrorMgmt::RaiseError(operation("GetOrgGroupID"));
        return 0;
    }
}

}
