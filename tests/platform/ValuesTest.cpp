/*
 * Pins down how texts, stored values, dates and money turn into one another, mostly through tables
 * of an input and the result it must give. Two families of readers run side by side: the lenient
 * ones (Val, CInt, ToInt) give a number for whatever they get, while the checked ones (CheckedInt,
 * CheckedDouble, TypedMoney) return an empty optional for what they refuse. Money goes through
 * whole cents, and the shown form, the typed form and products must agree on them. Several tests
 * set one function against another or against Qt's own formatting, so a change to one side has to
 * be matched on the other.
 */
#include "platform/Values.h"
#include "support/HalfCents.h"

#include <QElapsedTimer>
#include <climits>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

// Val skips spaces, even between digits, and stops at the first character that cannot continue the
// number: " 1 2 " gives 12, but "1,234" gives 1. An exponent without digits is dropped, so "1e" is
// 1. With no number at the front the answer is 0, as for "--1".
TEST(Values, ValReadsTheLeadingNumber)
{
    struct Case { const char* text; double want; } cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {"12abc", 12}, {" 1 2 ", 12}, {"-3.5x", -3.5}, {"1,234", 1},
        {".5", 0.5}, {"1e3", 1000}, {"1e", 1}, {"2e+", 2}, {"--1", 0}, {"99999999999999999999", 1e20},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Values::Val(QString::fromLatin1(c.text)), c.want) << c.text;
    EXPECT_DOUBLE_EQ(Values::Val(QVariant()), 0.0);
    EXPECT_DOUBLE_EQ(Values::Val(QVariant(7LL)), 7.0);
}

// A value too large for a double becomes the largest finite one with its sign, not infinity, and
// one too small becomes 0. The exponent has to be weighed together with the digits: 7 in the
// 16,001st decimal place times 1e16001 is exactly 7, though either part alone is out of range.
TEST(Values, ValPastADoublesRangeReadsAsTheLargestOfItsSignAndTakesLinearTime)
{
    constexpr double largest = std::numeric_limits<double>::max();
    const QString nines(16000, QLatin1Char('9'));
    const QString zeros(16000, QLatin1Char('0'));
    const struct { QString text; double want; } cases[] = {
        {nines, largest},
        {QStringLiteral("-") + nines + QStringLiteral(".5x"), -largest},
        {QStringLiteral("1e400"), largest},
        {QStringLiteral("-2.5e99999999999999999999"), -largest},
        {QStringLiteral("0.") + zeros + QStringLiteral("7e16001"), 7.0}, // in range once the exponent counts
        {QStringLiteral("1e-400"), 0.0},
        {QStringLiteral("0.") + zeros + QStringLiteral("1"), 0.0},
        {zeros + QStringLiteral("42"), 42.0},
        {QStringLiteral("1.5e3"), 1500.0},
        {QStringLiteral("- 1 . 5 e - 2"), -0.015},
        {QStringLiteral("3e1e2"), 30.0},
        {QStringLiteral("+4e+x"), 4.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Values::Val(c.text), c.want) << c.text.left(40).toStdString();

    // The limit is 10 ms for a single call on 16,000 digits, far more than one linear pass needs.
    // The result is kept and compared afterwards, so the timed call also has to be right.
    QElapsedTimer timer;
    timer.start();
    const double v = Values::Val(nines);
    EXPECT_LT(timer.nsecsElapsed(), 10'000'000) << "Val of 16,000 nines took " << timer.nsecsElapsed() / 1000 << " us";
    EXPECT_EQ(v, largest);
}

// Ties go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2; 2.4999 is no tie
// and simply goes to the nearest. A value past the 64-bit range stops at its end. ToInt reads the
// text first and rounds the same way: "3.5" lies between 3 and 4 and becomes 4.
TEST(Values, RoundingIsHalfToEven)
{
    struct Case { double in; qint64 want; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.6, 3}, {1e300, std::numeric_limits<qint64>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(Values::RoundHalfEven(c.in), c.want) << c.in;
    EXPECT_EQ(Values::ToInt(QStringLiteral("3.5")), 4);
    EXPECT_EQ(Values::ToInt(QVariant()), 0);
}

// A stored -1 counts as true just like 1. An empty value and an empty text are false, so a column
// that was never filled reads as not set.
TEST(Values, BooleansFromStoredValuesAndTexts)
{
    EXPECT_TRUE(Values::ToBool(QVariant(1)));
    EXPECT_TRUE(Values::ToBool(QVariant(-1)));
    EXPECT_TRUE(Values::ToBool(QStringLiteral("True")));
    EXPECT_TRUE(Values::ToBool(QStringLiteral("yes")));
    EXPECT_FALSE(Values::ToBool(QVariant()));
    EXPECT_FALSE(Values::ToBool(QStringLiteral("")));
    EXPECT_FALSE(Values::ToBool(QStringLiteral("False")));
    EXPECT_FALSE(Values::ToBool(QVariant(0)));
}

TEST(Values, FixedUsForms)
{
    EXPECT_EQ(Values::ShortDate(QDate(2026, 3, 7)), QStringLiteral("3/7/2026"));
    EXPECT_EQ(Values::LongTime(QTime(14, 5, 9)), QStringLiteral("2:05:09 PM"));
    EXPECT_EQ(Values::LongTime(QTime(0, 0, 0)), QStringLiteral("12:00:00 AM"));
    EXPECT_EQ(Values::GeneralDate(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 0))), QStringLiteral("12/16/2026 9:05:00 AM"));
    // Money rounds half a cent away from zero, unlike RoundHalfEven: 0.005 shows as $0.01. The
    // sign is decided after rounding, so -0.001 becomes zero cents and shows $0.00 without
    // parentheses.
    struct Case { double in; const char* want; } money[] = {
        {1234.5, "$1,234.50"}, {-5, "($5.00)"}, {0, "$0.00"}, {0.005, "$0.01"}, {0.015, "$0.02"}, {1234567.891, "$1,234,567.89"},
        {-0.001, "$0.00"},
    };
    for (const auto& c : money) EXPECT_EQ(Values::Money(c.in), QString::fromLatin1(c.want)) << c.in;
    EXPECT_EQ(Values::IsoDateTime(QDateTime(QDate(2026, 12, 15), QTime(8, 3, 0))), QStringLiteral("2026-12-15 08:03:00"));
    // An invalid date-time gives an empty text, and an unreadable text gives an invalid date-time,
    // so callers must check isValid() after FromIso.
    EXPECT_EQ(Values::IsoDateTime(QDateTime()), QString());
    // Written as Qt's own format writes them, at the edges of every field.
    for (const QDateTime& dt : {QDateTime(QDate(1, 1, 1), QTime(0, 0, 0)), QDateTime(QDate(999, 2, 28), QTime(9, 9, 9)),
                                QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)), QDateTime(QDate(9999, 12, 31), QTime(12, 0, 0)),
                                QDateTime(QDate(10000, 1, 1), QTime(1, 2, 3)), QDateTime(QDate(-44, 3, 15), QTime(10, 0, 0))})
        EXPECT_EQ(Values::IsoDateTime(dt), dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << dt.toString().toStdString();
    EXPECT_EQ(Values::FromIso(QStringLiteral("2026-12-15 08:03:00")), QDateTime(QDate(2026, 12, 15), QTime(8, 3, 0)));
    EXPECT_FALSE(Values::FromIso(QStringLiteral("garbage")).isValid());
}

// A whole double loses its decimal point (3.0 is "3"), and an empty value becomes an empty text,
// not "0".
TEST(Values, TextOfStoredValues)
{
    EXPECT_EQ(Values::Text(QVariant()), QString());
    EXPECT_EQ(Values::Text(QVariant(55.2)), QStringLiteral("55.2"));
    EXPECT_EQ(Values::Text(QVariant(3.0)), QStringLiteral("3"));
    EXPECT_EQ(Values::Text(QVariant(true)), QStringLiteral("True"));
}

// Each pass asks for 40,002 texts (20,001 steps, two values each), and the second pass meets
// whatever the first one left behind. ASSERT is used so that a broken lookup stops at its first
// wrong value instead of reporting thousands.
TEST(Values, NumberTextOfManyValuesIsEachValuesOwn)
{
    // More values than the shared texts have places, twice over: a place taken by another value
    // never answers for this one.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = -10000; i <= 10000; ++i)
            for (const double v : {i / 7.0, i * 7919.0})
                ASSERT_EQ(Values::NumberText(v), QString::number(v, 'g', 15)) << v;
    // The input has 16 significant digits and the text keeps 15, so the last 3 is dropped.
    EXPECT_EQ(Values::NumberText(33.33333333333333), QStringLiteral("33.3333333333333"));
    // Whole numbers are made in the integer form up to 15 digits: the same text as the general form.
    for (const double v : {-0.0, 0.0, 999999999999999.0, -999999999999999.0, 1e15, -1e15, 1e16, 4503599627370497.0, 5e-324})
        EXPECT_EQ(Values::NumberText(v), QString::number(v, 'g', 15)) << v;
}

// FromIso is the yardstick here and the table carries no answers of its own: IsIso and DateOfIso
// must follow it in what they accept. A change to one of the three therefore has to be made in the
// others.
TEST(Values, StoredDatesReadQuicklyAsTheFullReaderDoes)
{
    for (const char* text : {"2026-07-04", "2026-07-04 14:05:09", " 2026-07-04 ", "2026-02-30", "2026-07-04 25:00:00", "7/4/2026",
                             "2026-07-04T14:05:09", "", "2026-07-04 14:05"}) {
        const QString t = QLatin1String(text);
        const QDateTime full = Values::FromIso(t);
        EXPECT_EQ(Values::IsIso(t), full.isValid()) << text;
        // A text that FromIso refuses must give a null date, even when its date part alone would
        // read well, as with an hour of 25.
        EXPECT_EQ(Values::DateOfIso(t), full.isValid() ? full.date() : QDate()) << text;
    }
}

// Numbers typed into boxes: the whole text is one number within the range, or nothing.
TEST(Values, CheckedNumbersTakeAWholeNumberInRangeAndRefuseTheRest)
{
    // The bounds are 64-bit so that a caller can pass a range wider than int. 4294967299 fits a
    // range up to 2^40 but not an int, so it is refused.
    constexpr qint64 lo = INT_MIN, hi = INT_MAX;
    // An empty want means refused, which is not the same as 0: "0" must come back as a number that
    // is present.
    const struct { const char* typed; qint64 min, max; std::optional<int> want; } ints[] = {
        {"12", lo, hi, 12},          {" 12 ", lo, hi, 12},        {"-5", lo, hi, -5},          {"+3", lo, hi, 3},
        {"-5", 0, hi, {}},           {"0", 0, hi, 0},             {"2147483647", lo, hi, INT_MAX},
        {"-2147483648", lo, hi, INT_MIN},
        {"4294967299", lo, hi, {}},  {"2147483648", lo, hi, {}},  {"-2147483649", lo, hi, {}},
        {"99999999999", lo, hi, {}}, {"99999999999999999999999", lo, hi, {}},
        {"1e400", lo, hi, {}},       {"nan", lo, hi, {}},         {"inf", lo, hi, {}},         {"abc", lo, hi, {}},
        {"", lo, hi, {}},            {"  ", lo, hi, {}},          {"12abc", lo, hi, {}},       {"2.5", lo, hi, {}},
        {"1 2", lo, hi, {}},         {"-", lo, hi, {}},
        // the server's smallint columns, and a range wider than int still ends at int's
        {"32767", Values::SmallIntMin, Values::SmallIntMax, 32767}, {"40000", Values::SmallIntMin, Values::SmallIntMax, {}},
        {"4294967299", 0, qint64(1) << 40, {}},
    };
    for (const auto& c : ints) EXPECT_EQ(Values::CheckedInt(QString::fromLatin1(c.typed), c.min, c.max), c.want) << c.typed;

    // Unlike Val, this reader refuses "1e400" instead of taking the largest double, and "1,000"
    // instead of stopping at the comma. Exponents are still accepted here, while TypedMoney
    // refuses them.
    const struct { const char* typed; std::optional<double> want; } amounts[] = {
        {"12", 12.0}, {" 12.50 ", 12.5}, {"-.5", -0.5}, {"1.5e2", 150.0}, {"0", 0.0},
        {"nan", {}}, {"inf", {}}, {"-inf", {}}, {"1e400", {}}, {"-1e400", {}}, {"abc", {}}, {"", {}}, {"$5", {}}, {"5.0.1", {}},
        {"1,000", {}}, {"0x10", {}},
    };
    for (const auto& c : amounts) EXPECT_EQ(Values::CheckedDouble(QString::fromLatin1(c.typed)), c.want) << c.typed;
    // The second argument is the lowest value allowed.
    EXPECT_FALSE(Values::CheckedDouble(QStringLiteral("-5"), 0));
}

// The one rounding of money, and the two callers in this library: the shown form and typed money.
TEST(MoneyRounding, HalfCentsGoAwayFromZeroOnTheWrittenAmount)
{
    for (const HalfCents::Case& c : HalfCents::kCases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Values::Cents(c.amount), c.cents);
        // A quantity of 1 must change nothing, so the plain form and the product form share one
        // rounding.
        EXPECT_EQ(Values::Cents(c.amount, 1), c.cents);
        EXPECT_EQ(Values::Money(c.amount), Values::MoneyOfCents(c.cents));
        const std::optional<double> typed = Values::TypedMoney(QString::fromLatin1(c.typed));
        // The optional is dereferenced below, so a refused text has to end the test here.
        ASSERT_TRUE(typed);
        EXPECT_EQ(Values::Cents(*typed), c.cents);
        // The comparison is exact on purpose: typed money must be the very double that its cents
        // divided by 100 give, so that converting it back cannot drift.
        EXPECT_EQ(*typed, double(c.cents) / 100.0);
    }
    // A quantity times an amount, on their decimal values; far past the range, the nearest end.
    const struct {
        double unit;
        qint64 quantity;
        qint64 cents;
    } products[] = {
        {1.005, 3, 302}, {0.125, 7, 88}, {2.675, -2, -535}, {-0.005, 3, -2}, {0.1, 3, 30}, {19.99, 1000000, 1999000000},
        {0.0, 5, 0}, {5.0, 0, 0}, {1e300, 1, std::numeric_limits<qint64>::max()}, {-1e300, 2, std::numeric_limits<qint64>::min()},
    };
    // The product is rounded once, from the decimal amount. 1.005 times 3 is 3.015 and gives 302
    // cents; rounding the unit first would give 3 times 101, or 303, and multiplying the binary
    // double, which lies just under 1.005, would give 301.
    for (const auto& p : products) EXPECT_EQ(Values::Cents(p.unit, p.quantity), p.cents) << p.unit << " x " << p.quantity;
    EXPECT_EQ(Values::Cents(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Values::Cents(1e-300), 0);
}

// Typed money: one reading for every amount box, to the cent, and "12,5" is not 125.
TEST(Values, TypedMoneyTakesMoneyFormsToTheCentAndRefusesTheRest)
{
    // Commas must part groups of three, so "1234,567" is refused, and a minus inside parentheses
    // would be a second sign. "$-0.004" is accepted and rounds to zero. Without a limit from the
    // caller the largest amount is 9000000000: one cent more is refused.
    const struct { const char* typed; std::optional<double> want; } cases[] = {
        {"12", 12.0}, {" 12.50 ", 12.5}, {"$1,234.50", 1234.5}, {"-5", -5.0}, {"($5.00)", -5.0}, {"-$5", -5.0},
        {"$-0.004", 0.0}, {".5", 0.5}, {"12.", 12.0}, {"9000000000", 9e9},
        {"nan", {}}, {"inf", {}}, {"-inf", {}}, {"1e308", {}}, {"1.5e2", {}}, {"12,5", {}}, {"1,2,3", {}},
        {"1234,567", {}}, {"", {}}, {"$", {}}, {".", {}}, {"--5", {}}, {"(-5)", {}}, {"abc", {}}, {"5 5", {}},
        {"9000000000.01", {}}, {"99999999999999999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Values::TypedMoney(QString::fromLatin1(c.typed)), c.want) << c.typed;
    // A caller may pass its own largest amount, which then replaces the wider default.
    EXPECT_FALSE(Values::TypedMoney(QStringLiteral("100000000"), 99999999.99));
}

// Past int's range CInt keeps to its end: "4294967299" wrapped to 3, a real draw number.
TEST(Values, CIntOutsideThirtyTwoBitsIsClampedNotWrappedAndTheCheckedConversionRefusesIt)
{
    // 4294967299 is 2^32 + 3, so keeping only the low 32 bits would leave 3, and -4294967295 would
    // turn into 1. "1e400" reaches CInt as the largest double that Val gives. CheckedInt refuses
    // the same texts outright.
    const struct { const char* typed; int clamped; } cases[] = {
        {"4294967299", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483649", INT_MIN}, {"99999999999", INT_MAX},
        {"1e400", INT_MAX}, {"-4294967295", INT_MIN},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(Values::CInt(Values::Val(typed)), c.clamped) << c.typed;
        EXPECT_FALSE(Values::CheckedInt(typed)) << c.typed;
    }
    // NaN has no nearest end to be clamped to, so it becomes 0.
    EXPECT_EQ(Values::CInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Values::CInt(2.5), 2); // still half to even inside the range
}
