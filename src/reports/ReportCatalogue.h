#pragma once
// The "Standard" tab's catalogue: the categories and reports tables with their fixed first rows,
// the two-level tree of keys, and the layouts "Go" can make, by name.
#include "platform/ActionResult.h"
#include "platform/report/Report.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ReportCatalogue {

// Writes the fixed categories and reports that are missing (by their exact names), in one transaction.
void SeedReports();
// True when a row has exactly this name, case included (the database finds it without regard to case).
bool ReportCategoryExists(const QString& name);
bool ReportDesignerExists(const QString& layout);

struct Node {
    QString key, text;
    int picture = 1; // 1 a category, 2 a report
    std::vector<Node> children;
};
// The categories by their order, each with its reports by theirs.
std::vector<Node> LoadReportTree();

// A report key is "R<category>-<report>*-<layout>"; the layout name, or empty for any other key.
QString LayoutOf(const QString& key);
bool IsCatalogueLayout(const QString& layout); // one of the layouts "Go" makes

struct Request {
    qint64 raceId = 0;
    QString sArenaName, sRaceName;
};
struct Made {
    ActionResult status;
    std::shared_ptr<const Report::Document> pages; // laid out; null when nothing was made
};
using Factory = std::function<Made(const Request&)>;
// The layouts by name; an unknown name has no factory.
const Factory* FactoryOf(const QString& layout);

} // namespace ReportCatalogue
