/*
 * Runs a table of event shapes through AllHiddenColumns and RotationHiddenColumns and compares
 * each result with a full list of column numbers. In these cases the rotations list is the other
 * one without 3, 17, 18, 21, 22 and 23.
 */
#include "sheets/EntrySheetLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace EntrySheets;

// The columns each kind of event hides, on both sheets.
TEST(EntrySheetColumns, HiddenColumnsFollowTheEvent)
{
    const std::vector<int> results = {7, 8, 9, 10, 11};
    // Takes cols by copy, so results stays intact for the next case, and sorts because vector
    // equality depends on order.
    auto with = [](std::vector<int> cols, std::initializer_list<int> more) {
        cols.insert(cols.end(), more);
        std::sort(cols.begin(), cols.end());
        return cols;
    };
    struct Case {
        Shape shape; // format, contestants, stock, positions, handicaps, rotations, perfs
        std::vector<int> all, rotations;
    };
    // Letter case matters for stock: column 5 is hidden for "contestant horse" but not for
    // "Contestant Horse".
    const Case cases[] = {
        {{"Time", 1, "None", false, false, false, false},
         with(results, {3, 5, 6, 13, 16, 17, 18, 21, 22, 23}), with(results, {5, 6, 13, 16})},
        {{"PEN", 1, "Contestant Horse", true, true, true, true}, with(results, {13, 17, 18}), with(results, {13})},
        {{"ROPING", 2, "Contestant Horse", true, false, true, false}, with(results, {16, 17, 18, 23}), with(results, {16})},
        {{"Score", 3, "contestant horse", false, true, false, true}, with(results, {5, 6, 17, 18, 21, 22}), with(results, {5, 6})},
        {{"pen", 0, "Bull", true, true, true, true}, with(results, {5, 17, 18}), with(results, {5})},
        {{"Time", 0, "Contestant Horse", true, true, true, true}, with(results, {3, 17, 18}), results},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.format.toStdString() + " " + std::to_string(c.shape.contestants));
        EXPECT_EQ(AllHiddenColumns(c.shape), c.all);
        EXPECT_EQ(RotationHiddenColumns(c.shape), c.rotations);
    }
}
