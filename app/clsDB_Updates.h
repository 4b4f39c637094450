#pragma once
// Brings an older data file up to the template at every start: the structure first, then the
// data fixes, in a fixed order, behind the "Loading..." wait window. One fix removes the child
// rows a window wrote under the key of a new row that was never stored (the program ended under it).
#include <QString>
#include <memory>

namespace tw::db { class DbConnection; }

class clsDB_Updates {
public:
    clsDB_Updates();
    ~clsDB_Updates();

    QString CatalogName_Data() const { return data_; }
    void setCatalogName_Data(const QString& path) { data_ = path; }
    QString CatalogName_Orig() const { return orig_; }
    void setCatalogName_Orig(const QString& path) { orig_ = path; }

    // True when the data file's structure was brought to the template's.
    bool UpdateDB();

private:
    void UpdatePhoneFieldLengths();
    void UpdateNullFields();
    void UpdateGnStoGenReceipts();
    void RemoveChildRowsWithoutParent();
    void UpdateBadIncurredDebts();
    void UpdateConversionReports();

    void OpenPrivateConnection();
    void RunStatement(const QString& sql);
    void RebuildConvertedReports();

    QString data_;
    QString orig_;
    std::shared_ptr<tw::db::DbConnection> conn_;
};
