/*
 * Turns the runs of the ticked events into a ranked list of teams. Load reads the runs, gives each
 * a grouping key built from its contestants, and stores them in the working table, which groups
 * them into teams. Counts, sources and last-run data are kept in memory under the folded key and
 * joined to the groups afterwards. Names, ratings, stock names and team ids are read in bulk once
 * the grouping has succeeded. A single ok flag passes through each read, so one failed statement
 * marks the whole load as failed.
 */
#include "results/PenGoTeams.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/Codes.h"
#include "model/GoRuns.h"
#include "model/ModelSql.h"
#include "model/StockNames.h"
#include "model/clsEvent.h"
#include "platform/Values.h"
#include "model/Working.h"

#include <QHash>
#include <QSet>

namespace {

// Only ever lowers ok, so a later success cannot hide an earlier failure. The recordset is
// returned either way, and callers check ok once at the end.
Recordset Read(const QString& sql, const QVariantList& params, bool& ok)
{
    SqlRunner::Outcome outcome;
    Recordset rs = SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &outcome);
    ok = ok && outcome.ok;
    return rs;
}

// Appends the ids to params in the order of the marks, so values for earlier placeholders must
// already be in the list. Ids 4 and 7 after a show id 9 give "?, ?" and the values 9, 4, 7.
QString Marks(const std::vector<int>& ids, QVariantList& params)
{
    QStringList marks;
    for (int id : ids) {
        marks << QStringLiteral("?");
        params << id;
    }
    return marks.join(QStringLiteral(", "));
}

// The members who rode in the ticked events, as a sub-select over their contestant rows.
QString RiderSelect(const QString& marks)
{
    // Expects the show id first and then the event ids as values, the order ReadLookups builds its
    // params in.
    return QStringLiteral("select MemberId from EventDrawContestants where RaceId = ? and EventId in (%1)").arg(marks);
}

// A contestant row of one entry: show, event, entry and member.
struct RowKey {
    qint64 show;
    int event, entry;
    qint64 member;
    bool operator==(const RowKey&) const = default;
};
// Hashes the same four fields that equality compares; a field added to the key belongs here too.
size_t qHash(const RowKey& k, size_t seed = 0) { return qHashMulti(seed, k.show, k.event, k.entry, k.member); }

struct Lookups {
    QHash<qint64, QString> Names;
    QHash<qint64, QHash<QString, double>> Ratings; // by member, then folded position ("" without one)
    StockNames Animals;
    QHash<RowKey, int> TeamIds;

    static RowKey TeamKey(qint64 show, int event, int entry, qint64 member) { return {show, event, entry, member}; }

    // An unassigned position is looked up under the empty key, where ReadLookups files the
    // "Unassigned" ratings. A member without ratings, or without one for this position, gets 0.
    double Rating(qint64 member, const QString& position) const
    {
        const QString p = position.toLower();
        const bool unassigned = position == QLatin1String("NONE") || position.isEmpty() || position == QLatin1String("UNASSIGNED");
        const auto m = Ratings.constFind(member);
        if (m == Ratings.cend()) return 0.0;
        return m->value(unassigned ? QString() : p, 0.0);
    }
};

Lookups ReadLookups(qint64 showId, const std::vector<int>& events, int assocId, const QSet<int>& linkEvents, bool& ok)
{
    Lookups l;
    QVariantList params{showId};
    const QString eventMarks = Marks(events, params), riders = RiderSelect(eventMarks);
    // Rows come in rowid order and insert replaces, so the last row read for a member wins. The
    // same holds for the ratings and team ids below.
    Recordset rs = Read(QStringLiteral("select MemberId, LastName, FirstName from Members where MemberId in (%1) order by rowid").arg(riders),
                        params, ok);
    ModelSql::ForEachRow(rs, [&](Recordset& r) { l.Names.insert(r.LongValue(0), r.Text(1) + QStringLiteral(", ") + r.Text(2)); });

    // The association's placeholder stands before the sub-select in the statement, so its value
    // has to come before the show and event ids.
    QVariantList rating{assocId};
    rating += params;
    rs = Read(QStringLiteral("select MemberId, RatingDesc, RatingNumber from MemberRating where AssocId = ? and MemberId in (%1) "
                             "order by rowid")
                  .arg(riders),
              rating, ok);
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        QString desc = r.Text(1);
        if (desc.compare(QLatin1String("Unassigned"), Qt::CaseInsensitive) == 0) desc.clear();
        l.Ratings[r.LongValue(0)].insert(desc.toLower(), Values::Val(r.Value(2)));
    });

    l.Animals = StockNames::Read(QString(),
                                 QStringLiteral("from EventDrawContestants c where c.RaceId = ? and c.EventId in (%1)").arg(eventMarks),
                                 params, [&](const QString& sql, const QVariantList& values) { return Read(sql, values, ok); });

    // Load collects go events only when team ids come from the go link. Otherwise the set is empty
    // and Load supplies the team ids itself.
    if (!linkEvents.isEmpty()) {
        QVariantList linked{showId};
        const QString marks = Marks(std::vector<int>(linkEvents.cbegin(), linkEvents.cend()), linked);
        rs = Read(QStringLiteral("select RaceId, EventId, EventDrawId, MemberId, TeamId from EventDrawContestants "
                                 "where RaceId = ? and EventId in (%1) order by rowid")
                      .arg(marks),
                  linked, ok);
        ModelSql::ForEachRow(rs, [&](Recordset& r) {
            l.TeamIds.insert(Lookups::TeamKey(r.LongValue(0), r.IntValue(1), r.IntValue(2), r.LongValue(3)), r.IntValue(4));
        });
    }
    return l;
}

} // namespace

namespace PenGoTeams {

std::vector<PenGoTeam> Load(qint64 showId, const std::vector<int>& events, const PenGoFilters& filters, bool* okOut,
                            const Progress& progress)
{
    bool ok = true;
    std::vector<PenGoTeam> teams;
    Working::Table working(Module1::Db());
    ok = working.Begin();
    // Leaves before events.front() is taken, which needs at least one event. With no events, ok
    // still reports whether the working table could be started.
    if (events.empty() || !ok) {
        if (okOut) *okOut = ok;
        return teams;
    }
    clsEvent first;
    first.ShowId = showId;
    first.EventId = events.front();
    first.GetEvent();

    GoRuns::Filter filter;
    filter.validOnly = filters.ValidOnly;
    filter.timeStatusOk = filters.TimeStatusOk;
    const std::vector<GoRun> read =
        GoRuns::Read(showId, events, filter, [&](const QString& sql, const QVariantList& values) { return Read(sql, values, ok); });

    // One working row per run, its contestants in entry order.
    std::vector<Working::Row> runs;
    QHash<QString, int> onCounts;
    QSet<int> linkEvents;
    QHash<RowKey, int> ownTeamIds; // by the run's own entry
    QHash<QString, std::vector<StaleView::View>> sources; // by folded key
    // A failed read skips the loop altogether. Each pass adds one run, so progress is told at 0,
    // 10, 20 and so on.
    for (size_t k = 0; ok && k < read.size(); ++k) {
        if (progress.Loading && runs.size() % 10 == 0) progress.Loading(static_cast<int>(runs.size()));
        const GoRun& g = read[k];
        Working::Row run = Working::RowOf(showId, g);
        run.Handicap = 0.0; // the teams carry no handicap
        const QString team = filters.GroupByTeamNo ? g.EntryNumber : QString();
        StaleView::View source;
        source.eventId = run.EventId;
        source.eventDrawId = run.EventDrawId;
        // Set to an empty list first, because the contestant loop appends through it. Member id 0
        // stays out of this list but still goes into the key.
        source.members = std::vector<int>{};
        source.runStatus = run.RunStatus;
        source.finalTime = run.FinalTime;
        for (const GoRunContestant& c : g.Contestants) {
            if (c.MemberId != 0) source.members->push_back(static_cast<int>(c.MemberId));
            Working::AddContestant(run.MemberKey, c, filters.StockInKey, filters.PositionInKey, team);
            if (filters.TeamIdsOfLastRun) ownTeamIds.insert(Lookups::TeamKey(showId, run.EventId, run.EventDrawId, c.MemberId), c.TeamId);
        }
        // The key is complete only after the last contestant has been added, so folding it any
        // earlier would file the run under a partial key.
        const QString folded = Working::Table::Fold(run.MemberKey);
        if (run.RunStatus == RunStatus::ValidRun) ++onCounts[folded];
        sources[folded].push_back(std::move(source));
        if (!filters.TeamIdsOfLastRun) linkEvents.insert(run.GoEventId);
        runs.push_back(std::move(run));
    }
    ok = ok && working.Insert(runs);

    bool failed = false;
    // With three events ticked and InEachEvent set, the count passed is 3; without the filter it
    // is 0.
    const std::vector<Working::Team> grouped =
        ok ? working.Group(first.EventFormat, filters.InEachEvent ? int(events.size()) : 0, &failed) : std::vector<Working::Team>{};
    const QHash<QString, Working::KeyRows> byKey = ok && !failed ? Working::ByKey(runs) : QHash<QString, Working::KeyRows>{};
    ok = ok && !failed;
    // ReadLookups can lower ok after the grouping is done. The teams are then still built and
    // returned, with blanks or zeros where a lookup failed, so the caller has to check ok.
    Lookups lookups = ok ? ReadLookups(showId, events, first.EventAssocId, linkEvents, ok) : Lookups{};
    if (filters.TeamIdsOfLastRun) lookups.TeamIds = std::move(ownTeamIds);

    for (size_t m = 0; m < grouped.size(); ++m) {
        if (progress.Calculating && m % 10 == 0) progress.Calculating(static_cast<int>(m));
        const Working::Team& g = grouped[m];
        const std::vector<QStringList> parts = Working::Split(g.MemberKey, kKeyParts);
        // The first part is read below without a further check, so a key that yields no contestant
        // is skipped here.
        if (parts.empty()) continue;
        PenGoTeam t;
        t.MemberKey = g.MemberKey;
        t.Runs = g.Runs;
        t.FinalTime = g.TotalTime;
        t.NoPenned = g.NoPenned;
        const QString folded = Working::Table::Fold(g.MemberKey);
        t.OnNum = onCounts.value(folded);
        t.Sources = sources.value(folded);
        // Load put the same team number into the key for each contestant of a run, so the first
        // one's part speaks for the team.
        t.TeamNumber = parts.front()[4];
        const auto rows = byKey.constFind(folded);
        int teamEvent = 0, teamEntry = 0;
        if (rows != byKey.cend()) {
            t.RunEvents = rows->EventIds;
            // Event and entry must come from the same side as the keys in TeamIds: the run's own
            // entry for ownTeamIds, the go link for the ids ReadLookups read.
            teamEvent = filters.TeamIdsOfLastRun ? rows->Last.EventId : rows->Last.GoEventId;
            teamEntry = filters.TeamIdsOfLastRun ? rows->Last.EventDrawId : rows->Last.GoEventDrawId;
            t.DrawNumber = rows->Last.DrawNumber;
            t.GoRaceId = rows->Last.GoRaceId;
            t.GoEventId = rows->Last.GoEventId;
            t.GoEventDrawId = rows->Last.GoEventDrawId;
        }
        for (const QStringList& p : parts) {
            PenGoContestant c;
            c.MemberId = p[0].toLongLong();
            c.StockId = p[1].toInt();
            c.StockTypeId = p[2].toInt();
            c.Description = p[3];
            c.Name = lookups.Names.value(c.MemberId);
            c.StockName = lookups.Animals.Of(c.StockId, c.MemberId, c.StockTypeId);
            c.MemberRating = lookups.Rating(c.MemberId, c.Description);
            // A contestant not found under the last run's entry gets team id 0.
            c.TeamId = lookups.TeamIds.value(Lookups::TeamKey(filters.TeamIdsOfLastRun ? showId : t.GoRaceId, teamEvent, teamEntry, c.MemberId));
            t.Contestants.push_back(std::move(c));
        }
        teams.push_back(std::move(t));
    }
    if (okOut) *okOut = ok;
    return teams;
}

} // namespace PenGoTeams
