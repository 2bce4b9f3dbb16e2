#pragma once
// The two ways the tab prints the draw slips, and the check every printed slips PDF gets: each slip
// whole on one page, its captions uncut.
#include "draw/SlipSheets.h"
#include "draw/frmDrawLogic.h"
#include "platform/grid/SpreadPrint.h"
#include "support/OutputFiles.h"
#include "support/PdfWords.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace SlipPrints {

struct Path {
    const char* name;
    std::function<ActionResult()> print;
};

// "Print" of every page and "Draw Slips", on the slips built in the sheet.
inline std::vector<Path> Paths(frmDrawLogic& logic, const Grid::SpreadSheet& sheet, Grid::PrintSettings& print)
{
    return {
        {"Print", [l = &logic, s = &sheet, p = &print] { return SlipSheets::cmdPreview_Click(*l, *s, *p, {true, {}, {}, "Spring Show"}); }},
        {"Draw Slips", [l = &logic, s = &sheet, p = &print] { return SlipSheets::cmdPrintSlip_Click(*l, *s, *p); }},
    };
}

// No word over another, both headings there, and each slip's captions, from its top row to its
// bottom one, all on the page that has any of them; `more` checks a page further, given its slips.
// The slips counted.
inline int CheckPages(const QString& pdf, const std::function<void(const QStringList& texts, qsizetype slips, int page)>& more = {})
{
    EXPECT_EQ(PdfWords::Overlaps(pdf).join('\n'), QString());
    const auto words = PdfWords::Read(pdf);
    const QString all = PdfWords::Texts(words).join(' ');
    EXPECT_TRUE(all.contains("Cattle Number")) << all.toStdString();
    EXPECT_TRUE(all.contains("Total 1st & 2nd")) << all.toStdString();
    int slips = 0;
    for (int page = 1; page <= OutputFiles::PdfPages(pdf); ++page) {
        const QStringList texts = PdfWords::Texts(words, page);
        const auto n = texts.count("Number");
        EXPECT_EQ(texts.count("Contestants"), n) << "page " << page;
        EXPECT_EQ(texts.count("Penned"), n) << "page " << page;
        EXPECT_EQ(texts.count("Total"), 4 * n) << "page " << page;
        if (more) more(texts, n, page);
        slips += int(n);
    }
    return slips;
}

} // namespace SlipPrints
