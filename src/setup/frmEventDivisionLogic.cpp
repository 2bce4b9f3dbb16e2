/*
 * Loads, checks and stores the division splits of one event. The dialog fills the public text
 * boxes before each call and reads them, RowAt and LastRange afterwards. The laid-out number is
 * kept apart from the typed one, so rows stay put while the number box holds something unusable.
 * OK checks all input first and then replaces the event's rows and its format in one transaction.
 */
#include "setup/frmEventDivisionLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QStringList>

namespace {

const QString kTitle = QStringLiteral("Divisions");

} // namespace

void frmEventDivisionLogic::Form_Load()
{
    m_messageShown = false;
    txtD.fill(QString());
    Recordset rs = ModelSql::Query(QStringLiteral("select Split from EventDivisions where RaceId = ? and EventId = ? order by Division, rowid"),
                                   {m_showId, m_eventId});
    int count = 0;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        // Stored rows past the ninth are ignored. The ninth is counted, but its split has no box
        // to go into.
        if (count >= kMaxDivisions) return;
        if (count < static_cast<int>(txtD.size())) txtD[static_cast<size_t>(count)] = Values::NumberText(Values::Val(r.Value(0)));
        ++count;
    });
    mskDivision = QString::number(count);
    // Without stored rows this stays 0, which shows all nine rows.
    m_laidOut = 0;
    if (count > 0) ShowDivisions();
}

void frmEventDivisionLogic::ShowDivisions()
{
    const int n = static_cast<int>(Values::Val(mskDivision.trimmed()));
    if (n >= 1 && n <= kMaxDivisions) m_laidOut = n;
}

frmEventDivisionLogic::Row frmEventDivisionLogic::RowAt(int division) const
{
    Row row;
    const int n = m_laidOut;
    // With n = 3, labels 1 to 3 show and splits 1 and 2. With n = 0, all nine labels and eight
    // splits show.
    row.shown = n == 0 || division <= n;
    row.splitShown = division < kMaxDivisions && (n == 0 || division < n);
    // A division starts where the one before it ends, and that split lies two indexes lower:
    // division 2 reads txtD[0], division 9 reads txtD[7]. The division must be at least 1.
    row.lowerBound = division == 1 ? QStringLiteral("0") : txtD[static_cast<size_t>(std::min(division, kMaxDivisions) - 2)];
    return row;
}

QString frmEventDivisionLogic::LastRange() const
{
    if (m_laidOut == 1) return QStringLiteral(">= 0");
    // With 3 divisions this reads txtD[1], the split that closes division 2.
    if (m_laidOut >= 2) return QStringLiteral(">= ") + txtD[static_cast<size_t>(m_laidOut - 2)];
    return QStringLiteral(">=");
}

void frmEventDivisionLogic::mskDivision_GotFocus()
{
    // Entering the number box re-arms the message, so leaving a split box without a number can
    // prompt again.
    m_messageShown = false;
    ShowDivisions();
}

bool frmEventDivisionLogic::txtD_LostFocus(int index)
{
    // After one message the other split boxes can be left in silence until the number box has had
    // the focus.
    if (m_messageShown || index < 0 || index >= static_cast<int>(txtD.size())) return false;
    if (!mskDivision.trimmed().isEmpty()) return false;
    Ask::MsgBox(QStringLiteral("Please select a number of divisions first"), Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
    txtD[static_cast<size_t>(index)].clear();
    m_messageShown = true;
    return true;
}

ActionResult frmEventDivisionLogic::cmdOk_Click()
{
    bool isNumber = false;
    // The whole text must be an integer, so "3x" or "2.5" is refused.
    const int n = mskDivision.trimmed().toInt(&isNumber);
    // Refused before anything is deleted: there are nine division rows.
    if (!isNumber || n < 1 || n > kMaxDivisions) {
        Ask::MsgBox(QStringLiteral("The number of divisions must be from 1 to 9."), Ask::Buttons::OK, kTitle, Ask::Icon::Information);
        return ActionResult::Declined();
    }
    std::vector<double> splits;
    QStringList notRising;
    double bound = 0;
    // n divisions have n - 1 typed splits. For n = 1 the loop does not run and only the closing
    // value is stored.
    for (int d = 1; d < n; ++d) {
        const QString text = txtD[static_cast<size_t>(d - 1)].trimmed();
        bool ok = true;
        // An empty box counts as 0. That never lies above the bound before it unless that bound is
        // negative, so it normally lands in the question below.
        const double split = text.isEmpty() ? 0.0 : text.toDouble(&ok);
        if (!ok) {
            Ask::MsgBox(QStringLiteral("The split of %1D is not a number.").arg(d), Ask::Buttons::OK, kTitle, Ask::Icon::Information);
            return ActionResult::Declined();
        }
        // The comparison is with the previous split, not the highest so far. For 15, 14, 16 only
        // 2D is listed, because 16 is above 14. The first split is compared with 0.
        if (split <= bound) notRising << QStringLiteral("%1D").arg(d);
        bound = split;
        splits.push_back(split);
    }
    if (!notRising.isEmpty()
        && Ask::MsgBox(QStringLiteral("The splits of %1 do not rise above the division before them. Store them as typed?")
                           .arg(notRising.join(QStringLiteral(", "))),
                       Ask::Buttons::YesNo, kTitle, Ask::Icon::Warning)
               != Ask::Answer::Yes)
        return ActionResult::Declined();
    // The last division gets a fixed split: 15 and 16 typed for three divisions are stored as 15,
    // 16 and 9999.
    splits.push_back(kLastSplit);

    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        // The old rows go first, so a smaller number of divisions leaves no surplus rows behind.
        if (!ModelSql::Write(QStringLiteral("delete from EventDivisions where RaceId = ? and EventId = ?"), {m_showId, m_eventId}))
            return false;
        for (int d = 1; d <= n; ++d)
            if (!ModelSql::Write(QStringLiteral("insert into EventDivisions (RaceId, EventId, Division, Split) values (?, ?, ?, ?)"),
                                 {m_showId, m_eventId, d, splits[static_cast<size_t>(d - 1)]}))
                return false;
        // The event's format must agree with its rows, so it changes in the same transaction: 3
        // divisions give "3D".
        return ModelSql::Write(QStringLiteral("update ShowEvents set EventFormat = ? where RaceId = ? and EventId = ?"),
                               {QString::number(n) + QLatin1Char('D'), m_showId, m_eventId});
    });
    // Only a stored number becomes visible through Divisions().
    if (ScreenErrors::Report(result)) m_divisions = n;
    return result;
}
