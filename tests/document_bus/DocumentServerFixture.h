#pragma once
// clsDocument on the stand-in server database, connected as the program connects it, with the
// list's keys and a stored column read back.
#include "ServerTestDb.h"
#include "TW_document_bus.h"
#include "clsDocument.h"

#include <gtest/gtest.h>
#include <vector>

namespace twtest {

class DocumentServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServerDb& s = ServerDb::get();
        ASSERT_TRUE(doc.ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false));
    }
    // The unique_id of every row of the list, in its order.
    std::vector<int> ids()
    {
        std::vector<int> out;
        if (!doc.DataReady())
            return out;
        for (doc.MoveFirst(); !doc.EOF_(); doc.MoveNext())
            out.push_back(doc.UniqueID());
        doc.MoveFirst();
        return out;
    }
    QString column(int id, const char* col)
    {
        return ServerDb::get().adminValue(QStringLiteral("SELECT %1::text FROM ref_document WHERE unique_id = $1").arg(col),
                                          {QString::number(id)});
    }
    QString filter(const QString& DocType, const QString& Year, bool UseComm, const QString& Name,
                   const QString& First, const QString& Last, bool UseName, const QString& DateType,
                   const QString& Begin, const QString& End, const QString& NameType, bool NotLinked)
    {
        return doc.SetupFilter(DocType, "", Year, UseComm, "", Name, First, Last, UseName, DateType, Begin, End, "",
                               NameType, NotLinked);
    }

    TW_document_bus::clsDocument doc;
};

}
