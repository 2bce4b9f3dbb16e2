// The pieces rows keep their cells in: none overlaps another, given-back pieces are taken again,
// and a block whose pieces all came back is free for any size.
#include "platform/grid/RowMemory.h"
#include "platform/grid/SpreadSheet.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// A piece taken from RowMemory with the byte it was filled with, so that a later write by any
// other piece can be noticed.
struct Piece {
    unsigned char* at;
    std::size_t bytes;
    unsigned char mark;
};

bool Holds(const Piece& p)
{
    for (std::size_t i = 0; i < p.bytes; ++i)
        if (p.at[i] != p.mark) return false;
    return true;
}

TEST(RowMemory, PiecesOfMixedSizesKeepTheirOwnBytesThroughTakesAndGives)
{
    // Blocks may already be in use when the test starts, so the end is compared with this count
    // and not with zero.
    const std::size_t before = Grid::RowMemory::BlocksInUse();
    // The fixed seed gives the same sequence of takes and gives on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    const std::size_t sizes[] = {1, 40, 64, 65, 680, 880, 1000, 4096, 4097, 20040};
    std::vector<Piece> live;
    for (int round = 0; round < 20000; ++round) {
        // About one round in three gives a piece back and the others take one, so some 6,700
        // pieces are still live at the end.
        if (!live.empty() && random() % 3 == 0) {
            const std::size_t i = random() % live.size();
            ASSERT_TRUE(Holds(live[i])) << "piece of " << live[i].bytes << " bytes overwritten";
            // A piece is given back with the same size it was taken with.
            Grid::RowMemory::Give(live[i].at, live[i].bytes);
            // The last piece fills the gap, which avoids shifting the rest; the order of the list
            // does not matter.
            live[i] = live.back();
            live.pop_back();
            continue;
        }
        const std::size_t bytes = sizes[random() % std::size(sizes)];
        Piece p{static_cast<unsigned char*>(Grid::RowMemory::Take(bytes)), bytes, static_cast<unsigned char>(random())};
        std::memset(p.at, p.mark, bytes);
        live.push_back(p);
    }
    EXPECT_GT(Grid::RowMemory::BlocksInUse(), before);
    for (const Piece& p : live) {
        EXPECT_TRUE(Holds(p)) << "piece of " << p.bytes << " bytes overwritten";
        Grid::RowMemory::Give(p.at, p.bytes);
    }
    EXPECT_EQ(Grid::RowMemory::BlocksInUse(), before);
}

// A sheet of many rows takes blocks and gives them all back when it goes.
TEST(RowMemory, ASheetsRowsGiveTheirBlocksBack)
{
    const std::size_t before = Grid::RowMemory::BlocksInUse();
    {
        Grid::SpreadSheet sheet(QString(), 21, 20000);
        for (int r = 1; r <= sheet.MaxRows(); ++r) {
            sheet.SetText(1, r, QString::number(r));
            // Each odd row starts a span over itself and the even row below it.
            if (r % 2 == 1) sheet.AddCellSpan(2, r, 1, 2);
        }
        EXPECT_GT(Grid::RowMemory::BlocksInUse(), before);
        // Row 10001 becomes row 1 and brings its span along, which then covers rows 1 and 2;
        // asking at row 2 must therefore find a span that starts at row 1.
        sheet.DeleteRows(1, 10000);
        EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("10001"));
        ASSERT_NE(sheet.SpanAt(2, 2), nullptr);
        EXPECT_EQ(sheet.SpanAt(2, 2)->row, 1);
    }
    // The sheet went out of scope above, so any block still counted here was never given back.
    EXPECT_EQ(Grid::RowMemory::BlocksInUse(), before);
}

} // namespace
