// A program of the agency's, written against the two libraries' headers alone: one object of each
// public class by ProgID, connected to the server, DataReady read where the class has it, then
// released; the server keeps none of their sessions.
#include "ServerTestDb.h"
#include "TW_Report_Verify_bus.h"
#include "TW_document_bus.h"
#include "clsDocReportExport.h"
#include "clsDocument.h"
#include "clsDocumentImage.h"
#include "clsError_List.h"
#include "clsOrg.h"
#include "clsReport_List.h"
#include "clsXrf_Aff_Org_Document.h"
#include "clsXrf_Org_Document.h"

#include <gtest/gtest.h>
#include <unistd.h>

// The two libraries both name a class clsLookup_List: each in its own namespace.
#include "../../document_bus/clsLookup_List.h"
#include "../../report_verify_bus/clsLookup_List.h"

using twtest::ServerDb;

namespace {

template <class T>
bool connectAs(tw::agency::ComObject* o, bool* ready)
{
    auto* t = dynamic_cast<T*>(o);
    if (!t)
        return false;
    ServerDb& s = ServerDb::get();
    const bool ok = t->ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false);
    if constexpr (requires { t->DataReady(); })
        *ready = t->DataReady();
    return ok;
}

// The server counts a session a moment after its client goes: poll until the count is what the
// caller asks for (at least `expected`, or exactly it), at most two seconds.
int sessionsAfterSettling(int expected, bool atLeast = false)
{
    auto settled = [&](int n) { return atLeast ? n >= expected : n == expected; };
    int n = ServerDb::get().otherConnections();
    for (int i = 0; i < 100 && !settled(n); ++i) {
        usleep(20000);
        n = ServerDb::get().otherConnections();
    }
    return n;
}

TEST(NewUser, MakesConnectsAndReleasesOneObjectOfEveryClass)
{
    const int before = ServerDb::get().otherConnections();
    const QStringList progIds{"TW_document_bus.clsXrf_Org_Document", "TW_document_bus.clsOrg",
                              "TW_document_bus.clsXrf_Aff_Org_Document", "TW_document_bus.clsDocumentImage",
                              "TW_document_bus.clsLookup_List", "TW_document_bus.clsDocument",
                              "TW_document_bus.clsDocReportExport", "TW_Report_Verify_bus.clsReport_List",
                              "TW_Report_Verify_bus.clsError_List", "TW_Report_Verify_bus.clsLookup_List"};
    {
        std::vector<std::unique_ptr<tw::agency::ComObject>> objects;
        for (const QString& id : progIds) {
            auto o = id.startsWith("TW_document_bus") ? TW_document_bus::CreateObject(id)
                                                      : TW_Report_Verify_bus::CreateObject(id);
            ASSERT_TRUE(o) << id.toStdString();
            bool ready = false;
            tw::agency::ComObject* p = o.get();
            const bool connected =
                connectAs<TW_document_bus::clsXrf_Org_Document>(p, &ready) || connectAs<TW_document_bus::clsOrg>(p, &ready)
                || connectAs<TW_document_bus::clsXrf_Aff_Org_Document>(p, &ready)
                || connectAs<TW_document_bus::clsDocumentImage>(p, &ready)
                || connectAs<TW_document_bus::clsLookup_List>(p, &ready) || connectAs<TW_document_bus::clsDocument>(p, &ready)
                || connectAs<TW_document_bus::clsDocReportExport>(p, &ready)
                || connectAs<TW_Report_Verify_bus::clsReport_List>(p, &ready)
                || connectAs<TW_Report_Verify_bus::clsError_List>(p, &ready)
                || connectAs<TW_Report_Verify_bus::clsLookup_List>(p, &ready);
            EXPECT_TRUE(connected) << id.toStdString();
            EXPECT_FALSE(ready) << id.toStdString() << ": nothing was loaded yet";
            objects.push_back(std::move(o));
        }
        EXPECT_GE(sessionsAfterSettling(before + int(progIds.size()), true), before + int(progIds.size()));
    }
    EXPECT_EQ(sessionsAfterSettling(before), before);
}

}
