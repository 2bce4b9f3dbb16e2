#pragma once
// Amounts on and near half a cent, as typed, with the cents the one money rounding gives: on the
// written decimal value, a half cent away from zero. Most of them are not exact in binary (1.005 is
// held a little below it, 0.015 a little above), so a rounding of amount * 100 gets some wrong.
// Every caller of the rounding runs this table: typed money, payout shares, the OFX file, the fee
// report.
#include <QtGlobal>

namespace HalfCents {

struct Case {
    const char* typed;
    double amount;
    qint64 cents;
};

inline constexpr Case kCases[] = {
    {"1.005", 1.005, 101},
    {"0.015", 0.015, 2},
    {"-0.005", -0.005, -1},
    {"0.005", 0.005, 1},
    {"0.125", 0.125, 13},
    {"2.675", 2.675, 268},
    {"-2.675", -2.675, -268},
    {"1.115", 1.115, 112},
    {"8.345", 8.345, 835},
    {"-1.005", -1.005, -101},
    {"0.0049", 0.0049, 0},
    {"1.0049999", 1.0049999, 100},
    {"12.5", 12.5, 1250},
    {"123456789.125", 123456789.125, 12345678913},
    {"1000000000.005", 1e9 + 0.005, 100000000001},
    {"-1000000000.005", -(1e9 + 0.005), -100000000001},
};

} // namespace HalfCents
