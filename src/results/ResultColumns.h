#pragma once
// The columns of a results table, in their one order: each column's caption and the HTML line of
// its cell in an entry's first row and in each further contestant's row, for time and score rows
// and for pen rows. The header and the row writers walk the same list, so every value stands under
// its caption.
#include "results/JudgeScores.h"
#include "results/ResultsState.h"

#include <functional>
#include <vector>

struct ResultColumn {
    QString caption;
    std::function<QString(const ResultEntry&)> first;
    std::function<QString(const ResultEntry&, const ResultContestant&)> further;
};

namespace ResultColumns {

inline const QString FinalTime = QStringLiteral("Final Time");
inline const QString Score = QStringLiteral("Score");
inline const QString Penned = QStringLiteral("Penned");

// The judge columns: "Judges Scores" chosen and an event with judges.
int JudgeCount(const ResultsState& state);

// The page's columns for the layout's result caption; pen rows for "Penned".
std::vector<ResultColumn> Html(const ResultsState& state, const QString& resultCaption, const JudgeScores& judges);

} // namespace ResultColumns

class XlsxBook;

// The worksheet's columns: the entry's cells, then one block per contestant.
struct ExcelColumn {
    QString caption;
    std::function<void(XlsxBook&, int row, int col, const ResultEntry&)> write;
};
struct ExcelBlockColumn {
    QString caption;
    std::function<void(XlsxBook&, int row, int col, const ResultContestant&)> write;
};

namespace ResultColumns {
std::vector<ExcelColumn> ExcelEntry(const ResultsState& state, const QString& resultCaption, const JudgeScores& judges);
std::vector<ExcelBlockColumn> ExcelContestant(const ResultsState& state);
} // namespace ResultColumns
