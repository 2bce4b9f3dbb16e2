// Rotations and perfs copied from the event's entries are, field for field, what the walk over the
// event's kept rows builds: on a fixture of the cases where the two could part.
#include "ModelDb.h"
#include "model/EntryColumns.h"
#include "model/EntryLoader.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

#include <cmath>
#include <map>
#include <set>

namespace {

// A value as the test compares it: NaN equals NaN, a null text is not an empty one.
QString Shown(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) return std::isnan(v.toDouble()) ? QStringLiteral("NaN") : QString::number(v.toDouble(), 'g', 17);
    if (v.typeId() == QMetaType::QString) return v.toString().isNull() ? QStringLiteral("<null>") : '"' + v.toString() + '"';
    return v.toString();
}

QString Shown(const QString& s) { return Shown(QVariant(s)); }

// Every field of an entry and of each of its slots, one line each.
QStringList Fields(clsEntry& e)
{
    QStringList out;
    for (const auto& c : EntryColumns::EventDraw()) out << QLatin1String(c.name) + '=' + Shown(ColumnTable::Value(c, e));
    for (const auto& c : EntryColumns::Built()) out << QLatin1String(c.name) + '=' + Shown(ColumnTable::Value(c, e));
    out << QStringLiteral("Earnings text=") + Shown(e.Earnings);
    out << QStringLiteral("slots=") + (e.HasContestantList() ? QString::number(e.ContCnt) : QStringLiteral("none"));
    for (int k = 0; e.HasContestantList() && k <= e.ContCnt; ++k) {
        const auto s = e.Contestants(k);
        const QString at = QStringLiteral("  slot %1 ").arg(k);
        for (const auto& c : EntryColumns::Contestants()) out << at + QLatin1String(c.name) + '=' + Shown(ColumnTable::Value(c, *s));
        for (const auto& c : EntryColumns::MemberNames()) out << at + QLatin1String(c.name) + '=' + Shown(ColumnTable::Value(c, *s));
        out << at + QStringLiteral("StockName=") + Shown(s->StockName) << at + QStringLiteral("EventName=") + Shown(s->EventName)
            << at + QStringLiteral("DisplayOrder=") + QString::number(s->DisplayOrder);
    }
    return out;
}

QString Described(std::map<int, EntryLoader::Result>& lists, const char* kind)
{
    QStringList out;
    for (auto& [id, list] : lists) {
        out << QStringLiteral("%1 %2, last event %3").arg(QLatin1String(kind)).arg(id).arg(list.LastEventId);
        for (size_t i = 0; i < list.Entries.size(); ++i) {
            out << QStringLiteral(" entry %1").arg(i);
            out << Fields(*list.Entries[i]);
        }
    }
    return out.join(QLatin1Char('\n'));
}

QString Described(EntryContainer& c)
{
    QStringList out{QStringLiteral("%1 entries").arg(c.EntryCnt + 1)};
    for (int i = 0; i <= c.EntryCnt; ++i) out << Fields(*c.Entry(i));
    return out.join(QLatin1Char('\n'));
}

bool AllCopied(const std::map<int, EntryLoader::Result>& lists)
{
    for (const auto& [id, list] : lists)
        if (!list.Copied) return false;
    return !lists.empty();
}

// A handicapped two-contestant event in two rotations and two perfs, and another event of its
// perf group.
class LoadedCopiesTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team \"Roping\""), QStringLiteral("Time"), 2);
        other = AddEvent(show, QStringLiteral("Poles 'n' Pins"), QStringLiteral("Time"), 2);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventHandicaps"), 1, show, event);
        AddBand(show, event, 1, 2, 0, 5);
        AddBand(show, event, 2, 1, 5.5, 10);
        clsEvent e;
        Open(e);
        e.SectionCreate();
        e.SectionCreate();
        e.PerfCreate(QStringLiteral("Friday"));
        e.PerfCreate(QStringLiteral("Saturday"));
        smith = AddMember(QStringLiteral("John"), QStringLiteral("O'Smith"));
        jones = AddMember(QStringLiteral("Ann"), QStringLiteral(""));
        Sql(QStringLiteral("update Members set Bio = ? where MemberId = ?"), {QStringLiteral("Rides \"left\""), jones});
        Sql(QStringLiteral("insert into Horses (MemberId, HorseId, HorseName) values (?, ?, ?)"), {smith, 4, QStringLiteral("Doc's Bar")});

        const QVariant nullInt(QMetaType(QMetaType::Int)), nullText(QMetaType(QMetaType::QString)), nullReal(QMetaType(QMetaType::Double));
        // Two slots, a horse, a quote, a Null rating; ties entry 3 on time and head penned.
        Enter(event, {{"SectionId", 1}, {"SectionDraw", 2}, {"PerfId", 1}, {"PerfDraw", 2}, {"DrawNumber", 3}, {"FinalTime", 12.5},
                      {"NoPenned", 2}, {"EntryName", QStringLiteral("O'Brien \"Team\"")}, {"Earnings", QStringLiteral("12.50")}},
              {{{"StockId", 4}, {"MemberRating", 2.5}, {"Description", QStringLiteral("Header")}},
               {{"MemberRating", nullReal}, {"Description", QStringLiteral("Heeler's")}}});
        // Undrawn in its perf (no perf draw), no draw number, Null and NaN times; one open slot.
        Enter(event, {{"SectionId", 1}, {"SectionDraw", 1}, {"PerfId", 1}, {"PerfDraw", nullInt}, {"DrawNumber", nullInt},
                      {"FinalTime", qQNaN()}, {"TimerTime", nullReal}, {"EntryName", nullText}, {"Status", QString()}},
              {{{"MemberRating", 6.0}, {"EventFeeDesc", QString()}}});
        // No contestant rows at all: empty texts.
        Enter(event, {{"SectionId", 2}, {"PerfId", 2}, {"PerfDraw", 1}, {"DrawNumber", 1}, {"FinalTime", 12.5}, {"NoPenned", 2},
                      {"EntryName", QString()}, {"TimeStatus", QString()}},
              {});
        // Carried over into entry 5; its handicap held as a whole number.
        const int source = Enter(event, {{"SectionId", 2}, {"SectionDraw", 3}, {"PerfId", 2}, {"PerfDraw", 1}, {"DrawNumber", 2},
                                         {"Handicap", 2.5}, {"RunStatus", 5}},
                                 {{{"MemberRating", 1.25}, {"Paid", 1}, {"BackNo", 7}, {"RPoints", 3.5}}, {{"EntryDate", nullText}}});
        Enter(event, {{"CarryOver", source}, {"CarryOverEvent", event}, {"DrawNumber", 9999}, {"PerfId", 2}, {"PerfDraw", 4}},
              {{{"Points", 4.0}}, {}});
        // No display order; slot orders with a gap.
        Enter(event, {{"DisplayOrder", 0}, {"SectionId", 1}, {"SectionDraw", nullInt}, {"PerfId", 1}, {"PerfDraw", 1}, {"DrawNumber", 4}},
              {{{"EntryOrder", 0}}, {{"EntryOrder", 2}, {"MemberRating", qQNaN()}}});
        // The other event's entries, between the event's own in perf order.
        Enter(other, {{"PerfId", 1}, {"PerfDraw", 1}, {"DrawNumber", 2}}, {{}, {}});
        Enter(other, {{"PerfId", 2}, {"PerfDraw", nullInt}, {"DrawNumber", 1}}, {{{"Description", QStringLiteral("a \"b\"")}}});
    }

    void Open(clsEvent& e)
    {
        e.ShowId = show;
        e.EventId = event;
        e.GetEvent();
        e.PerfEventId = event;
    }

    // An entry with the given columns and one contestant row per slot (jones, then smith).
    int Enter(int eventId, Columns columns, const std::vector<Columns>& slotRows)
    {
        const int id = ++lastEntry;
        Columns row{{"PerfEventId", event}, {"DisplayOrder", id}};
        for (auto& c : columns) {
            const auto same = std::find_if(row.begin(), row.end(), [&](const auto& r) { return r.first == c.first; });
            if (same != row.end()) *same = c;
            else row.push_back(c);
        }
        AddEntryRow(show, eventId, id, row);
        for (size_t k = 0; k < slotRows.size(); ++k) {
            Columns more = slotRows[k];
            int order = static_cast<int>(k);
            for (auto it = more.begin(); it != more.end(); ++it)
                if (it->first == QStringLiteral("EntryOrder")) {
                    order = it->second.toInt();
                    more.erase(it);
                    break;
                }
            AddContestantRow(show, eventId, id, order, k == 0 ? smith : jones, more);
        }
        return id;
    }

    // The rotations and perfs from one load's kept rows, copied from its entries or walked.
    struct Built {
        std::map<int, EntryLoader::Result> rotations;
        std::map<int, EntryLoader::Result> perfs;
        std::set<const void*> objects; // the event's entries and slots
    };
    Built Build(int eventSort, int rotationSort, bool copy)
    {
        clsEvent e;
        Open(e);
        EXPECT_TRUE(e.LoadEntries(eventSort));
        std::vector<std::shared_ptr<clsEntry>> entries;
        Built out;
        for (int i = 0; i <= e.EntryCnt; ++i) {
            entries.push_back(e.Entry(i));
            out.objects.insert(entries.back().get());
            for (int k = 0; k <= entries.back()->ContCnt; ++k) out.objects.insert(entries.back()->Contestants(k).get());
        }
        const EntryLoader::LoadedEntries loaded = copy ? EntryLoader::LoadedEntries{&entries, e.EntryCnt} : EntryLoader::LoadedEntries{};
        out.rotations = EntryLoader::LoadRotations(e.EntryRecordset(), show, event, 2, rotationSort, loaded);
        auto perfs = EntryLoader::LoadPerfsFromRows(e.EntryRecordset(), show, event, e.EventName, event, 2, loaded);
        EXPECT_TRUE(perfs.has_value());
        if (perfs) out.perfs = std::move(*perfs);
        return out;
    }

    // Copies and walk agree for every sort of the event and of its rotations; the copies own
    // their objects. Returns whether every list was copied under the screens' sorts.
    bool ExpectCopiesAsWalked()
    {
        bool copied = true;
        for (int eventSort : {1, 2})
            for (int rotationSort = 0; rotationSort <= 7; ++rotationSort) {
                SCOPED_TRACE(QStringLiteral("event sort %1, rotation sort %2").arg(eventSort).arg(rotationSort).toStdString());
                Built copies = Build(eventSort, rotationSort, true);
                Built walked = Build(eventSort, rotationSort, false);
                EXPECT_EQ(Described(copies.rotations, "rotation").toStdString(), Described(walked.rotations, "rotation").toStdString());
                EXPECT_EQ(Described(copies.perfs, "perf").toStdString(), Described(walked.perfs, "perf").toStdString());
                EXPECT_FALSE(AllCopied(walked.rotations) || AllCopied(walked.perfs));
                for (auto* lists : {&copies.rotations, &copies.perfs})
                    for (auto& [id, list] : *lists)
                        for (auto& entry : list.Entries) {
                            EXPECT_FALSE(copies.objects.count(entry.get()));
                            for (int k = 0; k <= entry->ContCnt; ++k) EXPECT_FALSE(copies.objects.count(entry->Contestants(k).get()));
                        }
                if (rotationSort == 2 || rotationSort == 6) copied = copied && AllCopied(copies.rotations) && AllCopied(copies.perfs);
            }
        return copied;
    }

    qint64 show = 0;
    int event = 0, other = 0, smith = 0, jones = 0, lastEntry = 0;
};

TEST_F(LoadedCopiesTest, CopiesOfTheEventsEntriesAreWhatTheWalkBuilds)
{
    EXPECT_TRUE(ExpectCopiesAsWalked());

    // Two entries of one display order are one entry of the event but two of a rotation and a
    // perf: the rows are walked, and give the same.
    Enter(event, {{"DisplayOrder", 3}, {"SectionId", 1}, {"PerfId", 1}, {"PerfDraw", 3}, {"DrawNumber", 1}}, {{}, {}});
    EXPECT_FALSE(ExpectCopiesAsWalked());
}

TEST_F(LoadedCopiesTest, TheEventsLoadGivesWhatItsRowsWalkedGive)
{
    // The screens' load (its rotations and perfs copied) against the same load with its rows walked
    // (rows that served a rotation, or carry a filter, are walked).
    clsEvent copied, walked;
    for (clsEvent* e : {&copied, &walked}) {
        Open(*e);
        ASSERT_TRUE(e->LoadEntries(1));
        if (e == &walked) e->EntryRecordset().SetSort(QStringLiteral("eventdrawid"));
        ASSERT_TRUE(e->LoadSections(6));
        if (e == &walked) e->EntryRecordset().SetFilter(QStringLiteral("sectionid = 1"));
        ASSERT_TRUE(e->LoadPerfsOfLoadedEntries());
    }
    ASSERT_EQ(copied.SectionCount, 1);
    ASSERT_EQ(copied.PerfCount, 1);
    ASSERT_GT(copied.Section(0)->EntryCnt, 0);
    for (int i = 0; i <= 1; ++i) {
        EXPECT_EQ(Described(*copied.Section(i)).toStdString(), Described(*walked.Section(i)).toStdString());
        EXPECT_EQ(Described(*copied.Perf(i)).toStdString(), Described(*walked.Perf(i)).toStdString());
    }
    // The handicap is looked up on the copies too (entry 1's team rating 2.5 is in the first band).
    auto first = [](clsEvent& e) {
        for (int i = 0; i <= e.Section(0)->EntryCnt; ++i)
            if (e.Section(0)->Entry(i)->EventDrawId == 1) return e.Section(0)->Entry(i);
        return std::shared_ptr<clsEntry>();
    };
    ASSERT_TRUE(first(copied));
    EXPECT_EQ(first(copied)->HandiCapVal, 2.0);
}

TEST_F(LoadedCopiesTest, PerfsFromTheKeptRowsAreWhatThePerfQueryReads)
{
    // The other events' entries of the group are read apart from the event's own rows: with the
    // own entries copied or walked, every perf is, field for field, what the one perf query gives.
    // More of the other event: no contestant rows (in no perf), a Null perf id, an open slot, and
    // an entry of an event that has no row of its own (the query's join leaves it out).
    Enter(other, {{"PerfId", 1}, {"PerfDraw", 3}, {"DrawNumber", 5}}, {});
    Enter(other, {{"PerfId", 2}, {"PerfDraw", 2}, {"DrawNumber", QVariant(QMetaType(QMetaType::Int))}, {"TimerTime", qQNaN()}, {"EntryName", QStringLiteral("'x'")}},
          {{{"EntryOrder", 1}, {"MemberRating", qQNaN()}}});
    Enter(other + 5, {{"PerfId", 1}, {"PerfDraw", 1}, {"DrawNumber", 1}}, {{}, {}});
    // An event of another kind and size: three slots, a member row gone, Null texts and numbers, no
    // display order, the same perf draw as one of the event's own.
    const QVariant nullInt(QMetaType(QMetaType::Int)), nullText(QMetaType(QMetaType::QString)), nullReal(QMetaType(QMetaType::Double));
    const int roping = AddEvent(show, QStringLiteral("Heel \"O'Hara\""), QStringLiteral("ROPING"), 3);
    const int gone = AddMember(QStringLiteral("Gone"), QStringLiteral("Rider"));
    const int three = Enter(roping, {{"PerfId", 1}, {"PerfDraw", 2}, {"DrawNumber", 3}, {"DisplayOrder", nullInt}, {"EntryName", nullText},
                                     {"FinalTime", qQNaN()}, {"Handicap", 1.5}},
                            {{{"Description", nullText}, {"MemberRating", nullReal}}, {{"StockId", 4}}});
    AddContestantRow(show, roping, three, 2, gone, {{"Description", QStringLiteral("\"3rd\"")}, {"MemberRating", qQNaN()}});
    Enter(roping, {{"PerfId", 2}, {"PerfDraw", nullInt}, {"DrawNumber", nullInt}, {"EntryNumber", QStringLiteral("'7'")}},
          {{{"EntryOrder", 1}, {"Description", QStringLiteral("Heeler's")}}});
    Sql(QStringLiteral("delete from Members where MemberId = ?"), {gone});
    for (bool othersInGroup : {true, false}) {
        // Out of the group, the other events' entries leave only the event's own to the perfs.
        Sql(QStringLiteral("update EventDraw set PerfEventId = ? where EventId <> ?"), {othersInGroup ? event : 0, event});
        for (int eventSort : {1, 2})
            for (bool copy : {true, false}) {
                SCOPED_TRACE(QStringLiteral("event sort %1, %2, others %3")
                                 .arg(eventSort)
                                 .arg(copy ? "copied" : "walked")
                                 .arg(othersInGroup ? "in the group" : "out of it")
                                 .toStdString());
                clsEvent e;
                Open(e);
                ASSERT_TRUE(e.LoadEntries(eventSort));
                std::vector<std::shared_ptr<clsEntry>> entries;
                for (int i = 0; i <= e.EntryCnt; ++i) entries.push_back(e.Entry(i));
                const EntryLoader::LoadedEntries loaded = copy ? EntryLoader::LoadedEntries{&entries, e.EntryCnt} : EntryLoader::LoadedEntries{};
                auto kept = EntryLoader::LoadPerfsFromRows(e.EntryRecordset(), show, event, e.EventName, event, 2, loaded);
                auto queried = EntryLoader::LoadPerfs(show, event, 2);
                ASSERT_TRUE(kept.has_value());
                ASSERT_TRUE(queried.has_value());
                EXPECT_EQ(Described(*kept, "perf").toStdString(), Described(*queried, "perf").toStdString());
            }
    }
    Sql(QStringLiteral("update EventDraw set PerfEventId = ?"), {event});

    // An entry id twice among the other events' rows cannot be told apart from its slot rows: no
    // perfs from the kept rows, so the caller reads the perf query.
    Enter(roping, {{"PerfId", 1}, {"PerfDraw", 5}}, {{}});
    Sql(QStringLiteral("update EventDraw set EventDrawId = ? where EventDrawId = ?"), {three, lastEntry});
    Sql(QStringLiteral("update EventDrawContestants set EventDrawId = ? where EventDrawId = ?"), {three, lastEntry});
    clsEvent e;
    Open(e);
    ASSERT_TRUE(e.LoadEntries(1));
    EXPECT_FALSE(EntryLoader::LoadPerfsFromRows(e.EntryRecordset(), show, event, e.EventName, event, 2).has_value());
}

} // namespace
