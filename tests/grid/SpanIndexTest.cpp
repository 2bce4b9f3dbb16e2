// The span lookup stays right while a sheet grows in its middle: after every step each cell finds
// the span the span list gives it.
#include "platform/grid/SpreadSheet.h"

#include <gtest/gtest.h>

namespace {

using Grid::Span;
using Grid::SpreadSheet;

// The span covering the cell, from the list itself.
const Span* Covering(const SpreadSheet& sheet, int col, int row)
{
    for (const Span& s : sheet.Spans())
        if (col >= s.col && col < s.col + s.cols && row >= s.row && row < s.row + s.rows) return &s;
    return nullptr;
}

void ExpectLookupMatchesList(const SpreadSheet& sheet, const char* step)
{
    SCOPED_TRACE(step);
    for (int row = 0; row <= sheet.MaxRows() + 1; ++row)
        for (int col = 0; col <= sheet.MaxCols() + 1; ++col) ASSERT_EQ(sheet.SpanAt(col, row), Covering(sheet, col, row)) << col << "," << row;
}

TEST(SpanIndex, FollowsRowsInsertedAboveInsideAndBelowSpans)
{
    SpreadSheet sheet(QString(), 4, 6);
    sheet.AddCellSpan(1, 1, 1, 2); // rows 1..2
    sheet.AddCellSpan(2, 3, 2, 3); // rows 3..5, columns 2..3
    sheet.AddCellSpan(4, 5, 1, 2); // rows 5..6
    ExpectLookupMatchesList(sheet, "built");
    sheet.InsertRows(4, 2); // inside the second span, above the third
    EXPECT_EQ(sheet.Spans()[1], (Span{2, 3, 2, 5}));
    ExpectLookupMatchesList(sheet, "inserted inside");
    sheet.AddCellSpan(1, 4, 1, 2); // free cells of the new rows
    ExpectLookupMatchesList(sheet, "a span in the new rows");
    sheet.AddCellSpan(3, 7, 2, 1); // over the grown span and the moved one: both give way
    EXPECT_EQ(sheet.Spans().size(), 3u);
    ExpectLookupMatchesList(sheet, "a span replacing two");
    sheet.InsertRows(sheet.MaxRows() + 1, 3); // appended
    sheet.InsertRows(1, 1);                   // above everything
    sheet.AddCellSpan(2, sheet.MaxRows() - 1, 3, 2);
    ExpectLookupMatchesList(sheet, "appended and moved down");
    sheet.DeleteRows(2, 3);
    ExpectLookupMatchesList(sheet, "deleted");
}

// A span added left of others in its rows still finds and replaces those it overlaps, also in rows
// that a span grew into.
TEST(SpanIndex, ASpanAddedLeftOfOthersReplacesTheOnesItOverlaps)
{
    SpreadSheet sheet(QString(), 8, 6);
    sheet.AddCellSpan(5, 1, 1, 2);
    sheet.AddCellSpan(1, 1, 2, 1); // left of it, apart
    sheet.AddCellSpan(7, 2, 2, 1); // right of it
    ExpectLookupMatchesList(sheet, "apart");
    sheet.AddCellSpan(3, 2, 3, 1); // columns 3..5 reach the first
    EXPECT_EQ(sheet.Spans().size(), 3u);
    EXPECT_EQ(sheet.SpanAt(5, 1), nullptr);
    ExpectLookupMatchesList(sheet, "one replaced");
    sheet.AddCellSpan(6, 3, 1, 3);
    sheet.InsertRows(4, 2); // the last span grows over the new rows
    sheet.AddCellSpan(2, 5, 5, 1); // columns 2..6 in a new row
    EXPECT_EQ(sheet.SpanAt(6, 3), nullptr);
    ASSERT_NE(sheet.SpanAt(6, 5), nullptr);
    EXPECT_EQ(sheet.SpanAt(6, 5)->col, 2);
    ExpectLookupMatchesList(sheet, "replaced in a new row");
}

} // namespace
