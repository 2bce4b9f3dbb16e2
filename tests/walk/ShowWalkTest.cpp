// One show from the first start on, under a real X server with real input: after each step the
// database file and the screen agree with what was done.
#include "ShowWalk.h"

TEST_F(ShowWalk, OneShowFromTheFirstStartToTheStandings)
{
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    ASSERT_NO_FATAL_FAILURE(SetUpTheShow());
    ASSERT_NO_FATAL_FAILURE(AddMembers());
    ASSERT_NO_FATAL_FAILURE(EnterContestants());
    ASSERT_NO_FATAL_FAILURE(FeesAndPayments());
    ASSERT_NO_FATAL_FAILURE(DrawTheEvent());
    ASSERT_NO_FATAL_FAILURE(RunTheEvent());
    ASSERT_NO_FATAL_FAILURE(RideInOnTheRoping());
    ASSERT_NO_FATAL_FAILURE(PrintTheSlips());
    ASSERT_NO_FATAL_FAILURE(ResultsAndPayouts());
    ASSERT_NO_FATAL_FAILURE(NextGo());
    ASSERT_NO_FATAL_FAILURE(Standings());
}
