// Which templates show a report, by form version, committee level and type and the sub-type: the
// first rule that holds decides.
#include "ReportForms.h"
#include "ValuePrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportForms, TheFirstRuleThatHoldsDecides)
{
    struct Case {
        long version;
        const char* level;
        const char* type;
        const char* sub;
        const char* folder;
        long reportType;
        long formType;
    };
    const Case cases[] = {
        {2, "S", "PAC", "QTR1", "/Reports/1998/", 2, 101},
        {2, "F", "527", "JQY", "/Reports/1998/", 2, 101},
        {0, "S", "PAC", "", "/Reports/1998/", 2, 101},
        {3, "F", "PAC", "JQY", "/Reports/2002/", 3, 1006},
        {3, "S", "PAC", "JQY", "/Reports/2002/", 3, 1009},
        {3, "S", "PAC", "cix", "/Reports/2002/", 3, 1010},
        {3, "S", "PAC", "NPC", "/Reports/2002/", 3, 1004},
        {3, "S", "527", "QTR1", "/Reports/2002/", 3, 1005},
        {4, "F", "527", "JQY", "/Reports/2007/", 4, 2006},
        {4, "S", "527", "JQY", "/Reports/2007/", 4, 2003},
        {4, "S", "IXE", "VEQ", "/Reports/2007/", 4, 2001},
        {4, "S", "PAC", "JQY", "/Reports/2002/", 3, 1009},
        {4, "M", "PAC", "VEQ", "/Reports/2007/", 4, 2009},
        {4, "S", "PAC", "MVEQ", "/Reports/2007/", 4, 2019},
        {4, "S", "PAC", "CIX", "/Reports/2007/", 4, 2010},
        {4, "S", "PAC", "NPC", "/Reports/2007/", 4, 2005},
        {4, "", "", "", "/Reports/2007/", 4, 2005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.version << " " << c.level << " " << c.type << " " << c.sub);
        const ReportForms::Choice f = ReportForms::ForVersion(c.version, c.level, c.type, c.sub);
        EXPECT_EQ(f.folder, c.folder);
        EXPECT_EQ(f.reportType, c.reportType);
        EXPECT_EQ(f.formType, c.formType);
    }
}

}
