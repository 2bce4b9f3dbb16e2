// The Excel export of an event of 5,000 two-contestant entries with every column but the earlier
// gos' totals, beside its floor in the same run: the same data set built, plus XlsxBook writing the
// same cells. Targets: under 1 s, the "ratio" counter (export / floor) within 3.
#include "BenchMain.h"
#include "DrawScreen.h"
#include "core/Lookups.h"
#include "draw/DrawExport.h"
#include "draw/DrawSheetColumns.h"
#include "draw/DrawSheetData.h"
#include "platform/Desktop.h"
#include "platform/XlsxBook.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
using namespace DrawScreen;

using BenchMain::Ms;

// The default columns come first, then the remaining available ones in their own order, without
// the earlier gos' totals. Export and floor both use this list, so they write the same columns.
QStringList Chosen()
{
    QStringList items = DrawSheet::DefaultSelected();
    for (const QString& item : DrawSheet::DefaultAvailable())
        if (item != DrawSheet::PrevTimesItem) items << item;
    return items;
}

// Captions take row 1 and data starts in row 2. The book counts from 1 and the vectors from 0, so
// rows[0][0] lands in row 2, column 1.
void WriteCells(const DrawExport::Sheet& sheet, const QString& path)
{
    XlsxBook book(path);
    for (int col = 1; col <= sheet.captions.size(); ++col) book.SetText(1, col, sheet.captions[col - 1]);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r)
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const DrawExport::Cell& cell = sheet.rows[r][c];
            const int row = static_cast<int>(r) + 2, col = static_cast<int>(c) + 1;
            // A cell that holds a number is written as one; the others go in as text.
            cell.number ? book.SetNumber(row, col, *cell.number) : book.SetText(row, col, cell.text);
        }
    // A book that failed to close would make the floor meaningless, so the run stops.
    if (!book.Close()) qFatal("floor book not written");
}

void BM_DrawExcelExportOf5000Entries(benchmark::State& state)
{
    OpenShow(g_dir->path(), QStringLiteral("DrawExport.db"));
    Module1::SetLastShow(1);
    Module1::OutputPath = g_dir->path();
    Desktop::SetEnabled(false);
    Screen s;
    LoadIntoScreen(s);
    // Emptied first, so items already in the list from the load cannot appear twice.
    s.logic.fields.lstDisplay.Clear();
    const QStringList chosen = Chosen();
    for (const QString& item : chosen) s.logic.fields.lstDisplay.Add(item);
    s.logic.fields.optAdvExcel = true;

    DrawSheet::Request request;
    request.raceId = 1;
    request.showName = QStringLiteral("Large Show");
    // Points at the event the screen has loaded rather than a second load, so the screen must
    // outlive the request.
    request.event = &s.logic.Event();
    const QString floorBook = QDir(g_dir->path()).filePath(QStringLiteral("Floor.xlsx"));

    double exportMs = 0, floorMs = 0;
    std::size_t rows = 0, columns = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const ActionResult done = s.logic.cmdExport_Click();
        exportMs += BenchMain::Lap(state, t);
        if (!done) qFatal("export failed: %s", qPrintable(done.Message));

        // The floor's cells are made untimed; only the build and the writing count.
        t.start();
        const DrawSheet::Data data = DrawSheet::Build(request);
        // Taken before the cells are made, and the timer restarts after them. A build of 200 ms,
        // cells of 50 ms and writing of 300 ms count as 500 ms.
        const double floor = Ms(t);
        const DrawExport::Sheet sheet = DrawExport::Cells(data.rows, chosen, s.logic.Event().EventFormat, nullptr);
        rows = sheet.rows.size();
        columns = static_cast<std::size_t>(sheet.captions.size());
        t.start();
        WriteCells(sheet, floorBook);
        floorMs += floor + Ms(t);
    }
    // The size of the last floor sheet, reported so that a reader can see the ratio comes from a
    // full export.
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["columns"] = static_cast<double>(columns);
    BenchMain::ReportRatio(state, "export", exportMs, floorMs);
}
// Manual time keeps the floor, which runs inside the same loop, out of the reported time.
BENCHMARK(BM_DrawExcelExportOf5000Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
