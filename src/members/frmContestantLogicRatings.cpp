// The member page's ratings grid: adding, deleting and editing a member's ratings. Each grid row
// carries its stored key in tags (association id on "Member #", position on "Position"); the
// handlers find the rows by that key and move the tags along when they change it.
#include "members/frmContestantLogic.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadTypes.h"

namespace {

using L = frmContestantLogic;
constexpr int ColAssoc = L::ColRatAssoc, ColNumber = L::ColRatNumber, ColPosition = L::ColRatPosition, ColDivision = L::ColRatDivision;

// Serves as the shown text of a new row's association and position and is also the position stored
// for it.
const QString kUnassigned = QStringLiteral("Unassigned");

// Trims and ignores case, so " none " and "UNASSIGNED" both count as no position.
bool NoPosition(const QString& position)
{
    const QString p = position.trimmed();
    return p.isEmpty() || p.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0
           || p.compare(kUnassigned, Qt::CaseInsensitive) == 0;
}

// Two positions name one key: both position-less, or the same text (text compares without case).
bool SamePosition(const QString& a, const QString& b)
{
    // When either side has no position, the two match only if both lack one: "None" and an empty
    // text are the same, an empty text and a real position are not.
    if (NoPosition(a) || NoPosition(b)) return NoPosition(a) && NoPosition(b);
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The stored key of a rating: every statement on a row of the grid selects by it.
struct RatingKey {
    // A new rating without an association carries -1 here, as cmdAddRow_Click stores it.
    qint64 member = 0;
    int assoc = 0;
    QString position;

    // The where clause; its values are appended to params.
    QString Where(QVariantList& params) const
    {
        // The values are appended in the order of the question marks. A caller with marks ahead of
        // the where clause must already have its own values in the list, as WriteByKey does.
        params << member << assoc;
        // Null needs its own test because "= ?" matches no null in SQL. One call can therefore
        // reach several stored rows whose positions are written differently.
        if (NoPosition(position)) {
            params << QString(QLatin1String("")) << kUnassigned;
            return QStringLiteral(" where MemberId = ? and AssocId = ? and (RatingDesc is null or RatingDesc = ? or RatingDesc = ?)");
        }
        params << position.trimmed();
        return QStringLiteral(" where MemberId = ? and AssocId = ? and RatingDesc = ?");
    }
};

RatingKey KeyOfRow(const Grid::SpreadSheet& grid, int row, qint64 member)
{
    // Built from the tags and not from the cell texts: when an edit ends, the text already holds
    // the new value, while the tag still names the stored row.
    return {member, static_cast<int>(grid.TagValue(ColNumber, row)), grid.Tag(ColPosition, row).trimmed()};
}

bool WriteByKey(const RatingKey& key, const char* column, const QVariant& value)
{
    // The new value goes first because the "set" mark stands before those of the where clause.
    QVariantList params{value};
    const QString where = key.Where(params);
    // The column is one of this file's fixed names; the values are bound.
    return ModelSql::Write(QStringLiteral("update MemberRating set %1 = ?").arg(QLatin1String(column)) + where, params);
}

// The stored value of a column of the key's rows (the last one read), to show again.
QVariant StoredByKey(const RatingKey& key, const char* column)
{
    QVariantList params;
    const QString where = key.Where(params);
    Recordset rs = ModelSql::Query(QStringLiteral("select %1 from MemberRating").arg(QLatin1String(column)) + where
                                       + QStringLiteral(" order by rowid"),
                                   params);
    QVariant last;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { last = r.Value(0); });
    return last;
}

void Info(const QString& text) { Ask::MsgBox(text, Ask::Buttons::OK, QStringLiteral("Info")); }

} // namespace

bool frmContestantLogic::RatingExists(qint64 memberId, int assocId, const QString& ratingDesc)
{
    QVariantList params;
    const QString where = RatingKey{memberId, assocId, ratingDesc}.Where(params);
    return Values::ToInt(ModelSql::Query(QStringLiteral("select count(*) from MemberRating") + where, params).Value(0)) > 0;
}

ActionResult frmContestantLogic::cmdAddRow_Click()
{
    const qint64 member = ShownMember();
    if (member <= 0) return ActionResult::Declined();
    // Tells the refusal of a second unassigned row from a failed write. Both end the lambda with
    // false, so it is looked at before the result.
    bool taken = false;
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        // Looked up in the same transaction as the insert, so that the check and the write form
        // one step.
        if ((taken = RatingExists(member, -1, kUnassigned))) return false;
        return ModelSql::Write(QStringLiteral("insert into MemberRating (MemberId, AssocId, AssocMemberNumber, RatingNumber, "
                                              "RatingDivision, RatingDesc) values (?, ?, ?, ?, ?, ?)"),
                               {member, -1, QStringLiteral("0"), 0, QStringLiteral("NA"), kUnassigned});
    });
    if (taken) {
        Info(QStringLiteral("You can have only 1 row that has an Unassigned association"));
        return ActionResult::Declined();
    }
    if (!result) return result;
    Grid::SpreadSheet& grid = m_sheets.grdRating;
    const int row = grid.MaxRows() + 1;
    grid.SetMaxRows(row);
    grid.SetText(ColAssoc, row, kUnassigned);
    grid.SetText(ColNumber, row, QStringLiteral("0"));
    // The tags must repeat the key just inserted, -1 and "Unassigned", or the first edit of the
    // new row would find nothing to update.
    grid.SetTag(ColNumber, row, -1);
    grid.SetText(ColPosition, row, kUnassigned);
    grid.SetTag(ColPosition, row, kUnassigned);
    grid.SetNumber(ColRating, row, 0);
    // The tag keeps the association's name, which the edit handler puts back when a change is
    // refused.
    grid.SetTag(ColRating, row, kUnassigned);
    grid.SetText(ColDivision, row, QStringLiteral("NA"));
    grid.SetActiveCell(ColAssoc, row);
    // The host may come without this function, as its default leaves it empty, so it is tested
    // before the call.
    if (m_host.SelectRatingRow) m_host.SelectRatingRow(row);
    return result;
}

ActionResult frmContestantLogic::cmdDelRow_Click()
{
    Grid::SpreadSheet& grid = m_sheets.grdRating;
    const qint64 member = ShownMember();
    if (member <= 0) return ActionResult::Declined();
    const int row = PickedRow(grid);
    if (row == 0) {
        Ask::MsgBox(QStringLiteral("Select the rating row to delete."), Ask::Buttons::OK, QStringLiteral("Delete Row"));
        return ActionResult::Declined();
    }
    // Taken from the tags before the transaction; the grid row goes only once the delete has
    // succeeded.
    const RatingKey key = KeyOfRow(grid, row, member);
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        QVariantList params;
        const QString where = key.Where(params);
        return ModelSql::Write(QStringLiteral("delete from MemberRating") + where, params);
    });
    if (result) grid.DeleteRows(row);
    return result;
}

ActionResult frmContestantLogic::grdRating_EditMode(int col, int row, int mode, bool changeMade)
{
    Grid::SpreadSheet& grid = m_sheets.grdRating;
    const qint64 member = ShownMember();
    if (mode != 0 || !changeMade || row < 1 || row > grid.MaxRows() || member <= 0) return ActionResult::Declined();
    const RatingKey key = KeyOfRow(grid, row, member);
    // Shared by the rating, number and division columns, which change no part of the key.
    // Association and position run their own transactions because they need a duplicate check with
    // the write.
    const auto write = [&](const char* column, const QVariant& value) {
        return WriteTransaction::Perform(Module1::Db(), [&] { return WriteByKey(key, column, value); });
    };

    if (col == ColAssoc) {
        // The cell already shows the new name, so the old one comes from the tag on the rating
        // cell.
        const QString oldName = grid.Tag(ColRating, row);
        const QString name = grid.Text(ColAssoc, row);
        // The item picked in the cell's list; the page's list holds the same items in the same order.
        int index = grid.ComboIndex(ColAssoc, row);
        // The index is trusted only if it lies in the page's list and names the same text there;
        // otherwise the name is searched. Going by index first keeps two associations of the same
        // name apart.
        if (index < 0 || index >= fields.cbxAssoc.Count() || fields.cbxAssoc.items[std::size_t(index)].text != name)
            index = fields.cbxAssoc.FindText(name);
        // A name that is in neither place has no id to store, so the old name comes back.
        if (index < 0) {
            grid.SetText(ColAssoc, row, oldName);
            return ActionResult::Declined();
        }
        const int assoc = static_cast<int>(fields.cbxAssoc.items[std::size_t(index)].data);
        bool taken = false;
        const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
            // The check is skipped when the association is unchanged, since the row would
            // otherwise find itself and be refused as its own duplicate.
            if (assoc != key.assoc && (taken = RatingExists(member, assoc, key.position))) return false;
            return WriteByKey(key, "AssocId", assoc);
        });
        if (taken)
            Info(QStringLiteral("Cannot change the Association.  You already have a Rating setup for this Association and Position."));
        if (!result) {
            grid.SetText(ColAssoc, row, oldName);
            return taken ? ActionResult::Declined() : result;
        }
        // The tags move only after the write. Left as they were, they would name a key that is no
        // longer stored, and the next edit of this row would miss it.
        grid.SetTag(ColNumber, row, assoc);
        grid.SetTag(ColRating, row, name);
        return result;
    }

    if (col == ColPosition) {
        const QString position = grid.Text(ColPosition, row).trimmed();
        bool taken = false;
        const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
            // A change that keeps the same key, such as one of letter case only, skips the
            // duplicate check, which would find the row itself, and is still written.
            if (!SamePosition(position, key.position) && (taken = RatingExists(member, key.assoc, position))) return false;
            return WriteByKey(key, "RatingDesc", position);
        });
        if (taken)
            Info(QStringLiteral("Cannot change the Position.  You already have a Rating setup for this Position and Association."));
        if (!result) {
            // The tag's position is the last one known to be stored, so it replaces the refused
            // text.
            grid.SetText(ColPosition, row, key.position);
            return taken ? ActionResult::Declined() : result;
        }
        grid.SetTag(ColPosition, row, position);
        return result;
    }

    if (col == ColRating) {
        bool ok = false;
        const QString text = grid.Value(ColRating, row).trimmed();
        const double rating = Grid::ParseNumber(text, &ok);
        // An empty cell or a text that is no number is declined without a write; the next line
        // then shows the stored rating again, as it does after a failed write.
        const ActionResult result = ok && !text.isEmpty() ? write("RatingNumber", rating) : ActionResult::Declined();
        if (!result) grid.SetNumber(ColRating, row, Values::Val(StoredByKey(key, "RatingNumber")));
        return result;
    }

    if (col == ColNumber || col == ColDivision) {
        const char* column = col == ColNumber ? "AssocMemberNumber" : "RatingDivision";
        // Written as typed, without trimming. Neither column belongs to the key, so no tag has to
        // follow, and on failure the stored text is read back by the same key.
        const ActionResult result = write(column, grid.Text(col, row));
        if (!result) grid.SetText(col, row, Values::Text(StoredByKey(key, column)));
        return result;
    }
    return ActionResult::Declined();
}
