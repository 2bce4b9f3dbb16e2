/*
 * Keeps the running test's name in a static buffer and, on a fatal signal, writes the signal, that
 * name and a backtrace to standard error before the process ends by the same signal.
 */
#include "CrashReport.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace CrashReport {
namespace {

// Written at each test's start, so the handler reads a plain buffer and calls nothing of gtest's.
char g_test[512] = "(before the first test)";

class Naming : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::snprintf(g_test, sizeof g_test, "%s.%s", info.test_suite_name(), info.name());
    }
};

void Say(const char* text) { (void)!write(STDERR_FILENO, text, std::strlen(text)); }

void OnSignal(int signal)
{
    Say("\n*** ");
    Say(strsignal(signal));
    Say(" in ");
    Say(g_test);
    Say(" ***\n");
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    // The default action goes back first, so the raise ends the process instead of entering this
    // handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void Install()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new Naming);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, OnSignal);
}

} // namespace CrashReport
