#pragma once
// Brings an older data file up to the template at every start.
#include <QString>

class clsDB_Updates {
public:
    QString CatalogName_Data() const { return data_; }
    void setCatalogName_Data(const QString& path) { data_ = path; }
    QString CatalogName_Orig() const { return orig_; }
    void setCatalogName_Orig(const QString& path) { orig_ = path; }

    // True when the data file's structure was brought to the template's.
    bool UpdateDB();

private:
    QString data_;
    QString orig_;
};
