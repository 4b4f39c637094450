// The verification library as a program meets it: creation, interface identities and tables.
#include "RecordingConnection.h"
#include "TW_Report_Verify_bus.h"
#include "clsError_List.h"
#include "clsLookup_List.h"
#include "clsReport_List.h"

#include <gtest/gtest.h>

using namespace TW_Report_Verify_bus;
using twtest::RecordingScope;

namespace {

// Each class is created once by name and once by identifier, and the object made from the
// identifier has to name the same ProgID, so a pair that does not belong together fails.
TEST(VerifyLibrary, CreatesEachClassByProgIdOrClassIdentifier)
{
    RecordingScope scope;
    const std::pair<const char*, const char*> cases[] = {
        {"TW_Report_Verify_bus.clsReport_List", "{357284a9-63e6-436b-9f9c-bd495d094aaa}"},
        {"TW_Report_Verify_bus.clsError_List", "9AF4889A-6966-471C-BBBC-351E0717C61B"},
        {"TW_Report_Verify_bus.clsLookup_List", "{428a5763-3e6e-4a7c-8f70-7101e2bf3d7c}"},
    };
    // Ties the table to the library's own list: a class added to Classes() fails here until it has
    // a row.
    ASSERT_EQ(Classes().size(), std::size(cases));
    for (const auto& [progId, classId] : cases) {
        auto a = CreateObject(QString::fromUtf8(progId));
        // The identifiers are written with braces in lower case and without braces in upper case,
        // and both forms have to find their class.
        auto b = CreateObject(QString::fromUtf8(classId));
        ASSERT_TRUE(a && b) << progId;
        EXPECT_EQ(b->ProgID(), QString::fromUtf8(progId));
    }
    EXPECT_NE(dynamic_cast<clsReport_List*>(CreateObject("TW_Report_Verify_bus.clsReport_List").get()), nullptr);
    // A ProgID that is not in the library's list gives a null pointer, not an exception.
    EXPECT_EQ(CreateObject("TW_document_bus.clsDocument"), nullptr);
    // The C entry point hands back a raw pointer, and the unique_ptr takes over deleting it.
    std::unique_ptr<tw::agency::ComObject> viaC(TW_Report_Verify_bus_CreateObject("{357284a9-63e6-436b-9f9c-bd495d094aaa}"));
    ASSERT_TRUE(viaC);
    EXPECT_EQ(viaC->ClassID(), QStringLiteral("{357284a9-63e6-436b-9f9c-bd495d094aaa}"));
}

TEST(VerifyLibrary, ObjectsAnswerToTheirInterfacesAndEarlierOnes)
{
    RecordingScope scope;
    clsReport_List list;
    for (const char* iid : {"e460b8f6-0207-4b35-89db-5158c6a762ea", "{52EDFEBB-ACD4-4969-ADC6-AD621AC9289C}",
                            "3b57b209-6b2b-4af9-bd58-18d25b2bff46", "6bd9ae73-fef6-41ab-85e6-f2c769265103"})
        EXPECT_TRUE(list.SupportsInterface(iid)) << iid;
    // This is an interface of clsLookup_List, as the next loop shows, so the answer depends on the
    // class asked.
    EXPECT_FALSE(list.SupportsInterface("f0c94c63-02e5-4bdc-a37d-79cd67f017e9"));
    clsLookup_List lookups;
    for (const char* iid : {"f0c94c63-02e5-4bdc-a37d-79cd67f017e9", "28937fed-13b0-4015-a7e9-51d6b70731ad",
                            "bb09665a-a9c6-4df6-b163-522e4894d8fe"})
        EXPECT_TRUE(lookups.SupportsInterface(iid)) << iid;
    clsError_List errors;
    EXPECT_TRUE(errors.SupportsInterface("5cc7bc77-249e-4950-af4b-2ba603c0452d"));
    EXPECT_FALSE(errors.SupportsInterface("e460b8f6-0207-4b35-89db-5158c6a762ea"));
    EXPECT_EQ(list.Table(), QStringLiteral("ref_report"));
}

}
