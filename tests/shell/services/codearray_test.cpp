// The lookup list behind a combo box: entries in order, trimmed reads, exact searches.
#include "clsCodeArray.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeArray, AddReturnsTheIndexAndReadsOutsideGiveNothing)
{
    clsCodeArray a;
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Add("IND", "I", "INDIVIDUAL"), 0);
    EXPECT_EQ(a.Add("ORG", "", "ORGANIZATION"), 1);
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(a.Code(1), "ORG");
    EXPECT_EQ(a.Extra(0), "I");
    EXPECT_EQ(a.Desc(0), "INDIVIDUAL");
    EXPECT_EQ(a.Desc(QString("ORG")), "ORGANIZATION");
    for (long i : {-1L, 2L, 99L}) {
        EXPECT_EQ(a.Code(i), "") << i;
        EXPECT_EQ(a.Extra(i), "") << i;
        EXPECT_EQ(a.Desc(i), "") << i;
    }
    EXPECT_EQ(a.Desc(QString("XYZ")), "");
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Code(0), "");
    EXPECT_EQ(a.Desc(QString("IND")), "");
    EXPECT_EQ(a.Index("IND"), -1);
}

TEST(CodeArray, IndexSearchesOneColumnExactly)
{
    clsCodeArray a;
    a.Add("", "", "");                      // 0: the empty first entry
    a.Add("  DON  ", "X1", " DONATION ");   // 1: blanks around every text
    a.Add("FEE", "DON", "FEES");            // 2: an extra that is another entry's code
    a.Add("DON", "X2", "SECOND DON");       // 3: a duplicate code
    struct Case {
        QString code, extra, desc;
        long index;
    };
    const Case cases[] = {
        {"DON", "", "", 1},          // stored with blanks, asked without
        {" DON ", "", "", 1},        // asked with blanks
        {"don", "", "", -1},         // letter case counts
        {"", "DON", "", 2},          // the extra column only, though a code DON exists
        {"", "X2", "", 3},
        {"", "", "DONATION", 1},
        {"", "", "", 0},             // the first empty code
        {"FEE", "X2", "SECOND DON", 2},   // only the first non-empty argument counts
        {"NONE", "", "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.Index(c.code, c.extra, c.desc), c.index)
            << c.code.toStdString() << "|" << c.extra.toStdString() << "|" << c.desc.toStdString();
    EXPECT_EQ(a.Desc(QString("DON")), "DONATION") << "the first of two equal codes";
    EXPECT_EQ(a.Code(1), "DON") << "reads are trimmed";

    clsCodeArray noBlank;
    noBlank.Add("A", "", "");
    EXPECT_EQ(noBlank.Index("", "", ""), -1);
}

}
