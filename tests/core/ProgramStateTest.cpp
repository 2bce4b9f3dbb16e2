// Whatever a test leaves behind, the next one starts from the program's start-up state.
#include "core/DbError.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "core/StatusPanels.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/ProgramState.h"
#include "platform/SqlLog.h"
#include "support/Said.h"

#include <gtest/gtest.h>

// Every setting is moved away from its start-up value first, so a reset that skipped one would
// show up in the checks after ResetAll.
TEST(ProgramStateTest, ResetPutsBackEveryGlobalAndSeam)
{
    Module1::WorkstationName = QStringLiteral("Booth 2");
    Module1::OutputPath = QStringLiteral("/tmp/out");
    Module1::CurrentUserName = QStringLiteral("judge");
    Module1::MemberList = MemberListOps::Create();
    Clock::Set(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    Ask::PushAnswer(Ask::Answer::Yes);
    Ask::MsgBox(QStringLiteral("left over"));
    StatusPanels::Set(1, QStringLiteral("old.db"));
    bool hookCalled = false;
    // The hook holds a reference to a local variable, so it must not stay installed after this
    // test ends.
    Shell::SetHooks({[&](const QString&) { hookCalled = true; }, {}, {}});
    SqlLog::Record(QStringLiteral("select 1"), QStringLiteral("failed"));
    Desktop::Open(QStringLiteral("/tmp/page.html"));

    ProgramState::ResetAll();

    EXPECT_EQ(Module1::WorkstationName, QStringLiteral("Unknown"));
    EXPECT_TRUE(Module1::OutputPath.isEmpty());
    EXPECT_TRUE(Module1::CurrentUserName.isEmpty());
    EXPECT_FALSE(Module1::MemberList);
    // The current time cannot be known in advance, so the check is only that the date is no longer
    // the fixed one.
    EXPECT_NE(Clock::Now().date(), QDate(2020, 1, 2));
    EXPECT_FALSE(Ask::Scripted());
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
    EXPECT_TRUE(StatusPanels::Text(1).isEmpty());
    // Hooks cannot be read back, so setting a title tests them: the old hook would set hookCalled
    // if it were still installed.
    Shell::SetHeaderTitle(QStringLiteral("Setup"));
    EXPECT_FALSE(hookCalled);
    EXPECT_TRUE(SqlLog::Entries().isEmpty());
    EXPECT_TRUE(Desktop::Opened().isEmpty());
    Ask::SetScripted(true); // the rest of this test program runs scripted
}

// Run returns false for both kinds of exception, but only a DbError puts its text in front of the
// user. Report follows the same pattern for results: a failed one shows its message and returns
// false, a finished one returns true.
TEST(ScreenErrorsTest, ADatabaseFailureIsShownOnceAndOtherFaultsAreNot)
{
    EXPECT_TRUE(ScreenErrors::Run(QStringLiteral("ok"), [] {}));
    EXPECT_FALSE(ScreenErrors::Run(QStringLiteral("db"), [] {
        throw DbError(-1, QStringLiteral("disk I/O error"), QStringLiteral("OpenDatabase"));
    }));
    EXPECT_EQ(Ask::ShownMessages(), QStringList{QStringLiteral("disk I/O error")});
    EXPECT_FALSE(ScreenErrors::Run(QStringLiteral("other"), [] { throw std::runtime_error("bad index"); }));
    EXPECT_EQ(Ask::ShownMessages().size(), 1); // logged with its text, not shown

    EXPECT_TRUE(ScreenErrors::Report(ActionResult::Done()));
    EXPECT_FALSE(ScreenErrors::Report(ActionResult::Failed(Said::Busy)));
    EXPECT_EQ(Ask::ShownMessages().last(), Said::Busy);
}
