// The facility page shown offscreen: selecting a building with 2,000 stalls (a click on its row of
// the buildings grid, the map filled and repainted), beside the floor of reading its stalls and
// setting the same cells in a standalone sheet, measured in the same run. Targets: the "ratio"
// counter (page / floor) within 3, under 100 ms as a guide.
#include "BenchMain.h"
#include "config/frmFacility.h"
#include "platform/WriteTransaction.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kStalls = 2000;
constexpr int kRowsOfStalls = 40; // 40 rows of 50 stalls

using BenchMain::Ms;

void OpenFacility()
{
    if (Module1::DbConnection) return;
    if (!BenchDb::Create(g_dir->path(), QStringLiteral("Facility.db"))) qFatal("could not create the show database");
    const ActionResult filled = WriteTransaction::Perform(Module1::Db(), [] {
        bool ok = Module1::ExecOk(QStringLiteral("insert into Buildings (BuildingId, BuildingName, StallCnt, Amount) values "
                                                 "(1, 'Arena Barn', 2000, 35), (2, 'Show Barn', 10, 40)"));
        for (int i = 0; ok && i < kStalls; ++i)
            ok = Module1::ExecOk(QStringLiteral("insert into Stalls (BuildingId, StallId, StallName, \"row\", Col) values (1, ?, ?, ?, ?)"),
                                 {i + 1, QStringLiteral("A%1").arg(i + 1), i / (kStalls / kRowsOfStalls) + 1, i % (kStalls / kRowsOfStalls) + 1});
        return ok;
    });
    if (!filled) qFatal("could not store the stalls");
    BenchDb::Settle();
}

// The floor: the building's stalls read and put on a standalone sheet the map's size.
double FloorMs()
{
    Grid::SpreadSheet sheet(QStringLiteral("Map"), frmFacilityLogic::kMapCols, frmFacilityLogic::kRows);
    QElapsedTimer t;
    t.start();
    Recordset rs = Module1::ExecSql(QStringLiteral("select StallId, StallName, \"row\", Col from Stalls where BuildingId = ?"), {1});
    int placed = 0;
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext(), ++placed) {
        const int row = Values::ToInt(rs.Value(2)), col = Values::ToInt(rs.Value(3));
        sheet.SetBackColor(Grid::Block::Cell(col, row), Grid::RGB(255, 255, 0));
        sheet.SetTag(col, row, Values::ToLong(rs.Value(0)));
        sheet.SetText(col, row, rs.Text(1));
    }
    const double ms = Ms(t);
    if (placed != kStalls) qFatal("the floor read %d stalls", placed);
    return ms;
}

void BM_SelectBuildingWith2000Stalls(benchmark::State& state)
{
    OpenFacility();
    frmFacility page;
    page.resize(1200, 800);
    page.show();
    QCoreApplication::processEvents();
    auto* buildings = page.findChild<Grid::Spread*>(QStringLiteral("fpSpread2"));
    auto* map = page.findChild<Grid::Spread*>(QStringLiteral("fpSpread1"));
    double pageMs = 0, floorMs = 0;
    for (auto _ : state) {
        // Another building first, so each selection replaces a map that held something else.
        emit buildings->Click(frmFacilityLogic::ColName, 2);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        emit buildings->Click(frmFacilityLogic::ColName, 1);
        // The map painted now, then what the grid and the page left queued (its fit to the texts);
        // one paint, as the user's click gets.
        map->View()->viewport()->repaint();
        QCoreApplication::processEvents();
        pageMs += BenchMain::Lap(state, t);
        if (page.Logic().PlacedCount() != kStalls) qFatal("the map does not hold the building's stalls");
        floorMs += FloorMs(); // right after, so a busy machine slows both alike
    }
    BenchMain::ReportRatio(state, "page", pageMs, floorMs);
}
BENCHMARK(BM_SelectBuildingWith2000Stalls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
