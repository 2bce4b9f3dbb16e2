#pragma once
// What one ContestantShowFees row charges, the same on every screen and printout that totals fees.
#include <QtGlobal>

namespace FeeCharge {

// A line copied with a fixed charge keeps it; otherwise the quantity at the fee's current amount.
inline double Charge(qint64 feeQty, double feeAmount, double unitAmount)
{
    return feeAmount != 0 ? feeAmount : double(feeQty) * unitAmount;
}

} // namespace FeeCharge
