/*
 * Checks the state the shared entry fixture starts each test from.
 */
#include "EntryFixture.h"

TEST_F(EntryTest, AFreshScreenHasNoShowAndAnEmptyEvent)
{
    EXPECT_EQ(logic->RaceId(), 0);
    EXPECT_EQ(logic->Event().EventId, 0);
    EXPECT_EQ(grid.SheetCount(), 1);
}
