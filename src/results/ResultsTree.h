#pragma once
// The results window's event tree of one show: each event with its gos, rotations and perfs. A node's
// key carries its kind and ids ("E*-<show>*-<event>*-<n>", "G*-<show>*-<go>*-<event name>",
// "R*-<show>*-<event>*-<rotation>", "P*-<show>*-<event>*-<perf>"); group keys start with "Gos",
// "Rotations" or "Perfs" and choose nothing.
#include <QString>
#include <QtGlobal>
#include <vector>

class clsEvent;

struct ResultsTreeNode {
    QString key, text, parent; // parent: the parent's key, empty at the top
    int picture = 0;           // 3 event, 4 group, 5 go or rotation, 0 none
    bool expanded = false;
    bool operator==(const ResultsTreeNode&) const = default;
};

// What a node's key says.
struct ResultsNodeKey {
    QString kind; // "E", "G", "R", "P", or a group's word
    qint64 showId = 0;
    int eventId = 0;     // the event's, or the go's own
    int containerId = 0; // the rotation or perf
    bool Chooses() const; // an event, go, rotation or perf node
    static ResultsNodeKey Parse(const QString& key);
};

namespace ResultsTree {

// The show's events (not gos) in their order, each expanded with its nodes.
std::vector<ResultsTreeNode> Build(qint64 showId);

// Children of the node parentKey; the events hold their rotations or perfs as GetSections and GetPerfs
// loaded them.
void AddGoNodes(std::vector<ResultsTreeNode>& tree, const clsEvent& event, const QString& parentKey);
void AddRotationNodes(std::vector<ResultsTreeNode>& tree, clsEvent& event, const QString& parentKey);
void AddPerfNodes(std::vector<ResultsTreeNode>& tree, clsEvent& event, const QString& parentKey);

} // namespace ResultsTree
