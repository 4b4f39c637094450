// The filing data file's library: how each kind of field is written, what a record line and the
// header line look like, the document closed by Finish, and the writer that replaces a file whole
// or leaves it alone.
#include "AppError.h"
#include "ExportDocument.h"
#include "ExportWriter.h"
#include "FileBytes.h"
#include "FullFolder.h"
#include "LockedFolder.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs f and gives the number of the tw::AppError it throws, or 0 when it returns normally. A
// refusal is therefore checked by comparing with a nonzero number, and a call that is wrongly
// accepted fails that comparison. An exception of another type is not caught here and ends the
// test as a failure.
long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const tw::AppError& e) {
        return e.number();
    }
    return 0;
}

// AppendLine writes into a buffer the caller owns, so a new array is used here to get the one
// record's line alone, its closing CR LF included.
QByteArray line(const ExportRecord& r)
{
    QByteArray out;
    r.AppendLine(out);
    return out;
}

// The records are shared by the cases, so a value written by one case is still there when the next
// one runs. The account and name cases each take a position of their own, while the three double
// cases write position 6 again and expect the newer value.
TEST(ExportFields, EachTypeIsWrittenInItsOneForm)
{
    struct Case {
        const char* what;
        // The setter takes the base type, which lets one table drive records of different kinds.
        std::function<void(ExportRecord&)> set;
        int position;
        QByteArray expected;
    };
    // Account: 3 text, 6 amount, 16 16-bit integer. Name: 4 yes/no. Gns: 7 32-bit integer.
    // Endorser: 6 double.
    ExportAccountRecord account;
    ExportNameRecord name;
    ExportGnSRecord gns;
    ExportLoanEndorserRecord endorser;
    // The line break rule traced: in "\nA\rB\n\rC" the first break gives one blank, the CR
    // another, and LF CR gives two, because only CR LF in that order counts as a single break.
    // U+2028 and U+2029 count as breaks as well. Quotes are doubled inside the outer pair, so 300
    // quotes become 600 plus 2.
    const std::vector<std::pair<ExportRecord*, Case>> cases = {
        {&account, {"plain text", [](ExportRecord& r) { r.setText(3, u"FIRST BANK"); }, 3, "\"FIRST BANK\""}},
        {&account, {"empty text", [](ExportRecord& r) { r.setText(5, u""); }, 5, "\"\""}},
        {&account, {"inner quotes doubled", [](ExportRecord& r) { r.setText(17, u"NOTE \"X\""); }, 17, "\"NOTE \"\"X\"\"\""}},
        {&account, {"comma kept, a line break a blank", [](ExportRecord& r) { r.setText(8, u"A,\r\nB"); }, 8, "\"A, B\""}},
        {&account, {"each lone break a blank", [](ExportRecord& r) { r.setText(13, u"\nA\rB\n\rC\u2028D\u2029"); }, 13,
                    "\" A B  C D \""}},
        {&account, {"a long text's breaks and quotes",
                    [](ExportRecord& r) { r.setText(14, QString(300, u'x') + QStringLiteral("\"\r\n")); }, 14,
                    '"' + QByteArray(300, 'x') + "\"\" \""}},
        {&account, {"blanks kept", [](ExportRecord& r) { r.setText(9, u"  X  "); }, 9, "\"  X  \""}},
        {&account, {"UTF-8", [](ExportRecord& r) { r.setText(10, u"Zoë €"); }, 10, "\"Zo\xc3\xab \xe2\x82\xac\""}},
        {&account, {"256 characters", [](ExportRecord& r) { r.setText(11, QString(256, u'\u20ac')); }, 11,
                    '"' + QString(256, u'\u20ac').toUtf8() + '"'}},
        {&account, {"long text with quotes", [](ExportRecord& r) { r.setText(12, QString(300, u'"')); }, 12,
                    '"' + QByteArray(600, '"') + '"'}},
        {&account, {"amount", [](ExportRecord& r) { r.setAmount(6, tw::Currency::fromCents(125000)); }, 6, "1250.0000"}},
        {&account, {"negative amount", [](ExportRecord& r) { r.setAmount(7, tw::Currency::fromCents(-1250)); }, 7, "-12.5000"}},
        {&name, {"yes", [](ExportRecord& r) { r.setYesNo(4, true); }, 4, "-1"}},
        {&name, {"no", [](ExportRecord& r) { r.setYesNo(5, false); }, 5, "0"}},
        {&name, {"16-bit integer", [](ExportRecord& r) { r.setInteger(3, -32768); }, 3, "-32768"}},
        {&gns, {"32-bit integer", [](ExportRecord& r) { r.setInteger(7, 2147483647); }, 7, "2147483647"}},
        {&endorser, {"whole double", [](ExportRecord& r) { r.setDouble(6, 50); }, 6, "50"}},
        {&endorser, {"double", [](ExportRecord& r) { r.setDouble(6, 12.5); }, 6, "12.5"}},
        {&endorser, {"shortest double", [](ExportRecord& r) { r.setDouble(6, 0.1 + 0.2); }, 6, "0.30000000000000004"}},
    };
    // Field gives the text exactly as it will stand in the line, quotes included, so the expected
    // values carry their outer quotes.
    for (const auto& [record, c] : cases) {
        c.set(*record);
        EXPECT_EQ(record->Field(c.position), c.expected) << c.what;
        EXPECT_TRUE(record->IsWritten(c.position)) << c.what;
    }
    ExportAccountRecord fresh;
    fresh.setAmount(6, {});
    // The lowest amount is the lowest 64-bit integer counted in ten-thousandths. It has no
    // positive counterpart in 64 bits, so a formatter that negates first and prints the digits
    // afterwards would overflow on it.
    fresh.setAmount(7, tw::Currency::min());
    EXPECT_EQ(fresh.Field(6), "0.0000");
    EXPECT_EQ(fresh.Field(7), "-922337203685477.5808");
    EXPECT_FALSE(fresh.IsWritten(3));
    // An unwritten field is a null array, while a text set to empty is the two quote characters.
    // The two must stay apart, since they look different in the line.
    EXPECT_TRUE(fresh.Field(3).isNull());
}

TEST(ExportFields, AFieldTakesOnlyItsOwnTypeAndRange)
{
    ExportCoverRecord cover;
    // The type is checked against the position, not against the content: the text 2007 would read
    // as a number and is refused all the same.
    EXPECT_EQ(errorOf([&] { cover.setText(7, u"2007"); }), tw::err::TypeMismatch);     // a 16-bit integer
    EXPECT_EQ(errorOf([&] { cover.setInteger(1, 57); }), tw::err::TypeMismatch);       // a text
    EXPECT_EQ(errorOf([&] { cover.setAmount(15, {}); }), tw::err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { cover.setYesNo(20, true); }), tw::err::TypeMismatch);
    // One step beyond each end of the 16-bit range, which runs from -32768 to 32767. The value is
    // refused, not cut down to 16 bits.
    EXPECT_EQ(errorOf([&] { cover.setInteger(7, 32768); }), tw::err::Overflow);
    EXPECT_EQ(errorOf([&] { cover.setInteger(7, -32769); }), tw::err::Overflow);
    // Positions start at 1 and the cover record ends at 23, so 0 and 24 are the nearest ones
    // outside. A wrong position raises number 9, not the type error.
    EXPECT_EQ(errorOf([&] { cover.setText(0, u"x"); }), 9);
    EXPECT_EQ(errorOf([&] { cover.setText(24, u"x"); }), 9);
    ExportGnSRecord gns;
    // 2147483648 is one more than a 32-bit integer holds. The range check has to see the wide
    // value before it is narrowed, or it would arrive as a negative number.
    EXPECT_EQ(errorOf([&] { gns.setInteger(7, 2147483648LL); }), tw::err::Overflow);
    ExportLoanEndorserRecord endorser;
    // Infinity has no decimal digits to write, so it counts as an overflow, not as a text such as
    // "inf".
    EXPECT_EQ(errorOf([&] { endorser.setDouble(6, std::numeric_limits<double>::infinity()); }), tw::err::Overflow);
    // A refused value leaves the field as it was.
    EXPECT_FALSE(cover.IsWritten(7));
    cover.setInteger(7, 2007);
    // The same rule with a value already in place: 99999 is refused and the 2007 set before it
    // remains.
    EXPECT_EQ(errorOf([&] { cover.setInteger(7, 99999); }), tw::err::Overflow);
    EXPECT_EQ(cover.Field(7), "2007");
}

TEST(ExportRecords, EachKindHasItsTagAndLastPosition)
{
    // The tuple holds plain ExportRecord values, so each derived record is cut down to its base
    // when it is stored. Tag, field count and line must therefore come from data in the base;
    // anything a derived class kept for itself would be lost here.
    const std::vector<std::tuple<ExportRecord, const char*, int>> kinds = {
        {ExportCoverRecord(), "CVR", 23},        {ExportNameRecord(), "NAM", 47},
        {ExportOfficerRecord(), "OFF", 15},      {ExportAccountRecord(), "ACT", 17},
        {ExportSummaryRecord(), "SUM", 44},      {ExportGnSRecord(), "GNS", 15},
        {ExportGnSItemRecord(), "GNI", 18},      {ExportReceiptRecord(), "REC", 37},
        {ExportLoanEndorserRecord(), "LEN", 15}, {ExportExpenditureRecord(), "EXP", 36},
        {ExportDebtRecord(), "DBT", 16},         {ExportDebtItemRecord(), "DBI", 15},
        {ExportTransferRecord(), "TRN", 12},     {ExportSupportRecord(), "SUP", 12},
        {ExportExemptSaleRecord(), "EXS", 18},   {ExportExemptSaleItemRecord(), "ESI", 12},
        {ExportExpenditureItemRecord(), "EPI", 17},
    };
    for (const auto& [record, tag, last] : kinds) {
        EXPECT_STREQ(record.Tag(), tag);
        EXPECT_EQ(record.FieldCount(), last) << tag;
        // A record nobody wrote to: its tag and a comma for every position.
        EXPECT_EQ(line(record), "~" + QByteArray(tag) + QByteArray(last, ',') + "\r\n");
    }
}

TEST(ExportRecords, ALineHoldsEveryPositionInOrderWhateverOrderTheyWereSetIn)
{
    ExportOfficerRecord officer;
    // The positions are set as 15, 5, 1, 7 so that the order of writing and the order in the line
    // cannot agree by chance.
    officer.setInteger(15, 0);
    officer.setText(5, u"COM");
    officer.setText(1, u"-57");
    officer.setText(7, u"");
    // Position 6 was not set and leaves nothing between its commas, while position 7 was set to an
    // empty text and shows two quotes. Eight commas lead from position 7 to the 0 at position 15.
    EXPECT_EQ(line(officer), "~OFF,\"-57\",,,,\"COM\",,\"\",,,,,,,,0\r\n");
    EXPECT_EQ(officer.WriteOrder(), (std::vector<int>{15, 5, 1, 7}));
    officer.setText(5, u"TRS");   // set again: the new value, and the last place in the order
    EXPECT_EQ(officer.Field(5), "\"TRS\"");
    // Writing a position again moves it to the end and does not list it twice: 15, 5, 1, 7 becomes
    // 15, 1, 7, 5.
    EXPECT_EQ(officer.WriteOrder(), (std::vector<int>{15, 1, 7, 5}));

    ExportSummaryRecord summary;
    // -1 says that PrepareTotals has not been called, which keeps that state apart from 0, a call
    // made before the first field was written.
    EXPECT_EQ(summary.PreparedAfter(), -1);
    summary.setText(1, u"9");
    summary.setAmount(5, {});
    summary.PrepareTotals();
    summary.setAmount(6, {});
    // Two fields, 1 and 5, had been written when PrepareTotals was called. The later write of
    // position 6 does not change the mark.
    EXPECT_EQ(summary.PreparedAfter(), 2);
}

TEST(ExportDocuments, RecordsKeepTheirOrderAndFinishClosesTheDocument)
{
    ExportDocument doc;
    ExportCoverRecord cover;
    cover.setText(1, u"57");
    doc.AddCover(cover);
    doc.AddName(ExportNameRecord());
    doc.AddAccount(ExportAccountRecord());
    doc.AddName(ExportNameRecord());
    // An ASSERT, because the lines below index into the records and must not run on a shorter
    // list.
    ASSERT_EQ(doc.Records().size(), 4u);
    EXPECT_STREQ(doc.Records()[0].Tag(), "CVR");
    EXPECT_EQ(doc.Records()[0].Field(1), "\"57\"");
    EXPECT_STREQ(doc.Records()[2].Tag(), "ACT");
    EXPECT_STREQ(doc.Records()[3].Tag(), "NAM");
    EXPECT_FALSE(doc.IsFinished());
    doc.Finish();
    EXPECT_TRUE(doc.IsFinished());
    // Once finished, the document refuses a further record with an error and its list stays as it
    // was; the count is checked again below.
    EXPECT_EQ(errorOf([&] { doc.AddTransfer(ExportTransferRecord()); }), tw::err::InvalidProcedureCall);
    EXPECT_EQ(doc.Records().size(), 4u);
}

TEST(ExportDocuments, KeptRecordsReadBackWhateverTheirSize)
{
    // Records of every size kept together: many small ones fill several blocks of the document,
    // and one text too large for a block stands alone between them.
    ExportDocument doc;
    const QString huge(300000, u'Z');
    // The large text sits in the middle, at 1500, so small records are stored both before and
    // after it. The smaller texts change letter with i, from A to Z and round again, so a record
    // read from a wrong place shows up.
    for (int i = 0; i < 3000; ++i) {
        ExportAccountRecord r;
        r.setText(3, i == 1500 ? huge : QString(400, QChar(u'A' + i % 26)));
        r.setInteger(16, i);
        // The record is moved in and not used afterwards.
        doc.AddAccount(std::move(r));
    }
    ASSERT_EQ(doc.Records().size(), 3000u);
    // Both ends of the list, the large record and its two neighbours, where a mistake in switching
    // between blocks would show first.
    for (const int i : {0, 1499, 1500, 1501, 2999}) {
        const ExportRecord& r = doc.Records()[size_t(i)];
        const QString text = i == 1500 ? huge : QString(400, QChar(u'A' + i % 26));
        EXPECT_EQ(r.Field(3), '"' + text.toUtf8() + '"') << i;
        EXPECT_EQ(r.Field(16), QByteArray::number(i)) << i;
        // Position 4 lies between two written ones and must still read as unwritten after being
        // stored.
        EXPECT_FALSE(r.IsWritten(4)) << i;
    }
}

// A finished document with a full header and one transfer, and a writer aimed at it. The writer
// keeps a pointer to the document and a callback that uses messages; being declared last it is
// destroyed first, while both still exist.
class ExportWriting : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ExportDocument doc;
    std::vector<QString> messages;
    ExportWriter writer;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ExportHeader& h = doc.Header();
        h.setVersion("4.12.0");
        h.setSource("Tarnwick v.4.4.33");
        h.setFieldSeparator(",");
        h.setRowIndicator("~");
        h.setStringSeparator("\"");
        h.setFlagA("Y");
        h.setFlagB("Y");
        ExportTransferRecord t;
        t.setText(1, u"5");
        t.setAmount(6, tw::Currency::fromDollars(20));
        doc.AddTransfer(t);
        doc.Finish();
        writer.setDocument(&doc);
        // Write itself returns only true or false. The reason for a failure arrives through this
        // callback, so the tests count and read the collected messages.
        writer.setDllError([this](const QString& m) { messages.push_back(m); });
    }
    // A disk filled by a test has room again.
    void TearDown() override { tw::WholeFile::setOpener({}); }
    // A file that cannot be opened gives a marker text instead of an empty array, so a missing
    // file is not mistaken for an empty one.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// The string separator is itself written as a quoted text: its one quote is doubled and put
// between two more, which makes four. In the transfer line five commas lead from position 1 to
// position 6, and six more stand for positions 7 to 12.
const QByteArray kFile = "~HDR,\"4.12.0\",\"Tarnwick v.4.4.33\",\",\",\"~\",\"\"\"\",\"Y\",\"Y\"\r\n"
                         "~TRN,\"5\",,,,,20.0000,,,,,,\r\n";

TEST_F(ExportWriting, WritesTheHeaderAndEveryRecordToPathAndFileName)
{
    // The folder is given without and with a closing slash, and both must lead to the same file.
    // The second round also writes over the file left by the first.
    for (const QString& folder : {dir.path(), dir.path() + "/"}) {
        writer.setPath(folder);
        writer.setFileName("C1_2007_Q2_0_06302007.twd");
        EXPECT_TRUE(writer.Write());
        EXPECT_EQ(read(dir.path() + "/C1_2007_Q2_0_06302007.twd"), kFile);
    }
    EXPECT_TRUE(messages.empty());
    // FileBytes builds the content without touching the disk and must agree with what Write
    // stores.
    EXPECT_EQ(ExportWriter::FileBytes(doc), kFile);
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"C1_2007_Q2_0_06302007.twd"});
}

// An export killed halfway left its hidden ".part" beside the file; the next export of that name
// takes the name whole and removes it. Another name's, and one of the same name another writer
// holds, stay.
TEST_F(ExportWriting, TheNextWriteOfANameRemovesWhatAKilledWriteLeft)
{
    const QString name = "C1_2007_Q2_0_06302007.twd";
    // The pattern is a dot, the full name of the target file, a part that differs between writers,
    // and ".part". The other name below has the same pattern but belongs to a different target, so
    // matching on the ending alone would remove too much.
    const QString left = "." + name + ".k1lled00.part";
    const QString other = ".C1_2007_Q1_0_03312007.twd.k1lled00.part";
    // A second writer of the same name, open during the whole Write. Its temporary file matches
    // the leftover's pattern too, so the name cannot tell the two apart; what differs is that this
    // one is still held.
    tw::WholeFile running(dir.path() + "/" + name);
    ASSERT_TRUE(running.open());
    for (const QString& n : {left, other})
        ASSERT_TRUE(twtest::putFileBytes(dir.path() + "/" + n, "~HDR,\"4.12"));
    writer.setPath(dir.path());
    writer.setFileName(name);
    EXPECT_TRUE(writer.Write());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(read(dir.path() + "/" + name), kFile);
    // The names start with a dot, so QDir leaves them out unless Hidden is asked for.
    const QStringList found = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_FALSE(found.contains(left)) << found.join(", ").toStdString();
    EXPECT_TRUE(found.contains(other)) << found.join(", ").toStdString();
    EXPECT_EQ(found.size(), 3) << "the file, another name's, and the running writer's own: " << found.join(", ").toStdString();
    running.cancel();
}

TEST_F(ExportWriting, AFailedWriteSaysWhyAndLeavesTheOldFileAlone)
{
    const QString locked = dir.path() + "/locked";
    ASSERT_TRUE(QDir().mkpath(locked));
    QFile old(locked + "/r.twd");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("OLD");
    old.close();
    {
        // The lock lasts to the end of this block. The successful Write further down depends on
        // the folder being writable again by then.
        twtest::LockedFolder lock(locked);
        // Some accounts, root for one, can write to a folder whatever its permissions say. The
        // failure cannot be produced there, so the test is skipped.
        if (!lock.locked())
            GTEST_SKIP() << "no folder can be made unwritable here";
        writer.setPath(locked + "/");
        writer.setFileName("r.twd");
        EXPECT_FALSE(writer.Write());
    }
    ASSERT_EQ(messages.size(), 1u);
    // The path was set with a closing slash, and the message must still show a single slash before
    // the file name.
    EXPECT_TRUE(messages[0].startsWith("Could not write the file " + locked + "/r.twd: ")) << messages[0].toStdString();
    // Something must follow the colon. The wording of that reason is left open here.
    EXPECT_GT(messages[0].size(), QString("Could not write the file " + locked + "/r.twd: ").size());
    EXPECT_EQ(read(locked + "/r.twd"), "OLD");
    // Where it can be written, the new file replaces the old one whole.
    EXPECT_TRUE(writer.Write());
    // The same writer with the same settings succeeds now, so a failed Write leaves nothing behind
    // that blocks the next one.
    EXPECT_EQ(read(locked + "/r.twd"), kFile);

    // A folder that does not exist, no file name, no document: each one message and false.
    messages.clear();
    // The file name is still r.twd from above, which is why the first message names it in the
    // missing folder.
    writer.setPath(dir.path() + "/missing/");
    EXPECT_FALSE(writer.Write());
    writer.setPath(dir.path());
    writer.setFileName("");
    EXPECT_FALSE(writer.Write());
    writer.setFileName("x.twd");
    // A null document is reported through the callback like the other failures, and no empty file
    // is created for it.
    writer.setDocument(nullptr);
    EXPECT_FALSE(writer.Write());
    // Three failed writes give exactly three messages. The ASSERT also guards the indexes used
    // below.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[0].startsWith("Could not write the file " + dir.path() + "/missing/r.twd: "));
    EXPECT_EQ(messages[2], "Could not write the file " + dir.path() + "/x.twd: there is no document to write");
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.twd"));
}

// On a full disk, or one that fills up while the records are written, the writer says why and
// the file filed before keeps its bytes; nothing is left beside it.
TEST_F(ExportWriting, AFullDiskSaysWhyAndLeavesTheOldFileAlone)
{
    const QString file = dir.path() + "/r.twd";
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("OLD");
    old.close();
    // Enough records that the file is written in several slices.
    ExportDocument big;
    // Header gives a reference, so this assignment copies the fixture's header into the new
    // document.
    big.Header() = doc.Header();
    for (int i = 0; i < 30000; ++i) {
        ExportTransferRecord t;
        t.setText(1, QString::number(i));
        t.setAmount(6, tw::Currency::fromDollars(i));
        big.AddTransfer(t);
    }
    big.Finish();
    writer.setDocument(&big);
    writer.setPath(dir.path());
    writer.setFileName("r.twd");
    // With no room at all the first bytes fail. With 100000 the write starts well and fails later:
    // a line with a five-digit number is 35 bytes long, so the 20000 lines from 10000 on take
    // 700000 bytes by themselves.
    for (qint64 room : {0, 100000}) {
        SCOPED_TRACE(room);
        // Cleared in each round, so one message means one from this Write.
        messages.clear();
        twtest::FullFolder::Fill(dir.path(), room);
        EXPECT_FALSE(writer.Write());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Could not write the file " + file + ": No space left on device");
        EXPECT_EQ(read(file), "OLD");
        // Hidden files are listed too, because an unfinished temporary file would have a name that
        // starts with a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.twd"});
    }
}

}
