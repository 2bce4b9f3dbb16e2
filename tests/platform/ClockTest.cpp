/*
 * Checks that the clock gives local system time cut to the whole second, and a fixed time while
 * one is set.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, SystemTimeToTheSecondInLocalTimeAndAFixedTimeWhileSet)
{
    const auto second = [](const QDateTime& dt) { return dt.addMSecs(-dt.time().msec()); };
    Clock::Set(QDateTime());
    for (int i = 0; i < 3; ++i) {
        const QDateTime before = second(QDateTime::currentDateTime());
        const QDateTime now = Clock::Now();
        const QDateTime after = second(QDateTime::currentDateTime());
        EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(now.time().msec(), 0);
        EXPECT_TRUE(before <= now && now <= after) << now.toString(Qt::ISODateWithMs).toStdString();
    }
    // The fixed time carries 500 ms, so 08:00:00.500 has to read back as 08:00:00.000. Setting a
    // null time returns to the system clock.
    const QDateTime fixed(QDate(2027, 1, 2), QTime(8, 0, 0, 500));
    Clock::Set(fixed);
    EXPECT_EQ(Clock::Now(), second(fixed));
    Clock::Set(QDateTime());
    EXPECT_LE(qAbs(Clock::Now().secsTo(QDateTime::currentDateTime())), 1);
}
