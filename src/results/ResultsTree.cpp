/*
 * Lists a show's events as a flat vector of nodes linked by parent keys, and reads such keys back
 * into ids. Build queries the events, loads each one and lets the Add functions append its gos,
 * rotations and perfs; AddGoNodes in turn calls AddRotationNodes for each go. A parent is appended
 * before its children, so one pass from front to back can fill a tree.
 */
#include "results/ResultsTree.h"

#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

namespace {
// ResultsWriter splits node keys on the same two characters, so a change here must be made there
// too.
const QString kSep = QStringLiteral("*-");

QString Key(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(kSep);
}

QString Id(qint64 id)
{
    return QString::number(id);
}
} // namespace

bool ResultsNodeKey::Chooses() const
{
    // The whole word is compared, so the groups "Rotations" and "Perfs" do not pass as "R" and
    // "P".
    return kind == QLatin1String("E") || kind == QLatin1String("G") || kind == QLatin1String("R") || kind == QLatin1String("P");
}

ResultsNodeKey ResultsNodeKey::Parse(const QString& key)
{
    // value() gives an empty text for an absent part, so a group key of three parts parses too.
    // "R*-1*-4*-2" gives show 1, event 4 and rotation 2; in an "E" key the last number is only the
    // event's position.
    const QStringList parts = key.split(kSep);
    ResultsNodeKey k;
    k.kind = parts.value(0);
    k.showId = Values::ToLong(parts.value(1));
    k.eventId = Values::ToInt(parts.value(2));
    k.containerId = Values::ToInt(parts.value(3));
    return k;
}

namespace ResultsTree {

std::vector<ResultsTreeNode> Build(qint64 showId)
{
    std::vector<ResultsTreeNode> tree;
    // A go carries its event's id in EventGoId, so 0 keeps the gos out here; AddGoNodes finds
    // them.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select EventId from ShowEvents where RaceId = ? and EventGoId = 0 order by EventOrder, rowid"), {showId});
    int n = 0;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        clsEvent event;
        event.ShowId = showId;
        event.EventId = Values::ToInt(r.Value(0));
        event.GetEvent();
        const QString key = Key({QStringLiteral("E"), Id(showId), Id(event.EventId), Id(n++)});
        tree.push_back({key, event.EventName, QString(), 3, true});
        AddGoNodes(tree, event, key);
        // Sections and perfs must be loaded before their nodes are added, as the Add functions
        // only read what the event already holds.
        event.GetSections();
        event.PerfEventId = event.EventId; // the event leads its own perf group
        event.GetPerfs();
        AddRotationNodes(tree, event, key);
        AddPerfNodes(tree, event, key);
    });
    return tree;
}

void AddGoNodes(std::vector<ResultsTreeNode>& tree, const clsEvent& event, const QString& parentKey)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select EventId, EventName from ShowEvents where RaceId = ? and EventGoId = ? "
                                                  "order by EventOrder, rowid"),
                                   {event.ShowId, event.EventId});
    if (rs.Bof() || rs.Eof()) return;
    const QString groupKey = Key({QStringLiteral("Gos"), Id(event.ShowId), Id(event.EventId)});
    tree.push_back({groupKey, QStringLiteral("Gos"), parentKey, 4, false});
    // A go takes its name from the query row and gets rotations but no perfs. Its key ends in the
    // event's name, which the page header prints above the go's own text.
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        clsEvent go;
        go.ShowId = event.ShowId;
        go.EventId = Values::ToInt(r.Value(0));
        const QString key = Key({QStringLiteral("G"), Id(go.ShowId), Id(go.EventId), event.EventName});
        tree.push_back({key, r.Text(1), groupKey, 5, false});
        go.GetSections();
        AddRotationNodes(tree, go, key);
    });
}

void AddRotationNodes(std::vector<ResultsTreeNode>& tree, clsEvent& event, const QString& parentKey)
{
    if (event.SectionCount <= 0) return;
    const QString groupKey = Key({QStringLiteral("Rotations"), Id(event.ShowId), Id(event.EventId)});
    tree.push_back({groupKey, QStringLiteral("Rotations"), parentKey, 4, true});
    // The count serves as the last index: a SectionCount of 2 gives three nodes, 0 to 2.
    for (int i = 0; i <= event.SectionCount; ++i) {
        const auto s = event.Section(i);
        tree.push_back({Key({QStringLiteral("R"), Id(event.ShowId), Id(event.EventId), Id(s->SectionId)}), s->SectionName, groupKey, 5,
                        false});
    }
}

void AddPerfNodes(std::vector<ResultsTreeNode>& tree, clsEvent& event, const QString& parentKey)
{
    if (event.PerfCount <= 0) return;
    const QString groupKey = Key({QStringLiteral("Perfs"), Id(event.ShowId), Id(event.EventId)});
    tree.push_back({groupKey, QStringLiteral("Perfs"), parentKey, 0, true});
    for (int i = 0; i <= event.PerfCount; ++i) {
        const auto p = event.Perf(i);
        tree.push_back({Key({QStringLiteral("P"), Id(event.ShowId), Id(event.EventId), Id(p->PerfId)}), p->PerfName, groupKey, 0, false});
    }
}

} // namespace ResultsTree
