#pragma once
// The show's balance list: every contestant's fees, payments and earnings credits in whole cents, read
// with a few grouped statements for the whole show, and the printed balance report made from it.
#include "platform/grid/SpreadTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Report {
class PageWriter;
}

namespace ShowBalance {

// One contestant: a member with an entry slot or an other-fee row in the show.
struct Line {
    qint64 memberId = 0;
    QString name; // "Last, First"
    qint64 fees = 0, payments = 0, earnings = 0; // cents
    // Fees less payments and earnings credits: positive while the contestant owes.
    qint64 Balance() const { return fees - payments - earnings; }
};

// The show's contestants by last and first name; nothing when a read failed.
std::optional<std::vector<Line>> Read(qint64 showId);

// Red from one cent owed, yellow from one cent in credit, white when settled.
Grid::Bgr BalanceColor(qint64 balanceCents);

// The printed report: lines of at most 80 characters in the fixed-pitch face.
constexpr int LinesPerPage = 64; // header lines included
QStringList HeaderLines(const QString& showName, const QDateTime& at, int page);
// A grid row's line: the name in 40 characters, the balance right-aligned at 60, or at 80 when it
// is a credit (shown in parentheses).
QString DataLine(const QString& name, const QString& balanceText);
// The report onto the output surface, one data line per row (name, balance text); the document is not ended.
void Print(Report::PageWriter& out, const QString& showName, const QDateTime& at, const std::vector<std::pair<QString, QString>>& rows);

} // namespace ShowBalance
