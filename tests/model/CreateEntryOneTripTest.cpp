// An add that goes by this session's last read of its event (on the server, one round trip while
// the read still holds) writes what an add that reads first writes: the same rows and the same
// entry in memory, also when another workstation changed the event in between.
#include "ModelDb.h"
#include "OtherWorkstation.h"
#include "core/Module1.h"
#include "model/EntryIds.h"
#include "model/clsEntry.h"
#include "platform/Clock.h"
#include "platform/SqlLog.h"
#include "platform/Values.h"

#include <QtMath>

namespace {

struct Between {
    const char* name;
    // What the other workstation does between the add that read the event and the next one.
    std::function<void(OtherWorkstation&, qint64 show, int event)> change;
    bool paid = false;     // the next add holds a paid slot
    bool stillOneTrip = true; // on the server the next add still goes in one round trip
};

class CreateEntryOneTrip : public ModelDbTest, public ::testing::WithParamInterface<Between> {
protected:
    // A show whose team event (two slots, rotation 1 not locked) holds entries 1 to 3.
    std::pair<qint64, int> MakeShow(const QString& name)
    {
        const qint64 show = AddShow(name);
        const int event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        Insert(QStringLiteral("EventSections"), {{"ShowId", show}, {"EventId", event}, {"SectionId", 1}, {"DrawLocked", 0}});
        for (int id = 1; id <= 3; ++id) {
            AddEntryRow(show, event, id, {{"DisplayOrder", id}, {"DrawNumber", id}, {"SectionId", 1}});
            AddContestantRow(show, event, id, 1, rider);
            AddContestantRow(show, event, id, 2, heeler);
        }
        return {show, event};
    }

    std::unique_ptr<clsEntry> NewEntry(qint64 show, int event, int n, bool paid)
    {
        auto e = std::make_unique<clsEntry>();
        e->ShowId = show;
        e->EventId = event;
        e->SectionId = 1;
        e->EntryName = n == 1 ? QStringLiteral("O'Neil \"Doc\" & sons") : QString();
        e->EntryNumber = n == 2 ? QStringLiteral("7'") : QString();
        e->FinalTime = qQNaN();
        e->TimerTime = 8.25;
        e->TimeStatus = QString(); // null text
        e->GoEventDrawId = n == 2 ? 2 : 0;
        for (int c = 0; c < 2; ++c) {
            e->AddContestant(c);
            auto slot = e->Contestants(c);
            slot->StoreMemberId(c == 0 ? rider : heeler);
            slot->Description = c == 0 ? QStringLiteral("Header's") : QString();
            slot->MemberRating = c == 0 ? qQNaN() : 4.5;
            slot->EventFee = 30;
            slot->Paid = paid && c == 1;
        }
        return e;
    }

    // Every row of the show, but its own id and name and the row numbers a server's sequence gives.
    QStringList Rows(qint64 show)
    {
        QStringList out;
        for (const char* table : {"EventDraw", "EventDrawContestants", "ShowPayments", "Shows"}) {
            Recordset rs = Sql(QStringLiteral("select * from %1 where RaceId = ? order by rowid").arg(QLatin1String(table)), {show});
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                QStringList row;
                for (int f = 0; f < rs.FieldCount(); ++f) {
                    const QString name = rs.FieldName(f);
                    static const QStringList skipped = {"rowid", "RaceId", "GoRaceId", "PaymentId", "RaceName"};
                    if (skipped.contains(name, Qt::CaseInsensitive)) continue;
                    row << name + '=' + (rs.Value(f).isNull() ? QStringLiteral("NULL") : rs.Text(f));
                }
                out << QLatin1String(table) + ": " + row.join(QLatin1Char(' '));
            }
        }
        return out;
    }

    // What the add left in the entry.
    static QString Fields(clsEntry& e)
    {
        QStringList out{QString::number(e.EventDrawId), QString::number(e.DisplayOrder), QString::number(e.DrawNumber),
                        QString::number(e.LateEntry), e.EntryNumber, QString::number(e.GoEventDrawId), QString::number(e.SectionDraw),
                        QString::number(e.ContCnt), QString::number(e.FinalTime), e.Earnings};
        for (int c = 0; c <= e.ContCnt; ++c) {
            auto slot = e.Contestants(c);
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(slot->EventDrawId).arg(slot->DisplayOrder).arg(slot->EntryOrder).arg(slot->MemberId())
                       .arg(slot->EntryDate);
        }
        return out.join(QLatin1Char(' '));
    }

    // Three adds with the other workstation's change after the first, then two entries added
    // together; readFirst forgets the last read before each add, as the ordinary add reads. Whether
    // the second add sent no statement of its own.
    QStringList Adds(qint64 show, int event, bool readFirst, bool* secondInOneTrip)
    {
        const Between& c = GetParam();
        QStringList out;
        for (int n = 0; n < 3; ++n) {
            if (n == 1) {
                OtherWorkstation other(DbFile());
                c.change(other, show, event);
            }
            if (readFirst) EntryIds::ForgetReads();
            auto e = NewEntry(show, event, n, c.paid && n == 1);
            const qint64 before = SqlLog::Statements();
            EXPECT_TRUE(e->CreateEntry(n == 2, false, false)) << "add " << n;
            if (n == 1) *secondInOneTrip = SqlLog::Statements() == before;
            out << Fields(*e);
        }
        if (readFirst) EntryIds::ForgetReads();
        auto a = NewEntry(show, event, 0, false), b = NewEntry(show, event, 2, false);
        EXPECT_TRUE(clsEntry::CreateEntries({a.get(), b.get()}, false, false, false));
        out << Fields(*a) << Fields(*b);
        return out + Rows(show);
    }

    int rider = 0, heeler = 0;
};

TEST_P(CreateEntryOneTrip, WritesWhatAnAddThatReadsFirstWrites)
{
    rider = AddMember(QStringLiteral("Ann"), QStringLiteral("Able"));
    heeler = AddMember(QStringLiteral("Bo"), QStringLiteral("Baker"));
    Clock::Set(QDateTime(QDate(2027, 5, 6), QTime(14, 15, 16)));
    const auto [readShow, readEvent] = MakeShow(QStringLiteral("Read first"));
    const auto [guessShow, guessEvent] = MakeShow(QStringLiteral("By the last read"));
    bool oneTrip = false;
    const QStringList read = Adds(readShow, readEvent, true, &oneTrip);
    EXPECT_FALSE(oneTrip);
    const QStringList guessed = Adds(guessShow, guessEvent, false, &oneTrip);
    EXPECT_EQ(guessed.join('\n').toStdString(), read.join('\n').toStdString());
    EXPECT_EQ(oneTrip, TestDb::OnServer() && GetParam().stillOneTrip);
    Clock::Set({});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CreateEntryOneTrip,
    ::testing::Values(
        Between{"Nothing", [](OtherWorkstation&, qint64, int) {}},
        Between{"AnotherAdd", [](OtherWorkstation& o, qint64 show, int event) { o.AddEntry(show, event, 5, 1); }},
        Between{"ARemoval", [](OtherWorkstation& o, qint64 show, int) { o.RemoveEntry(show, 4); }},
        Between{"EventLocked",
                [](OtherWorkstation& o, qint64 show, int event) {
                    o.Sql(QStringLiteral("update ShowEvents set EventLocked = 1 where RaceId = ? and EventId = ?"), {show, event});
                },
                false, false},
        Between{"SlotCountRaised",
                [](OtherWorkstation& o, qint64 show, int event) {
                    o.Sql(QStringLiteral("update ShowEvents set EventNoOfContestants = 3 where RaceId = ? and EventId = ?"), {show, event});
                },
                false, false},
        Between{"RotationLocked",
                [](OtherWorkstation& o, qint64 show, int event) {
                    o.Sql(QStringLiteral("update EventSections set DrawLocked = 1 where ShowId = ? and EventId = ?"), {show, event});
                },
                false, false},
        Between{"RowsLeftBehind",
                [](OtherWorkstation& o, qint64 show, int event) {
                    o.Sql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) "
                                         "values (?, ?, 5, 1, 0)"),
                          {show, event});
                },
                false, false},
        Between{"APaidSlot", [](OtherWorkstation&, qint64, int) {}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
