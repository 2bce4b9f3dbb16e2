/*
 * Opens the page with one stored member whose name holds an apostrophe.
 */
#include "MemberFixture.h"

TEST_F(MemberTest, FixtureOpens)
{
    PutMember(1, "O'Brien", "Pat");
    Open();
    EXPECT_EQ(Count("Members", "MemberId = 1"), 1);
}
