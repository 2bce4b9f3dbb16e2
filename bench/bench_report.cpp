// Laying out a long banded report: 10,000 detail lines of eight boxes (names, towns, numbers and
// amounts in their formats) onto pages, beside the floor of formatting the same 80,000 texts alone.
// Targets: under 300 ms, the "ratio" counter (layout / floor) within 3.
#include "platform/report/Report.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace Report;

namespace {

// kBoxes sizes both arrays below, each row and every loop over the boxes, so a new box needs a
// name and a format here.
constexpr int kLines = 10000, kBoxes = 8;

const char* const kFields[kBoxes] = {"DrawNumber", "Name", "City", "State", "Rating", "TimeScore", "Penalty", "Earnings"};
// Matched to kFields by index. The floor formats with these same strings, the empty ones included.
const char* const kFormats[kBoxes] = {"", "", "", "", "", "", "#,##0", "$#,##0.00"};

// The value of a box on a line, as a fetch sets it.
QVariant ValueOf(int line, int box)
{
    static const QString names[] = {QStringLiteral("Smith, Ann"), QStringLiteral("Jones, Bob"), QStringLiteral("Lee, Cy")};
    static const QString towns[] = {QStringLiteral("Ogden"), QStringLiteral("Salt Lake City"), QStringLiteral("Lehi")};
    switch (box) {
    case 0: return QString::number(line + 1) + QLatin1Char(' ');
    case 1: return names[line % 3];
    case 2: return towns[line % 3];
    case 3: return QStringLiteral("UT");
    case 4: return 2.5 + line % 4;
    case 5: return 14.123 + (line % 97) / 1000.0;
    case 6: return line % 3 * 5;
    default: return 1234.5 + line;
    }
}

// Sets up the layout only. The caller must add fetch before Run, because the rows and the read
// position are its own.
Report::BandedReport Draws()
{
    Report::BandedReport rpt;
    rpt.build = [](Layout& l) {
        l.marginLeft = l.marginRight = l.marginTop = l.marginBottom = 700;
        l.printWidth = 10800;
        Section& header = l.AddSection(BandKind::PageHeader, "PageHeader", 1530);
        header.AddLabel("lblStandings", "Barrels", 1, 1, 10800, 400).align = Align::Center;
        Section& detail = l.AddSection(BandKind::Detail, "Detail", 360);
        for (int b = 0; b < kBoxes; ++b) {
            // Boxes stand 1300 apart and are 1200 wide, so the last one runs from 9101 to 10301,
            // inside the print width of 10800.
            Control& box = detail.AddTextBox(kFields[b], kFields[b], 1 + b * 1300, 50, 1200, 270);
            box.format = kFormats[b];
            // Declares the field under the box's own name, which is the name fetch passes to
            // SetField.
            l.AddField(kFields[b]);
        }
        Section& footer = l.AddSection(BandKind::PageFooter, "PageFooter", 630);
        footer.Add(Control::Kind::PageNumber, "txtPageNumber", 5760, 360, 540, 270).format = "#,##0";
        footer.Add(Control::Kind::PageCount, "txtPageCount", 6660, 360, 540, 270).format = "#,##0";
    };
    return rpt;
}

void BM_LayOutTenThousandLines(benchmark::State& state)
{
    // The rows are made before the clock starts: the report's own work is what is measured.
    std::vector<std::vector<QVariant>> rows(kLines, std::vector<QVariant>(kBoxes));
    for (int line = 0; line < kLines; ++line)
        for (int b = 0; b < kBoxes; ++b) rows[line][b] = ValueOf(line, b);

    double layoutMs = 0, floorMs = 0;
    for (auto _ : state) {
        Report::BandedReport rpt = Draws();
        // Starts again at 0 with each new report, so every iteration lays out all the rows.
        int next = 0;
        rpt.fetch = [&](Layout& l) {
            // Tested before next moves on, so the index below stays under kLines; false ends the
            // data.
            if (next == kLines) return false;
            const auto& row = rows[static_cast<std::size_t>(next++)];
            for (int b = 0; b < kBoxes; ++b) l.SetField(kFields[b], row[b]);
            return true;
        };
        QElapsedTimer t;
        t.start();
        const Document& doc = rpt.Run();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(doc.pages.back().texts.size());
        // The library takes seconds. With UseManualTime only this figure is reported, so the floor
        // below adds nothing to it.
        state.SetIterationTime(ms / 1000);
        layoutMs += ms;

        std::vector<QString> texts;
        // Room is made before the clock restarts, so the floor pays for formatting and not for a
        // growing vector.
        texts.reserve(kLines * kBoxes);
        t.start();
        for (const auto& row : rows)
            for (int b = 0; b < kBoxes; ++b) texts.push_back(Formatted(row[b], QLatin1String(kFormats[b])));
        floorMs += static_cast<double>(t.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(texts.back());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layout_ms"] = layoutMs / n;
    state.counters["floor_ms"] = floorMs / n;
    // Both totals cover the same iterations, so their quotient equals that of the two means.
    state.counters["ratio"] = layoutMs / floorMs;
}
BENCHMARK(BM_LayOutTenThousandLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the variable when the application object is constructed, so it must be set first. A
    // platform already chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
