#pragma once
// The season standings: from the panel's values to the data set the standings report prints, its
// sub-title and its column flags. One grouped read makes the sums, one read of the association's
// rating rows fills the membership fields; the filter, the description and the sort follow.
#include "platform/ActionResult.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Standings {

enum class Sort { Points, Earnings, AllPoints, Name };

inline const QString All = QStringLiteral("All");
inline const QString Aggregate = QStringLiteral("Aggregate of all classes");

// The panel's values, named after its controls; the lists hold their current text (and id).
struct Inputs {
    QString txtTopn = QStringLiteral("0"), txtEarningsNo = QStringLiteral("0");
    bool txtTopnEnabled = true;
    QString cbxStandYear;
    bool assocChosen = false;
    qint64 assocId = 0;
    qint64 raceId = 0; // 0: "All"
    QString cbxStandCategory = All;
    QString cbxPosition = All;
    QString cbxStandState, cbxStandDivision = All, cbxStandRating = All;
    Sort sort = Sort::Points;
    QStringList lstDisplay{QStringLiteral("Name")};
    QString txtCustomHeader;
    int startMonth = 0, startDay = 0;
};

struct Flags {
    bool bMembership = false, bCity = false, bState = false, bPosition = false;
    bool bPoints = false, bEarnings = false, bRating = false, bAllPoints = false;
    bool bCategory = false;
};

struct Result {
    ActionResult status;
    Recordset data; // filtered and sorted, on its first record
    QString subTitle;
    Flags flags;
};

// Told before each copied row, from 0.
using Progress = std::function<void(int row)>;

// Season standings, or top-n standings when either top-n input holds a non-zero number.
Result Calculate(const Inputs& in, const Progress& progress = {});

// The empty data set with its fields.
Recordset NewDataSet();
// The caption that turns while rows are copied: once per 1,000 rows.
QString Spinner(int row);
inline const QString Working = QStringLiteral("Working.  Please Wait...");

bool TopNMode(const Inputs& in);

} // namespace Standings
