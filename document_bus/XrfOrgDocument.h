#pragma once
// The one design of the two committee-document link classes: the links of a document, loaded,
// walked, added, moved to another committee or deleted through the table's procedures.
#include "ServerDataClass.h"

#include <QString>
#include <cstdint>

namespace TW_document_bus {

class XrfOrgDocument : public tw::agency::ServerDataClass {
public:
    using ServerDataClass::Table;
    using ServerDataClass::DataReady;
    QString OrgID() const;
    void setOrgID(const QString& v);
    QString DocumentID() const;
    void setDocumentID(const QString& v);
    int32_t NewOrgID() const { return newOrgId_; }
    void setNewOrgID(int32_t v) { newOrgId_ = v; }
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    using ServerDataClass::ConnectionVariables;
    // Deletes the link the arguments name (not the current row). With nothing loaded: True, no call.
    bool DeleteData(int32_t OrgID, int32_t DocumentID);
    // The links of a document, or (below 1) a new link to fill.
    bool GetData(int32_t DocumentID = -1);
    // The committee group of a committee record; 0 when there is none or the query fails.
    int32_t GetOrgGroupID(int32_t OrgID);
    // A new link through the insert procedure; a loaded one moves to NewOrgID (0 when never set).
    bool SaveData();
    using ServerDataClass::ValidateData;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;

protected:
    XrfOrgDocument(const QString& table, const QString& deleteProcedure);

private:
    QString operation(const char* name) const { return classInfo().className + u'.' + QLatin1String(name); }

    QString deleteProcedure_;
    int32_t newOrgId_ = 0;
};

}
