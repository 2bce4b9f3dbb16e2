/*
 * Fills a next go with the teams that come out of its source gos. The source runs go into a
 * working table and are grouped by member key; the teams get their numbers, ratings and handicaps,
 * are cut to the number kept and put in draw order, then become entries that are checked and
 * written together in one transaction. CheckGoComplete starts this once the runs are done and
 * cmdManualPush_Click on request, both through PopulateNextGo. One running flag, shared by all
 * GoPopulation objects, keeps a second fill from starting during the first.
 */
#include "model/GoPopulation.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/Codes.h"
#include "model/DrawOrder.h"
#include "model/EntryValidation.h"
#include "model/EventFormat.h"
#include "model/GoRuns.h"
#include "model/ModelSql.h"
#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "model/clsHandicap.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "model/GoEntries.h"
#include "model/Working.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <optional>

namespace {

const QString kLoadTitle = QStringLiteral("Load Go");
const QString kPushTitle = QStringLiteral("Populate next go");
// Teams reads the first four parts only; the team id it sets comes from the first source go's
// entries.
constexpr int kKeyParts = 5; // member, stock, stock type, position, team number

bool s_running = false;

template <typename Before> void StableOrder(std::vector<NextGoEntry>& teams, Before before)
{
    // Stability matters because PopulateNextGo sorts twice: teams that tie in the draw order, such
    // as those with equal draw numbers, keep their places from the standing.
    std::stable_sort(teams.begin(), teams.end(), before);
}

void SortByTotal(std::vector<NextGoEntry>& teams, bool withHandicap, bool lowFirst)
{
    StableOrder(teams, [&](const NextGoEntry& a, const NextGoEntry& b) {
        // More head comes first in both directions, and time decides only between equal counts: 5
        // head in 90 seconds stands before 4 head in 60.
        if (a.NoPenned != b.NoPenned) return a.NoPenned > b.NoPenned;
        // The handicap is added before comparing, so with the low total first a 62 with handicap
        // -3 (59) goes ahead of a 60 without one.
        const double ta = a.TotalTime + (withHandicap ? a.Handicap : 0.0);
        const double tb = b.TotalTime + (withHandicap ? b.Handicap : 0.0);
        return lowFirst ? ta < tb : ta > tb;
    });
}

// A query whose caller must know that it ran.
Recordset Read(const QString& sql, const QVariantList& params, bool* ok)
{
    SqlRunner::Outcome outcome;
    Recordset rs = SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &outcome);
    *ok = outcome.ok;
    return rs;
}

int Count(const QString& sql, const QVariantList& params) { return Values::ToInt(ModelSql::Query(sql, params).Value(0)); }

std::vector<int> Ids(const QString& sql, const QVariantList& params)
{
    std::vector<int> ids;
    Recordset rs = ModelSql::Query(sql, params);
    ModelSql::ForEachRow(rs, [&](Recordset& r) { ids.push_back(r.IntValue(0)); });
    return ids;
}

// The next gos the current go feeds, the lowest event id first.
std::vector<int> NextGos(qint64 showId, int eventId)
{
    return Ids(QStringLiteral("select EventId from ShowEventsGo where RaceId = ? and GoEventId = ? order by EventId"), {showId, eventId});
}

int EntryCount(qint64 showId, int eventId)
{
    return Count(QStringLiteral("select count(*) from EventDraw where RaceId = ? and EventId = ?"), {showId, eventId});
}

int UnrunCount(qint64 showId, int eventId)
{
    return Count(QStringLiteral("select count(*) from EventDraw where RaceId = ? and EventId = ? and RunStatus = ?"), {showId, eventId, RunStatus::NotRun});
}

// A first-go entry as the first source go holds it: its numbers and its contestants' ratings and
// team ids by member (the last row of a member wins).
struct Origin {
    int DrawNumber = 0;
    QString EntryNumber;
    QHash<int, std::pair<double, int>> ByMember;
};

// The first source go's entries by the first-go entry they descend from (an entry without a link is
// its own).
QHash<int, Origin> Origins(qint64 showId, int firstSource, bool* ok)
{
    QHash<int, Origin> origins;
    // The left join keeps an entry without contestants, whose numbers are still wanted. The order
    // by entry and slot settles which row wins when several fill the same place.
    Recordset rs = Read(
        QStringLiteral("select b.EventDrawId, b.GoEventDrawId, b.DrawNumber, b.EntryNumber, a.MemberId, a.MemberRating, a.TeamId "
                       "from EventDraw b left join EventDrawContestants a on a.RaceId = b.RaceId and a.EventId = b.EventId "
                       "and a.EventDrawId = b.EventDrawId where b.RaceId = ? and b.EventId = ? order by b.EventDrawId, a.EntryOrder"),
        {showId, firstSource}, ok);
    if (!*ok) return origins;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        // Entry 40 linked to 12 is filed under 12; entry 40 without a link is filed under 40.
        // Teams and NewEntry look entries up by the same id.
        const int link = r.IntValue(1) != 0 ? r.IntValue(1) : r.IntValue(0);
        Origin& o = origins[link];
        o.DrawNumber = r.IntValue(2);
        o.EntryNumber = r.Text(3);
        // A null member is the empty side of the left join; storing it would invent a member 0
        // with a rating.
        if (!r.Value(4).isNull()) o.ByMember.insert(r.IntValue(4), {r.Number(5), r.IntValue(6)});
    });
    return origins;
}

// Fills the working table with one row per source run; false when a statement failed.
bool FillWorking(Working::Table& working, const clsEvent& next, qint64 showId, const std::vector<int>& sources,
                 const std::function<void(const QString&)>& show)
{
    bool ok = true;
    GoRuns::Filter filter;
    filter.validOnly = next.EventNextOK;
    // The same rule as in Origins: a run without a link counts as its own first-go entry. If the
    // two differed, the lookup by link would miss those teams.
    filter.unsetLink = GoRuns::UnsetLink::OwnEntry;
    const std::vector<GoRun> read = GoRuns::Read(showId, sources, filter, [&](const QString& sql, const QVariantList& params) {
        bool ran = false;
        Recordset rs = Read(sql, params, &ran);
        // Keeps an earlier failure even when a later query succeeds. Without it a failed read
        // would look like source gos without runs.
        ok = ok && ran;
        return rs;
    });
    if (!ok) return false;

    std::vector<Working::Row> runs;
    runs.reserve(read.size());
    for (const GoRun& source : read) {
        Working::Row run = Working::RowOf(showId, source);
        // The team number enters the key only when the next go asks for it. Left empty, the same
        // riders running under different numbers come out with the same key.
        const QString team = next.EventNextTeam ? source.EntryNumber : QString();
        const int count = static_cast<int>(source.Contestants.size());
        for (int i = 0; i < count; ++i) {
            show(QStringLiteral("Loading entries...%1 of %2").arg(i + 1).arg(count));
            Working::AddContestant(run.MemberKey, source.Contestants[size_t(i)], true, next.EventNextPosition, team);
        }
        runs.push_back(std::move(run));
    }
    return working.Insert(runs);
}

// The handicap total a team carries: its one-go handicap for every source run in an event that
// applies handicaps, and once more when the next go applies them.
double GetNextHandicap(const Working::KeyRows* rows, double handicap, const QHash<int, bool>& applies, bool nextApplies)
{
    // With handicap -3, runs in events 10, 11 and 12 of which the first two apply handicaps, and a
    // next go that applies them, the total is -9. An event missing from the map counts as not
    // applying them.
    double total = 0.0;
    if (rows)
        for (int eventId : rows->EventIds)
            if (applies.value(eventId)) total += handicap;
    if (nextApplies) total += handicap;
    return total;
}

// The lookups by key read the last working row of the key; without one they find nothing.
const Working::KeyRows* RowsOf(const QHash<QString, Working::KeyRows>& rows, const QString& key)
{
    // The map is keyed by folded text, so a raw key could miss its row. The pointer returned leads
    // into the caller's map and holds only while that map is unchanged.
    const auto found = rows.constFind(Working::Table::Fold(key));
    return found != rows.cend() ? &*found : nullptr;
}

int GetWorkingDrawNumber(const Working::KeyRows* rows) { return rows ? rows->Last.DrawNumber : 0; }

void GetWorkingGoLink(const Working::KeyRows* rows, qint64& goShowId, int& goEventId, int& goEventDrawId)
{
    // Without a row the three outputs are left as they were, so the team keeps its initial link.
    if (!rows) return;
    goShowId = rows->Last.GoRaceId;
    goEventId = rows->Last.GoEventId;
    goEventDrawId = rows->Last.GoEventDrawId;
}

// The teams of the grouped rows in their order, with what the lookups by key and the first source
// go's entries give them.
std::vector<NextGoEntry> Teams(const std::vector<Working::Team>& grouped, const QHash<QString, Working::KeyRows>& rows,
                               const QHash<int, Origin>& origins, const clsHandicap& handicaps, const QHash<int, bool>& applies,
                               bool nextApplies)
{
    std::vector<NextGoEntry> teams;
    teams.reserve(grouped.size());
    for (const Working::Team& g : grouped) {
        const Working::KeyRows* keyRows = RowsOf(rows, g.MemberKey);
        NextGoEntry t;
        t.MemberKey = g.MemberKey;
        t.TotalTime = g.TotalTime;
        t.NoPenned = g.NoPenned;
        t.DrawNumber = GetWorkingDrawNumber(keyRows);
        GetWorkingGoLink(keyRows, t.GoShowId, t.GoEventId, t.GoEventDrawId);
        // Uses the link filled in on the line before, so the two steps cannot change places.
        const auto origin = origins.constFind(t.GoEventDrawId);
        for (const QStringList& p : Working::Split(g.MemberKey, kKeyParts)) {
            // Rating and team id start at 0 and stay so for a rider whom the first source go's
            // entry does not list.
            NextGoContestant c{p[0].toInt(), p[1].toInt(), p[2].toInt(), 0.0, p[3], 0};
            if (origin != origins.cend()) {
                const auto rating = origin->ByMember.constFind(c.MemberId);
                if (rating != origin->ByMember.cend()) std::tie(c.MemberRating, c.TeamId) = *rating;
            }
            t.TeamRating += c.MemberRating;
            t.Contestants.push_back(std::move(c));
        }
        // Must follow the contestant loop, since the handicap is looked up by the finished team
        // rating; the total on the next line builds on it in turn.
        t.Handicap = handicaps.FindHandiCapVal(t.TeamRating);
        t.AllHandicap = GetNextHandicap(keyRows, t.Handicap, applies, nextApplies);
        teams.push_back(std::move(t));
    }
    return teams;
}

// The team's entry in the next go, its first slotCount contestants in slots (the team has as many).
std::shared_ptr<clsEntry> NewEntry(const NextGoEntry& t, const clsEvent& next, const QHash<int, Origin>& origins, int slotCount)
{
    const auto made = std::make_shared<clsEntry>();
    clsEntry& e = *made;
    e.ShowId = next.ShowId;
    e.EventId = next.EventId;
    e.LateEntry = false;
    e.AssignedToDraw = true;
    e.GoShowId = t.GoShowId;
    e.GoEventId = t.GoEventId;
    e.GoEventDrawId = t.GoEventDrawId;
    // An average go takes the carried total as its own result too. Any other go keeps it only in
    // the All fields, leaving its own time to be run.
    if (next.EventAverage) {
        e.FinalTime = t.TotalTime;
        e.TimerTime = t.TotalTime;
        e.NoPenned = t.NoPenned;
    }
    e.AllFinalTime = t.TotalTime;
    e.AllNoPenned = t.NoPenned;
    e.AllHandicap = t.AllHandicap;
    const auto origin = origins.constFind(t.GoEventDrawId);
    // An empty entry number falls back to the draw number in that go, so draw 7 becomes "7".
    // Without an origin the entry number is left alone.
    if (origin != origins.cend()) e.EntryNumber = origin->EntryNumber.isEmpty() ? QString::number(origin->DrawNumber) : origin->EntryNumber;
    for (int i = 0; i < slotCount; ++i) {
        // The slot has to exist before Contestants(i) is used. The team must have at least
        // slotCount contestants, as the index below is unchecked; PopulateNextGo turns shorter
        // teams away first.
        e.AddContestant(i);
        const NextGoContestant& from = t.Contestants[static_cast<size_t>(i)];
        const auto c = e.Contestants(i);
        c->Description = from.Description;
        c->StockId = from.StockId;
        c->StockTypeId = from.StockTypeId;
        c->MemberRating = from.MemberRating;
        c->TeamId = from.TeamId;
        c->StoreMemberId(from.MemberId);
        c->EventFee = 0.0;
    }
    // Comes after the slots are filled, because the duplicate check compares this key with those
    // of the loaded entries.
    e.RegenerateMemberKey(slotCount);
    return made;
}

} // namespace

void SortNextGoAsc(std::vector<NextGoEntry>& teams, bool withHandicap) { SortByTotal(teams, withHandicap, true); }
void SortNextGoDesc(std::vector<NextGoEntry>& teams, bool withHandicap) { SortByTotal(teams, withHandicap, false); }

void SortNextGoByDraw(std::vector<NextGoEntry>& teams)
{
    // A team whose key had no working row has draw number 0 and so leads here; in the reverse
    // order it comes last.
    StableOrder(teams, [](const NextGoEntry& a, const NextGoEntry& b) { return a.DrawNumber < b.DrawNumber; });
}

void SortNextGoByDrawDesc(std::vector<NextGoEntry>& teams)
{
    StableOrder(teams, [](const NextGoEntry& a, const NextGoEntry& b) { return a.DrawNumber > b.DrawNumber; });
}

void SortNextGoRandom(std::vector<NextGoEntry>& teams)
{
    const std::vector<int> numbers = DrawOrder::Numbers(DrawKind::Random, static_cast<int>(teams.size()));
    std::vector<NextGoEntry> drawn(teams.size());
    // Numbers are places counted from 1 and must name each place once, or a team would be
    // overwritten. Numbers 3, 1, 2 put the first team third, the second first and the third
    // second.
    for (size_t i = 0; i < teams.size(); ++i) drawn[static_cast<size_t>(numbers[i] - 1)] = std::move(teams[i]);
    teams = std::move(drawn);
}

void PutInDrawOrder(std::vector<NextGoEntry>& teams, int drawOrder, bool withHandicap)
{
    switch (drawOrder) {
    case NextLowHigh: SortNextGoAsc(teams, withHandicap); break;
    case NextHighLow: SortNextGoDesc(teams, withHandicap); break;
    case NextRandom: SortNextGoRandom(teams); break;
    case NextOriginal: SortNextGoByDraw(teams); break;
    case NextReverse: SortNextGoByDrawDesc(teams); break;
    // An unknown code leaves the teams as they are, which in PopulateNextGo is the order of the
    // standing.
    default: break;
    }
}

int NextGoPercentCount(int percent, int teams)
{
    // Taking 1 off before rounding half to even and adding it back sends exact halves to the odd
    // count: 50 percent of 5 teams is 2.5, then 1.5, which rounds to 2 and gives 3; 50 percent of
    // 3 gives 1.
    return static_cast<int>(Values::RoundHalfEven(percent * 0.01 * teams - 1)) + 1;
}

GoPopulation::GoPopulation(clsEvent& currentGo, Host host) : m_go(currentGo), m_host(std::move(host)) {}

bool GoPopulation::Running() { return s_running; }

void GoPopulation::Show(const QString& caption)
{
    if (m_host.Working) m_host.Working(caption);
    m_lastCaption = caption;
    m_sinceCaption.start();
}

void GoPopulation::Progress(const QString& caption)
{
    // A caption per row would cost more painting than the work; a new kind of step always shows.
    const QString kind = caption.section(QStringLiteral("..."), 0, 0);
    // The kind is the text before the dots: "Loading entries...4 of 8" within 50 ms of "Loading
    // entries...3 of 8" is dropped, while "Creating go entries...1 of 5" is shown at once.
    if (m_lastCaption.startsWith(kind + QStringLiteral("...")) && m_sinceCaption.isValid() && !m_sinceCaption.hasExpired(50)) return;
    Show(caption);
}

void GoPopulation::CheckGoComplete()
{
    const qint64 showId = m_go.ShowId;
    if (showId <= 0 || m_go.EventId <= 0 || s_running) return;
    // The loaded entries are asked first, which spares the queries while a run is plainly open.
    // The database is asked next, as both must agree that nothing is left to run.
    for (int i = 0; i <= m_go.EntryCnt; ++i)
        if (m_go.Entry(i)->RunStatus == RunStatus::NotRun) return;
    if (UnrunCount(showId, m_go.EventId) > 0) return;
    for (int next : NextGos(showId, m_go.EventId)) {
        const std::vector<int> sources =
            Ids(QStringLiteral("select GoEventId from ShowEventsGo where RaceId = ? and EventId = ?"), {showId, next});
        bool ready = !sources.empty();
        for (int source : sources) {
            // A go without entries also has no unrun ones, so the entry count keeps an empty
            // source from passing as finished. One source that is not ready holds back the whole
            // next go.
            ready = EntryCount(showId, source) > 0 && UnrunCount(showId, source) == 0;
            if (!ready) break;
        }
        // Once filled, a go is not filled again behind the secretary's back: later runs could push
        // teams past the cut into it.
        if (ready && EntryCount(showId, next) == 0) PopulateNextGo(next, false);
    }
}

void GoPopulation::cmdManualPush_Click()
{
    const qint64 showId = m_go.ShowId;
    if (showId <= 0 || m_go.EventId <= 0 || s_running) return;
    if (Ask::MsgBox(QStringLiteral("This will manually populate the next go with entries.  Are you sure?"), Ask::Buttons::YesNo, kPushTitle,
                    Ask::Icon::Question) != Ask::Answer::Yes)
        return;
    // A push fills only the next go with the lowest event id, while CheckGoComplete goes through
    // all of them.
    const std::vector<int> next = NextGos(showId, m_go.EventId);
    if (next.empty()) return;
    const int count = EntryCount(showId, next.front());
    // A push may add to a go that already has entries, hence the second question; teams already in
    // it are then refused by the duplicate check.
    if (count > 0 &&
        Ask::MsgBox(QStringLiteral("The next go already has %1 entries.  Are you sure?").arg(count), Ask::Buttons::YesNo, kPushTitle,
                    Ask::Icon::Question) != Ask::Answer::Yes)
        return;
    PopulateNextGo(next.front(), true);
}

void GoPopulation::PopulateNextGo(int nextGoId, bool manualPush)
{
    const qint64 showId = m_go.ShowId;
    if (s_running || showId <= 0) return;
    clsEvent next;
    // GetEvent takes no arguments, so the ids that say which event to read are set on the object
    // first.
    next.ShowId = showId;
    next.EventId = nextGoId;
    next.GetEvent();
    if (!next.EventNextAutoAdv && !manualPush) return;

    // Sets the running flag and, on whichever return ends the fill, clears it and tells the host.
    // It is created after the auto-advance test, so a go that does not advance by itself returns
    // without calling Done. The closing message appears while the flag is still set.
    struct Guard {
        GoPopulation& p;
        explicit Guard(GoPopulation& pop) : p(pop) { s_running = true; }
        ~Guard()
        {
            s_running = false;
            if (p.m_host.Done) p.m_host.Done();
        }
    } guard(*this);
    Show(QStringLiteral("Loading next go..."));

    // Sorted so that the lowest id comes first: that go supplies the entry numbers, the ratings,
    // the team ids and the handicap table.
    const std::vector<int> sources = Ids(
        QStringLiteral("select eventgoid from goeventsselected where raceid = ? and eventid = ? order by eventgoid"), {showId, nextGoId});
    if (sources.empty()) {
        if (manualPush)
            Ask::MsgBox(QStringLiteral("%1 has no source go ticked on the setup page; nothing was loaded.").arg(next.EventName),
                        Ask::Buttons::OK, kLoadTitle, Ask::Icon::Information);
        return;
    }
    const int firstSource = sources.front();

    int kept = 0, written = 0, refused = 0;
    // Each use returns before the commit succeeds, which is what the message's "nothing of it was
    // written" rests on.
    auto fail = [&](const QString& why) {
        Ask::MsgBox(QStringLiteral("%1 was not loaded, and nothing of it was written: %2").arg(next.EventName, why), Ask::Buttons::OK,
                    kLoadTitle, Ask::Icon::Warning);
    };
    {
        // Spans the working table, the reads and the writes, so a failure at any step leaves the
        // next go as it was.
        WriteTransaction tx(Module1::Db());
        if (!tx.Active()) return fail(tx.Error());
        Working::Table working(Module1::Db());
        if (!working.Begin() || !FillWorking(working, next, showId, sources, [this](const QString& c) { Progress(c); }))
            return fail(QStringLiteral("the runs of its source gos could not be read."));

        clsHandicap handicaps;
        handicaps.LoadHandicap(showId, firstSource);
        bool failed = false, read = false;
        const std::vector<Working::Team> grouped = working.Group(m_go.EventFormat, next.EventNextValidEach ? int(sources.size()) : 0, &failed);
        // Skipped after a failed grouping, since both calls report through the same flag and the
        // first failure must not be lost.
        const QHash<QString, Working::KeyRows> rows = failed ? QHash<QString, Working::KeyRows>{} : working.ByKey(&failed);
        if (failed) return fail(QStringLiteral("the runs of its source gos could not be grouped."));
        const QHash<int, Origin> origins = Origins(showId, firstSource, &read);
        if (!read) return fail(QStringLiteral("the entries of its first source go could not be read."));
        QHash<int, bool> applies;
        // Read for the whole show rather than for each run, as GetNextHandicap asks about the
        // event of every source run.
        Recordset flags = ModelSql::Query(QStringLiteral("select EventId, EventNextHandicap from ShowEvents where RaceId = ?"), {showId});
        ModelSql::ForEachRow(flags, [&](Recordset& r) { applies.insert(r.IntValue(0), Values::ToBool(r.Value(1))); });

        std::vector<NextGoEntry> teams = Teams(grouped, rows, origins, handicaps, applies, next.EventNextHandicap);

        // The duplicate check below looks through the entries held by this object, so those
        // already in the go must be loaded before the first team is checked.
        next.LoadEntries(0);
        kept = Working::Kept(static_cast<int>(teams.size()),
                             {next.EventNextTopN, next.EventNextTopPer, next.EventNextAll, next.EventNextNum}, NextGoPercentCount);
        // The standing decides who stays, so it is sorted and cut before the draw order is
        // applied. With 10 teams and 4 kept, a random draw shuffles the best 4; drawing first
        // would keep 4 by chance.
        if (EventFormat::IsScore(next.EventFormat))
            SortNextGoDesc(teams, true);
        else
            SortNextGoAsc(teams, true);
        teams.resize(static_cast<size_t>(kept));
        // The standing above counts the handicap in every case; the draw order counts it only when
        // the next go applies handicaps.
        PutInDrawOrder(teams, next.EventNextDrawOrder, next.EventNextHandicap);

        // Each rider's contestant rows in the next go, read once and counted on as teams are taken,
        // so the entries cap needs no read per team and every entry goes in one write.
        const std::optional<Recordset> counted = Module1::ReadRows(
            QStringLiteral("select MemberId, count(*) from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId <> 0 "
                           "group by MemberId"),
            {showId, nextGoId});
        if (!counted) return fail(QStringLiteral("the entries of its riders could not be counted."));
        QHash<int, int> rowCounts;
        for (Recordset r = *counted; !r.Eof(); r.MoveNext()) rowCounts.insert(r.IntValue(0), r.IntValue(1));
        std::vector<std::shared_ptr<clsEntry>> accepted;
        const int slotCount = m_go.EventNoOfContestants;
        for (int k = 0; k < kept; ++k) {
            const NextGoEntry& t = teams[static_cast<size_t>(k)];
            Progress(QStringLiteral("Creating go entries...%1 of %2").arg(k + 1).arg(kept));
            // A team with fewer contestants than the current go has slots cannot fill an entry. It
            // is counted as refused so that the closing message accounts for it.
            if (static_cast<int>(t.Contestants.size()) < slotCount) {
                ++refused;
                continue;
            }
            const auto made = NewEntry(t, next, origins, slotCount);
            clsEntry& e = *made;
            EntryCheck check;
            // The final false turns the duplicate check on, which this function otherwise leaves
            // out.
            if (!Module1::ValidateEntryCounted(e, check, next, rowCounts, false)) {
                ++refused;
                continue;
            }
            // Goes with the total NewEntry stored as the entry's own time: in an average go the
            // entry arrives as a finished, valid run, and Create is told to keep its times.
            if (next.EventAverage) {
                e.RunStatus = RunStatus::ValidRun;
                e.TimeStatus = QStringLiteral("OK");
            }
            accepted.push_back(made);
            // Only accepted teams raise the counts. With a cap of 1, a rider's first team takes
            // the count from 0 to 1 and a second team with that rider is refused, although nothing
            // has been written yet. Open slots are not counted.
            for (int i = 0; i <= e.ContCnt; ++i)
                if (const int member = e.Contestants(i)->MemberId(); member > 0) ++rowCounts[member];
        }
        if (!GoEntries::Create(tx, accepted, next.EventAverage)) return fail(QStringLiteral("the database refused its entries."));
        // Create either wrote the whole list or the function has returned, so the list's size is
        // the number written.
        written = static_cast<int>(accepted.size());
        if (!tx.Commit()) return fail(tx.Error());
    }
    Show(QStringLiteral("Complete."));
    // After a saved run a go that brings back no team stays quiet; the push says what it did.
    if (kept == 0 && !manualPush) return;
    QString text = QStringLiteral("%1 entries loaded.  %2 load complete.").arg(written).arg(next.EventName);
    if (refused == 1) text += QStringLiteral("  1 team was not entered: the entry check refused it.");
    if (refused > 1) text += QStringLiteral("  %1 teams were not entered: the entry check refused them.").arg(refused);
    Ask::MsgBox(text, Ask::Buttons::OK, kLoadTitle, Ask::Icon::Information);
}
