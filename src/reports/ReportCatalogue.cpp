/*
 * Keeps the list of standard reports in the database and turns a choice from its tree into
 * laid-out pages. SeedReports adds the fixed rows that are missing, and LoadReportTree builds the
 * tree with the layout name at the end of each report key. LayoutOf cuts that name out again and
 * FactoryOf finds the function that makes the report. The layout name ties these steps together,
 * so Seeds and the factories must spell it alike, case included.
 */
#include "reports/ReportCatalogue.h"

#include "core/Module1.h"
#include "draw/rptDrawbyMember.h"
#include "platform/WriteTransaction.h"
#include "reports/MemberTotalsReport.h"

#include <map>

namespace ReportCatalogue {

namespace {

struct Category {
    int id;
    const char* name;
    int order;
};
const Category Categories[] = {{1, "Shows", 1}, {2, "Draws", 2}, {3, "Results", 3}, {4, "Members", 4}};

struct Seeded {
    int id;
    const char* name;
    const char* layout;
    int category, order;
};
// The last two numbers are the category id and the order within it. All three reports belong to
// category 1, "Shows". A new layout here also needs an entry in FactoryOf, or its key leads to no
// report.
const Seeded Seeds[] = {{2, "Draws by Member", "rptDrawbyMember", 1, 1},
                        {3, "Earnings by Member", "rptAllEarnings", 1, 2},
                        {4, "Points by Member", "rptAllPoints", 1, 3}};

// Divides names from layout in a report key. LayoutOf cuts at the first one it finds, so category
// and report names must not contain it.
const QString Separator = QStringLiteral("*-");

// Any row read without regard to case that matches exactly: a name in another case is missing.
bool ExactlyIn(const QString& sql, const QString& name)
{
    for (Recordset rs = Module1::ExecSql(sql, {name}); !rs.Eof(); rs.MoveNext())
        if (rs.Text(0) == name) return true;
    return false;
}

// Passes on the laid-out pages and lets go of the report itself. When the rows could not be read
// there is no report, and the pages are null beside the failed status.
Made MemberTotals(MemberTotalsReport::Kind kind, const Request& r)
{
    const MemberTotalsReport::Made m = MemberTotalsReport::Make(kind, r.raceId, {r.sArenaName, r.sRaceName});
    return {m.status, m.report ? m.report->Pages() : nullptr};
}

Made DrawsByMember(const Request& r)
{
    const rptDrawbyMember::Made m = rptDrawbyMember::Make(r.raceId, r.sArenaName, r.sRaceName);
    return {m.result, m.pages};
}

} // namespace

bool ReportCategoryExists(const QString& name)
{
    return ExactlyIn(QStringLiteral("select ReportCatName from ReportCat where ReportCatName = ? order by rowid"), name);
}

bool ReportDesignerExists(const QString& layout)
{
    return ExactlyIn(QStringLiteral("select ReportDsr from Reports where ReportDsr = ? order by rowid"), layout);
}

void SeedReports()
{
    // Read first: a database that has every row opens no write transaction.
    std::vector<const Category*> categories;
    // A row counts as missing by its name alone; its id is not looked at, though the insert uses
    // the fixed one. The pointers kept here stay valid because the arrays last as long as the
    // program.
    for (const Category& c : Categories)
        if (!ReportCategoryExists(QLatin1String(c.name))) categories.push_back(&c);
    std::vector<const Seeded*> reports;
    for (const Seeded& s : Seeds)
        if (!ReportDesignerExists(QLatin1String(s.layout))) reports.push_back(&s);
    if (categories.empty() && reports.empty()) return;
    // All or nothing: a refused row leaves the catalogue as it was, to be seeded at the next opening.
    WriteTransaction::Perform(Module1::Db(), [&] {
        for (const Category* c : categories)
            if (!Module1::ExecOk(QStringLiteral("insert into ReportCat (ReportCatId, ReportCatName, ReportCatOrder) values (?, ?, ?)"),
                                 {c->id, QLatin1String(c->name), c->order}))
                return false;
        for (const Seeded* s : reports)
            if (!Module1::ExecOk(QStringLiteral("insert into Reports (ReportId, ReportName, ReportDsr, ReportCatId, ReportOrder)"
                                                " values (?, ?, ?, ?, ?)"),
                                 {s->id, QLatin1String(s->name), QLatin1String(s->layout), s->category, s->order}))
                return false;
        return true;
    });
}

std::vector<Node> LoadReportTree()
{
    std::vector<Node> tree;
    Recordset cats = Module1::ExecSql(QStringLiteral("select ReportCatName, ReportCatId from ReportCat order by ReportCatOrder, rowid"));
    Recordset reports = Module1::ExecSql(
        QStringLiteral("select ReportName, ReportId, ReportDsr, ReportCatId from Reports order by ReportOrder, rowid"));
    // Groups the positions of the report rows by category id, so one read serves the whole tree. A
    // report whose category id has no row in ReportCat is not shown.
    std::map<qint64, std::vector<int>> rowsOf;
    for (int i = 0; !reports.Eof(); reports.MoveNext(), ++i) rowsOf[reports.LongValue(3)].push_back(i);
    for (; !cats.Eof(); cats.MoveNext()) {
        const QString name = cats.Text(0);
        // A category's key is its name followed by its id, such as "Shows1".
        Node cat{name + QString::number(cats.LongValue(1)), name, 1, {}};
        // For a category without reports the look-up adds an empty list, so the node simply has no
        // children.
        for (int i : rowsOf[cats.LongValue(1)]) {
            reports.Move(i);
            // Gives keys such as "RShows-Points by Member*-rptAllPoints", the form LayoutOf takes
            // apart.
            cat.children.push_back(
                {QStringLiteral("R") + name + QLatin1Char('-') + reports.Text(0) + Separator + reports.Text(2), reports.Text(0), 2, {}});
        }
        tree.push_back(std::move(cat));
    }
    return tree;
}

QString LayoutOf(const QString& key)
{
    if (!key.startsWith(QLatin1Char('R'))) return {};
    const int at = key.indexOf(Separator);
    // The leading R is not enough to tell a report: the category key "Results3" begins with it
    // too, but has no separator and ends here.
    if (at < 0) return {};
    // In "RShows-Points by Member*-rptAllPoints" the separator is at 23, so the text from 25 on is
    // "rptAllPoints". Taking the first section drops whatever follows a further separator.
    return key.mid(at + Separator.size()).section(Separator, 0, 0);
}

// Asks the same map that makes the reports, so the answer can't differ from what FactoryOf finds.
bool IsCatalogueLayout(const QString& layout) { return FactoryOf(layout) != nullptr; }

const Factory* FactoryOf(const QString& layout)
{
    // Built at the first call and kept until the program ends, so the returned pointer stays valid
    // and the caller must not delete it. It is null for an unknown name and has to be tested
    // before the call. The look-up respects case.
    static const std::map<QString, Factory> factories{
        {QStringLiteral("rptAllEarnings"), [](const Request& r) { return MemberTotals(MemberTotalsReport::Kind::Earnings, r); }},
        {QStringLiteral("rptAllPoints"), [](const Request& r) { return MemberTotals(MemberTotalsReport::Kind::Points, r); }},
        {QStringLiteral("rptDrawbyMember"), DrawsByMember},
    };
    const auto it = factories.find(layout);
    return it == factories.end() ? nullptr : &it->second;
}

} // namespace ReportCatalogue
