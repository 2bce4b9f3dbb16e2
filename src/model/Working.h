#pragma once
// The working table every go builder turns runs into teams with: one row per source run under a
// grouping key, grouped by the database with the run count and the totals, ordered by the event's
// format, looked up by key and cut to the teams that go on.
// The table is the connection's own (TEMP), so no workstation empties another's rows.
#include "model/GoRuns.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace Working {

// A grouping key: every part followed by ",". Text parts have "," made "-" and are trimmed, so a
// key always splits back into the same parts.
void AddNumber(QString& key, qint64 number);
void AddText(QString& key, const QString& text);
// The key's parts in groups of perContestant (the trailing empty value dropped); a short last group
// is dropped too.
std::vector<QStringList> Split(const QString& key, int perContestant);

// A run under its key: the show and key beside the run's row.
struct Row : GoRunRow {
    qint64 RaceId = 0;
    QString MemberKey;
};

// A run's row under no key yet: its ids, result and go link as read.
Row RowOf(qint64 showId, const GoRun& run);
// A contestant's five parts of the key: member, stock (0 without it), stock type, position (empty
// without it), then the team number given.
void AddContestant(QString& key, const GoRunContestant& c, bool withStock, bool withPosition, const QString& teamNumber);

// One team of the group statement: its key, number of runs, total time (or score), head penned.
struct Team {
    QString MemberKey;
    int Runs = 0;
    double TotalTime = 0.0;
    int NoPenned = 0;
};

// What a key's rows left for the lookups: the last row, and the event of every row.
struct KeyRows {
    Row Last;
    std::vector<int> EventIds;
};

// The same from the rows as they were inserted, without reading them back.
QHash<QString, KeyRows> ByKey(const std::vector<Row>& rows);

class Table {
public:
    explicit Table(const QSqlDatabase& db);

    // Creates the table when the connection has none and empties it. False when it could not.
    bool Begin();
    bool Insert(const Row& row) { return Insert(std::vector<Row>{row}); }
    // Rows in insertion order, many to a statement.
    bool Insert(const std::vector<Row>& rows);
    // Teams ordered by the format ("PEN", "SCORE", else by time), more runs first; with runsEach
    // above 0 only teams with that many runs. Teams alike in every term keep the order of their
    // first row. failed (when given) tells whether the statement ran.
    std::vector<Team> Group(const QString& format, int runsEach, bool* failed = nullptr) const;
    // Every key's rows, read once; keys compare without regard to case.
    QHash<QString, KeyRows> ByKey(bool* failed = nullptr) const;
    static QString Fold(const QString& key) { return key.toLower(); }

private:
    QSqlDatabase m_db;
    int m_next = 0; // insertion order, which the lookups' "last row" follows
};

// The teams that go on: how many of `teams` are kept. Rules in this order, a later one replacing an
// earlier: top n keeps n, top percent keeps what the driver's formula gives for (n, teams), all keeps
// every team; with none set every team goes on. Never more than there are, never below 0.
struct CutRule {
    bool TopN = false;
    bool TopPer = false;
    bool All = false;
    int Num = 0;
};
int Kept(int teams, const CutRule& rule, const std::function<int(int num, int teams)>& percentCount);

} // namespace Working
