#pragma once
// The two scanned images of a filed document (the document image and the alternate image, each a
// whole file of bytes with its page count), the batch scanner's folder and the server-kept default
// settings of an application function.
#include "ServerDataClass.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace TW_document_bus {

class clsDocumentImage : public tw::agency::ServerDataClass {
public:
    clsDocumentImage();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    // ---- in the order of the interface's slots ----
    using ServerDataClass::DataReady;
    QString DocumentID() const;
    void setDocumentID(const QString& v);
    QByteArray Image() const;   // a Null column gives an empty array
    void setImage(const QByteArray& v);
    QByteArray ImageAlt() const;   // likewise (a document without an alternate image is the usual case)
    void setImageAlt(const QByteArray& v);
    QString OrigDate() const;     // the column's own text, not reformatted
    QString UpdateDate() const;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    QString BatchScanPath() const { return batchScanPath_; }
    bool HasAltered() const { return hasAltered_; }
    bool HasImage() const { return hasImage_; }
    // The settings rows of GetDefaultRegSettings; read without the DataReady test, so with no
    // current row they raise the recordset's error.
    QString AppFunctionLabel() const;
    QString AppFunctionValue() const;
    QString SettingPath() const;
    QString SettingKey() const;
    QString SettingType() const;
    QString SettingValue() const;
    using ServerDataClass::ConnectionVariables;
    // BatchScanPath from the last "PATH_BATCH_SCAN" row of lks_system_info (the code compared exactly).
    void SetImageDirs();
    // The default settings of an application function; True only when rows came back.
    bool GetDefaultRegSettings(const QString& FunctionLabel, const QString& FunctionValue);
    // Removes the document's images; ends a transaction the connection has open.
    bool DeleteData(int32_t DocID);
    // The image row of a document; an ID below 1 appends a new row to fill. With a positive ID the
    // has-image and has-altered flags follow the sizes.
    bool GetData(int32_t UniqueID = -1);
    // Stores both images of the current row for the document DocID.
    bool SaveData(const QString& DocID);
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
    QString PageCount() const;
    void setPageCount(const QString& v);
    QString PageCountAlt() const;
    void setPageCountAlt(const QString& v);

private:
    QByteArray readBytes(const QString& column) const;
    QString setting(const QString& column) const;

    QString batchScanPath_;
    bool hasImage_ = false;
    bool hasAltered_ = false;
};

}
