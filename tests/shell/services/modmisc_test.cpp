// Display lines for person names and addresses, and the organisation word.
#include "ServiceFixture.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"
#include "modMisc.h"

using modMisc::FormatAddress;
using modMisc::FormatPersonName;

namespace {

// Checks three text builders of modMisc against tables of inputs and exact outputs: a person's
// name line, an address block and the word for an organisation. The first two get all their parts
// as arguments, so each table row stands alone. The third also depends on the global
// modGlobal::gCommitteeInfo, so its test points that at a committee it has just inserted and
// clears it at the end.
class DisplayLines : public twtest::ServiceFixture {};

TEST_F(DisplayLines, PersonNames)
{
    struct Case {
        QString title, first, middle, last, suffix, nick;
        bool lastFirst;
        QString out;
    };
    // Parts are trimmed and empty ones leave no doubled space, so a middle name of two blanks
    // vanishes from the MR JOHN row. With the last name first, the comma is written even when
    // there is nothing around it, which is why an empty name gives a lone comma.
    const Case cases[] = {
        {"", "JOHN", "Q", "PUBLIC", "JR", "", false, "JOHN Q PUBLIC JR"},
        {"", "JOHN", "", "PUBLIC", "JR", "", false, "JOHN PUBLIC JR"},
        {"", "JOHN", "Q", "PUBLIC", "JR", "JACK", false, "JOHN Q \"JACK\" PUBLIC JR"},
        {"", "JOHN", "Q", "PUBLIC", "JR", "JACK", true, "PUBLIC JR, JOHN Q \"JACK\""},
        {"", "JOHN", "Q", "PUBLIC", "", "", true, "PUBLIC, JOHN Q"},
        {"DR", "JANE", "", "DOE", "", "", false, "DR JANE DOE"},
        {"", "", "", "", "", "", false, ""},
        {"", "", "", "", "", "", true, ","},
        {"  MR ", "  JOHN ", "  ", " PUBLIC  ", " ", "  JACK  ", false, "MR JOHN \"JACK\" PUBLIC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPersonName(c.title, c.first, c.middle, c.last, c.suffix, c.nick, false, c.lastFirst), c.out)
            << c.out.toStdString();
    // The seventh argument puts the nickname ahead of the middle name; the rows above pass false
    // and get it after.
    EXPECT_EQ(FormatPersonName("", "JOHN", "Q", "PUBLIC", "", "JACK", true, false), "JOHN \"JACK\" Q PUBLIC");
}

TEST_F(DisplayLines, Addresses)
{
    const QString crlf = "\r\n";
    struct Case {
        bool us;
        QString a1, a2, city, state, zip, zip4;
        QString out;
    };
    // The zip is printed only behind a state: without one, 12345 and 6789 both drop out. With the
    // us flag off, state and zip are left out even when given.
    const Case cases[] = {
        {true, "12 ELM ST", "", "ANYTOWN", "QV", "12345", "6789", "12 ELM ST\r\n ANYTOWN , QV 12345-6789"},
        {true, "12 ELM ST", "APT 4", "ANYTOWN", "QV", "12345", "6789", "12 ELM ST\r\n APT 4\r\n ANYTOWN , QV 12345-6789"},
        {true, "12 ELM ST", "", "ANYTOWN", "QV", "12345", "", "12 ELM ST\r\n ANYTOWN , QV 12345"},
        {true, "12 ELM ST", "", "ANYTOWN", "", "12345", "6789", "12 ELM ST\r\n ANYTOWN"},
        {true, "", "APT 4", "ANYTOWN", "QV", "12345", "", "APT 4\r\n ANYTOWN , QV 12345"},
        {true, "", "", "ANYTOWN", "", "", "", "ANYTOWN"},
        {false, "1 HIGH ST", "", "LONDON", "QV", "12345", "", "1 HIGH ST\r\n LONDON"},
        {true, "  12 ELM ST  ", "", "  ANYTOWN ", " QV ", " 12345 ", "", "12 ELM ST\r\n ANYTOWN , QV 12345"},
        {true, "", "", "", "", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAddress(crlf, c.us, false, c.a1, c.a2, "", c.city, c.state, c.zip, c.zip4, "", ""), c.out)
            << c.out.toStdString();
    EXPECT_EQ(FormatAddress(crlf, false, false, "1 HIGH ST", "", "", "LONDON", "", "", "", "", "UK"),
              "1 HIGH ST\r\n LONDON UK");
    EXPECT_EQ(FormatAddress(crlf, true, true, "12 ELM ST", "", "", "ANYTOWN", "", "", "", "ATTN", ""),
              "\r\n12 ELM ST\r\n ANYTOWN ATTN");
}

TEST_F(DisplayLines, EntityLabelFollowsTheCurrentCommittee)
{
    EXPECT_EQ(modMisc::EntityLabel("Org"), "Org") << "no current committee";
    for (const auto& [type, word] : std::vector<std::pair<QString, QString>>{
             {"527", "Entity"}, {"IXE", "Entity"}, {"PAC", "Org"}, {"CAN", "Org"}}) {
        const long id = insert("comm_info", {{"Comm_name", "C " + type}, {"comm_type_code", type}});
        // A new object for each type, so nothing loaded for the one before can decide the word.
        modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
        modGlobal::gCommitteeInfo->setID(id);
        ASSERT_TRUE(modGlobal::gCommitteeInfo->GetCommitteeInfo());
        EXPECT_EQ(modMisc::EntityLabel("Org"), word) << type.toStdString();
    }
    modGlobal::gCommitteeInfo.reset();
    EXPECT_EQ(modMisc::EntityLabel("Org"), "Org");
}

}
