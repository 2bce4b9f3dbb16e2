/*
 * Writes the rated grid rows as ratings of one member in one association, updating a matching
 * record or inserting a new one. cmdAddRating_Click reads the rows through QuickRatings and builds
 * for each a key condition and its parameters with PositionMatch. The same key serves the count
 * and the update, so both look at the same records. One failed row ends the transaction as failed,
 * and m_stored is set only after a successful one.
 */
#include "members/dlgAddRatingLogic.h"

#include "core/Module1.h"
#include "members/dlgAddMemberRatings.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace {

// The position condition of a rating's key: a named position matches itself; none, "None" and
// "Unassigned" (any letter case) match every position-less form (Null, '' and 'Unassigned').
QString PositionMatch(const QString& position, QVariantList& params)
{
    const QString upper = position.toUpper();
    if (position.isEmpty() || upper == QLatin1String("NONE") || upper == QLatin1String("UNASSIGNED")) {
        // The values are appended in the order of the question marks in the returned text; the two
        // must be changed together.
        params << QString(QLatin1String("")) << QStringLiteral("Unassigned");
        return QStringLiteral("(RatingDesc is null or RatingDesc = ? or RatingDesc = ?)");
    }
    params << position;
    return QStringLiteral("RatingDesc = ?");
}

} // namespace

dlgAddRatingLogic::dlgAddRatingLogic(const AddRatingRequest& request, Grid::SpreadSheet& grdRating)
    : m_request(request), m_grid(grdRating)
{
}

void dlgAddRatingLogic::Form_Activate() { QuickRatings::Fill(m_grid, m_request.raceId, m_request.eventId, m_request.assoc); }

ActionResult dlgAddRatingLogic::cmdAddRating_Click()
{
    const std::vector<QuickRatings::Row> rows = QuickRatings::Read(m_grid);
    // Both cases are settled before a transaction is opened: no member to rate, or no row with a
    // rating above 0.
    if (m_request.memberId <= 0 || rows.empty()) return ActionResult::Declined();
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
        for (const QuickRatings::Row& r : rows) {
            // PositionMatch adds to these two. Member 7, association 3 and position "Unassigned"
            // give 7, 3, an empty text and "Unassigned", for the four question marks of the key.
            QVariantList keyParams{m_request.memberId, m_request.assocId};
            const QString key = QStringLiteral("MemberId = ? and AssocId = ? and ") + PositionMatch(r.position, keyParams);
            // Counted anew for each row, after the rows above it were written. Two grid rows with
            // the same position therefore end as one rating, with the lower row's value.
            Recordset count = Module1::ExecSql(QStringLiteral("select count(*) from MemberRating where ") + key, keyParams);
            if (count.Bof() || count.Eof()) return false;
            bool ok = false;
            if (Values::ToInt(count.Value(0)) > 0) {
                // An empty "Member #" keeps the number the member already has there.
                const bool keepNumber = r.memberNumber.isEmpty();
                QVariantList params{r.rating};
                if (!keepNumber) params << r.memberNumber;
                // The values to set come before the key's, as their question marks do: rating 2.5
                // with an empty number for position A gives 2.5, 7, 3, A. The update reaches every
                // record the key matches, so several position-less forms all get the same rating.
                ok = Module1::ExecOk(QStringLiteral("update MemberRating set RatingNumber = ?") +
                                         (keepNumber ? QString() : QStringLiteral(", AssocMemberNumber = ?")) +
                                         QStringLiteral(" where ") + key,
                                     params + keyParams);
            } else {
                ok = Module1::ExecOk(QStringLiteral("insert into MemberRating (MemberId, AssocId, AssocMemberNumber, RatingNumber, "
                                                    "RatingDivision, RatingDesc) values (?, ?, ?, ?, ?, ?)"),
                                     {m_request.memberId, m_request.assocId, r.memberNumber, r.rating,
                                      QString(QLatin1String("")), r.position});
            }
            // Leaves at the first failure, so rows already written in this press are not kept on
            // their own.
            if (!ok) return false;
        }
        return true;
    });
    // Never set back, so it still holds if a later press is declined or fails.
    if (written) m_stored = true;
    return written;
}
