// The payout file: its bytes against a kept copy, its structure, and what it makes of the grid's rows.
#include "ResultsWindowFixture.h"

#include "results/PayoutsOfx.h"
#include "support/HalfCents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>
#include <set>

namespace {

// The kept file beside this source; a relative source name is relative to the build folder, the
// test program's parent.
QString KeptCopy()
{
    QFileInfo source(QStringLiteral(__FILE__));
    if (source.isRelative()) source.setFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../") + source.filePath()));
    return source.dir().filePath(QStringLiteral("data/Payouts.ofx"));
}

class PayoutsOfxTest : public ResultsWindowTest {
protected:
    void SetUp() override
    {
        ResultsWindowTest::SetUp();
        // Eastern Standard Time, whatever the machine's own zone.
        Clock::Set(QDateTime(QDate(2024, 1, 15), QTime(9, 30, 5), QTimeZone("America/New_York")));
        show = AddShow("Spring Show");
    }
    // Money of the event's scope stored on a contestant.
    void Pay(int event, int id, int member, double money)
    {
        Sql("update EventDrawContestants set Earnings = ? where RaceId = ? and EventId = ? and EventDrawId = ? and MemberId = ?",
            {money, show, event, id, member});
    }
    ActionResult Export(const char* node)
    {
        EXPECT_TRUE(Click(node).Ok);
        Ask::ClearScript();
        return logic->cmdExportOFX_Click();
    }
    QByteArray Written() const
    {
        QFile f(QDir(Folder()).filePath("Corvane.OFX"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList Values(const QByteArray& file, const char* tag)
    {
        QStringList values;
        const QString open = QStringLiteral("<%1>").arg(tag);
        for (const QByteArray& line : file.split('\n')) {
            const QString text = QString::fromLatin1(line).trimmed();
            if (text.startsWith(open)) values << text.mid(open.size());
        }
        return values;
    }
    qint64 show = 0;
};

// A team of two paid 50 each, a team whose second contestant holds nothing, and an entry without a time.
TEST_F(PayoutsOfxTest, TheFileEqualsTheKeptCopyAndNestsItsAggregates)
{
    const int ev = AddEvent(show, "Team Roping", "Time", 2);
    const int first = AddRun(show, ev, 1, 8.5, 2);
    const int second = AddRun(show, ev, 2, 9.25, 2);
    AddEntry(show, ev, 3, {{"TimeStatus", "NT"}, {"RunStatus", 5}}, 2);
    Sql("update Members set LastName = ?, FirstName = ?, SSN = ? where MemberId = ?", {"O'Neil & Sons", "Zo\u00eb", "123-45-6789", first});
    Sql("update Members set LastName = ?, FirstName = ? where MemberId = ?", {"A very long family name <Jr>", "Christopher", first + 1});
    Pay(ev, 1, first, 50);
    Pay(ev, 1, first + 1, 50);
    Pay(ev, 2, second, 30.5);
    Open(show);
    ASSERT_TRUE(Export("Team Roping").Ok);
    const QString path = QDir::toNativeSeparators(QDir(Folder()).filePath("Corvane.OFX"));
    EXPECT_EQ(Ask::ShownMessages(), QStringList({"Export complete for Team Roping.  3 Checks exported in the file: " + path}));

    const QByteArray file = Written();
    QFile kept(KeptCopy());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(file, kept.readAll());

    // Aggregates open and close in order; elements with a value close themselves.
    QStringList open, order;
    for (const QByteArray& raw : file.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (!line.startsWith('<')) continue;
        const int end = line.indexOf('>');
        const QString tag = line.mid(1, end - 1);
        if (tag.startsWith('/')) {
            ASSERT_FALSE(open.isEmpty());
            EXPECT_EQ(open.takeLast(), tag.mid(1));
        } else if (end == line.size() - 1) {
            open << tag;
            order << tag;
        }
    }
    EXPECT_TRUE(open.isEmpty());
    EXPECT_EQ(order, QStringList({"OFX", "SIGNONMSGSRSV1", "SONRS", "STATUS", "FI", "BANKMSGSRSV1", "STMTTRNRS", "STATUS", "STMTRS",
                                  "BANKACCTFROM", "BANKTRANLIST", "STMTTRN", "STMTTRN", "STMTTRN", "LEDGERBAL"}));
    EXPECT_EQ(Values(file, "TRNAMT"), QStringList({"-50", "-50", "-30.5"}));
    EXPECT_EQ(Values(file, "BALAMT"), QStringList({"130.5"}));
    const QStringList ids = Values(file, "FITID");
    EXPECT_EQ(std::set<QString>(ids.begin(), ids.end()).size(), 3u);
    for (const QString& memo : Values(file, "MEMO")) EXPECT_FALSE(memo.contains("123-45")) << memo.toStdString();
}

TEST_F(PayoutsOfxTest, IdsStayUniqueWhereRowAndEntryNumbersRunTogether)
{
    // Row 1 of entry 15 and row 11 of entry 5 would give the same digits joined without separators.
    const int ev = AddEvent(show, "Barrels");
    const int fast = AddRun(show, ev, 15, 10);
    for (int id = 1; id <= 9; ++id) AddRun(show, ev, 20 + id, 11 + id);
    const int slow = AddRun(show, ev, 5, 30);
    Pay(ev, 15, fast, 10);
    Pay(ev, 5, slow, 10);
    Open(show);
    ASSERT_TRUE(Export("Barrels").Ok);
    const QStringList ids = Values(Written(), "FITID");
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids[0], QString("20240115093005-1-%1-%2-15").arg(show).arg(ev));
    EXPECT_EQ(ids[1], QString("20240115093005-11-%1-%2-5").arg(show).arg(ev));
}

TEST_F(PayoutsOfxTest, NoPaidRowWritesNoCheck)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 10);
    Open(show);
    ASSERT_TRUE(Export("Barrels").Ok);
    EXPECT_TRUE(Ask::ShownMessages().value(0).contains(".  0 Checks exported"));
    EXPECT_TRUE(Values(Written(), "STMTTRN").isEmpty());
    EXPECT_EQ(Values(Written(), "BALAMT"), QStringList({"0"}));
}

TEST_F(PayoutsOfxTest, AMissingFolderSaysSoAndKeepsTheEarlierFile)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 10);
    Open(show);
    ASSERT_TRUE(Export("Barrels").Ok);
    const QByteArray earlier = Written();
    Module1::OutputPath = QDir(Folder()).filePath("gone");
    Clock::Set(QDateTime(QDate(2024, 1, 16), QTime(8, 0), QTimeZone("America/New_York")));
    Ask::ClearScript();
    const ActionResult failed = logic->cmdExportOFX_Click();
    EXPECT_FALSE(failed.Ok);
    EXPECT_TRUE(failed.Message.contains("gone")) << failed.Message.toStdString();
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    EXPECT_EQ(Written(), earlier);
}

// Each element stands on one line with its value: a line break, tab or other control character in a
// name, an event or a show name becomes a blank.
TEST_F(PayoutsOfxTest, ControlCharactersInTheDataBecomeBlanks)
{
    const int ev = AddEvent(show, "Barrels");
    const int member = AddRun(show, ev, 1, 10);
    Pay(ev, 1, member, 25);
    const struct {
        const char* field;
        const char* sql; // sets the text of the row of that id
        QVariant id;
        QString original;
        const char* tag;
        QString shown; // the element's value, %1 the data
        bool namesEvent; // the tree node takes the new name
    } fields[] = {
        {"a member's name", "update Members set LastName = ? where MemberId = ?", member, "Rider1", "NAME", "%1, No1", false},
        {"the event", "update ShowEvents set EventName = ? where EventId = ?", ev, "Barrels", "MEMO", "SSN:,Spring Show,%1,1st", true},
        {"the show", "update Shows set RaceName = ? where RaceId = ?", show, "Spring Show", "MEMO", "SSN:,%1,Barrels,1st", false},
    };
    const QString characters[] = {"\r", "\n", "\r\n", "\t", "\x0b", "\x1f", "\x7f", QString(QChar(0x85)), QString(QChar(0x2028))};
    for (const auto& f : fields) {
        for (const QString& ch : characters) {
            SCOPED_TRACE(QString("%1, U+%2").arg(f.field).arg(ch.at(0).unicode(), 4, 16, QChar('0')).toStdString());
            const QString value = "Ab" + ch + "Cd";
            Sql(f.sql, {value, f.id});
            Open(show);
            ASSERT_TRUE(Click(f.namesEvent ? value : QString("Barrels")).Ok);
            Ask::ClearScript();
            ASSERT_TRUE(logic->cmdExportOFX_Click().Ok);
            const QByteArray file = Written();
            for (qsizetype i = 0; i < file.size(); ++i) {
                const unsigned char b = static_cast<unsigned char>(file[i]);
                const bool lineEnd = (b == '\r' && i + 1 < file.size() && file[i + 1] == '\n') || (b == '\n' && i > 0 && file[i - 1] == '\r');
                ASSERT_TRUE(lineEnd || (b >= 0x20 && b != 0x7f)) << "byte " << int(b) << " at " << i;
            }
            EXPECT_EQ(Values(file, f.tag), QStringList({f.shown.arg(QString(value).replace(ch, QString(ch.size(), ' ')))}));
            Sql(f.sql, {f.original, f.id});
        }
    }
}

// Each amount as stored, through the grid into the file: a check for every amount of a cent or
// more, rounded as all money is, and the balance of them all.
TEST_F(PayoutsOfxTest, AmountsOnHalfACentRoundAsAllMoneyDoes)
{
    const int ev = AddEvent(show, "Barrels", "Time", 1);
    QStringList checks;
    qint64 total = 0;
    int id = 0;
    // Cents as the file writes them: no trailing zeros, no point for whole amounts.
    auto decimal = [](qint64 cents) {
        QString text = QString::number(std::abs(cents) / 100) + QStringLiteral(".%1").arg(std::abs(cents) % 100, 2, 10, QChar('0'));
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
        return (cents < 0 ? QStringLiteral("-") : QString()) + text;
    };
    for (const HalfCents::Case& c : HalfCents::kCases) {
        ++id;
        Pay(ev, id, AddRun(show, ev, id, 10.0 + id, 1), c.amount);
        total += c.cents;
        if (c.cents > 0) checks << decimal(-c.cents);
    }
    Open(show);
    ASSERT_TRUE(Export("Barrels").Ok);
    const QByteArray file = Written();
    EXPECT_EQ(Values(file, "TRNAMT"), checks);
    EXPECT_EQ(Values(file, "BALAMT"), QStringList{decimal(total)});
}

TEST(PayoutsOfxPlaces, EachPlaceTakesItsSuffix)
{
    const std::pair<const char*, const char*> cases[] = {{"1", "1st"},   {"2", "2nd"},   {"3", "3rd"},   {"4", "4th"},
                                                         {"11", "11th"}, {"12", "12th"}, {"13", "13th"}, {"21", "21st"},
                                                         {"22", "22nd"}, {"111", "111th"}, {"", "th"},   {"0", "th"}};
    for (const auto& [place, placed] : cases) EXPECT_EQ(PayoutsOfx::Placed(place), placed) << place;
}

} // namespace
