// Which templates show a report, full and short, by form version, committee level and type and the
// sub-type: the first rule that holds decides.
#include "ReportForms.h"
#include "ValuePrinter.h"

#include <gtest/gtest.h>

namespace {

// Level, type and sub-type can each match a rule of their own, so the order of the rules matters.
// Version 4 with level F and type 527 gives 2006 by its level; level S with type 527 gives 2003 by
// its type, though the sub-type is JQY in both.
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
        long shortFormType;
    };
    // Version 4 with S, PAC and JQY falls back to the 2002 folder, with report type 3 and forms
    // 1009 and 1209, just as version 3 does. The lower-case "cix" must match as well, and empty
    // texts end at the last choice, 2005 and 2007.
    const Case cases[] = {
        {2, "S", "PAC", "QTR1", "/Reports/1998/", 2, 101, 102},
        {2, "F", "527", "JQY", "/Reports/1998/", 2, 101, 102},
        {0, "S", "PAC", "", "/Reports/1998/", 2, 101, 102},
        {3, "F", "PAC", "JQY", "/Reports/2002/", 3, 1006, 1008},
        {3, "S", "PAC", "JQY", "/Reports/2002/", 3, 1009, 1209},
        {3, "S", "PAC", "cix", "/Reports/2002/", 3, 1010, 1210},
        {3, "S", "PAC", "NPC", "/Reports/2002/", 3, 1004, 1014},
        {3, "S", "527", "QTR1", "/Reports/2002/", 3, 1005, 1007},
        {3, "S", "IXE", "QTR2", "/Reports/2002/", 3, 1005, 1007},
        {4, "F", "527", "JQY", "/Reports/2007/", 4, 2006, 2008},
        {4, "S", "527", "JQY", "/Reports/2007/", 4, 2003, 2004},
        {4, "S", "IXE", "VEQ", "/Reports/2007/", 4, 2001, 2002},
        {4, "S", "PAC", "JQY", "/Reports/2002/", 3, 1009, 1209},
        {4, "M", "PAC", "VEQ", "/Reports/2007/", 4, 2009, 2209},
        {4, "S", "PAC", "MVEQ", "/Reports/2007/", 4, 2019, 2219},
        {4, "S", "PAC", "CIX", "/Reports/2007/", 4, 2010, 2010},
        {4, "S", "PAC", "NPC", "/Reports/2007/", 4, 2005, 2007},
        {4, "", "", "", "/Reports/2007/", 4, 2005, 2007},
    };
    for (const Case& c : cases) {
        // The cases carry no label, so the inputs themselves name the failing one.
        SCOPED_TRACE(::testing::Message() << c.version << " " << c.level << " " << c.type << " " << c.sub);
        const ReportForms::Choice f = ReportForms::ForVersion(c.version, c.level, c.type, c.sub);
        EXPECT_EQ(f.folder, c.folder);
        EXPECT_EQ(f.reportType, c.reportType);
        EXPECT_EQ(f.formType, c.formType);
        EXPECT_EQ(f.shortFormType, c.shortFormType);
    }
}

}
