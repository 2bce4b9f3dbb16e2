#pragma once
// What one ContestantShowFees row charges, the same on every screen and printout that totals fees.
#include "platform/Values.h"

#include <QtGlobal>

namespace FeeCharge {

// A line copied with a fixed charge keeps it; otherwise the quantity at the fee's current amount.
inline double Charge(qint64 feeQty, double feeAmount, double unitAmount)
{
    return feeAmount != 0 ? feeAmount : double(feeQty) * unitAmount;
}

// The same in cents: the quantity times the amount taken on their decimal values.
inline qint64 ChargeCents(qint64 feeQty, double feeAmount, double unitAmount)
{
    return feeAmount != 0 ? Values::Cents(feeAmount) : Values::Cents(unitAmount, feeQty);
}

} // namespace FeeCharge
