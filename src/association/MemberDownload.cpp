/*
 * Splits ids into request batches, stores the received records and shows the result in a grid.
 * Store handles the records inside one write transaction: each first finds or adds its member,
 * then adds or updates a rating under that member's id. The caller's rows and the in-memory member
 * list change only after success, so a failed store leaves both as they were. Fill lays out the
 * rows that Store handed back.
 */
#include "association/MemberDownload.h"

#include "core/Lookups.h"
#include "core/MemberChanges.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "platform/Recordset.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

#include <algorithm>

namespace MemberDownload {

namespace {

// The member of those names, deactivated ones too; the last row read wins. 0 when none.
qint64 FindByName(const QString& last, const QString& first)
{
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select MemberId from Members where LastName = ? and FirstName = ? order by rowid"), {last, first});
    if (rs.RecordCount() == 0)
        return 0;
    rs.MoveLast();
    return rs.LongValue(0);
}

// Updates the member of these names or inserts a new one, with the id in *id either way. A new
// member is also noted in added, for the member list after the commit.
bool StoreMember(const QStringList& r, qint64* id, std::vector<MemberListOps::Listed>& added)
{
    *id = FindByName(r[0], r[1]);
    if (*id > 0)
        return Module1::ExecOk(QStringLiteral("update Members set Address = ?, City = ?, State = ?, Notes = ?, Region = ?, %1 "
                                              "where MemberId = ?")
                                   .arg(MemberChanges::StampSet()),
                               {r[2], r[3], r[4], r[5], r[6], *id});
    *id = Module1::NextMemberId();
    if (*id == 0)
        return false;
    added.push_back({r[0], r[1], *id});
    return Module1::ExecOk(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Address, City, State, Notes, Region, "
                                          "LastNameSoundex, FirstNameSoundex, CreateDate, Deactivated) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                           {*id, r[0], r[1], r[2], r[3], r[4], r[5], r[6], Module1::Soundex(r[0]), Module1::Soundex(r[1]),
                            Module1::CreatedText()});
}

// A rating whose number is not wholly a finite number ("abc", "nan", "inf") is left out.
bool StoreRating(const QStringList& r, qint64 memberId, qint64 assocId)
{
    const std::optional<double> number = Values::CheckedDouble(r[8]);
    // A rating left out counts as success, so the member just stored and the records after it are
    // kept.
    if (!number)
        return true;
    const double rating = *number;
    // Description, member and association together identify a rating: a record that repeats all
    // three updates the row already there instead of adding a second.
    const qint64 held = Values::ToLong(
        Module1::ExecSql(QStringLiteral("select count(*) from MemberRating where RatingDesc = ? and MemberId = ? and AssocId = ?"),
                         {r[9], memberId, assocId})
            .Value(0));
    if (held == 0)
        return Module1::ExecOk(QStringLiteral("insert into MemberRating (AssocId, MemberId, AssocMemberNumber, RatingNumber, RatingDesc) "
                                              "values (?, ?, ?, ?, ?)"),
                               {assocId, memberId, r[7], rating, r[9]});
    return Module1::ExecOk(QStringLiteral("update MemberRating set AssocMemberNumber = ?, RatingNumber = ?, RatingDesc = ? "
                                          "where MemberId = ? and AssocId = ? and RatingDesc = ?"),
                           {r[7], rating, r[9], memberId, assocId, r[9]});
}

} // namespace

QStringList Batches(const QStringList& ids)
{
    QStringList batches;
    // 45 ids give batches of 20, 20 and 5; no ids give no batches.
    for (qsizetype i = 0; i < ids.size(); i += BatchSize)
        batches << ids.mid(i, BatchSize).join(QLatin1Char(','));
    return batches;
}

ActionResult Store(const std::vector<Records>& batches, qint64 localAssocId, std::vector<ShownMember>* shown)
{
    std::vector<MemberListOps::Listed> added;
    std::vector<ShownMember> rows;
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        // Emptied inside the body, so that each run of it starts from nothing.
        added.clear();
        rows.clear();
        for (const Records& batch : batches) {
            qint64 lastShown = 0; // the member of the grid row last added in this batch
            for (QStringList r : batch) {
                // A short record is filled up with null strings, so that the indexes up to r[9]
                // used below exist.
                while (r.size() < FieldCount)
                    r << QString();
                qint64 id = 0;
                if (!StoreMember(r, &id, added))
                    return false;
                // Consecutive records of one member share a grid row, and each adds its pair to
                // it. The id is not 0 here, so the first record of a batch opens a row and
                // rows.back() below exists. A member whose records span two batches gets a row in
                // each.
                if (id != lastShown) {
                    rows.push_back({r.mid(0, 8), {}});
                    lastShown = id;
                }
                if (!StoreRating(r, id, localAssocId))
                    return false;
                rows.back().pairs << r[9] << r[8];
            }
        }
        return true;
    });
    if (!done.Ok)
        return done;
    if (Module1::MemberList)
        MemberListOps::AppendSorted(*Module1::MemberList, added);
    *shown = std::move(rows);
    return done;
}

void Fill(Grid::SpreadSheet& fpSpread1, const std::vector<ShownMember>& shown)
{
    // Starts at 1, so that the headings show one rating pair even without members. Each pair is
    // two texts: a member with 4 texts needs 2 pairs, which makes 12 columns.
    qsizetype pairs = 1;
    for (const ShownMember& m : shown)
        pairs = std::max(pairs, m.pairs.size() / 2);
    fpSpread1.SetMaxRows(0);
    QStringList captions{QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Address"),
                         QStringLiteral("City"),      QStringLiteral("State"),      QStringLiteral("Notes"),
                         QStringLiteral("Region"),    QStringLiteral("Association Membership #")};
    for (int p = 0; p < pairs; ++p)
        captions << QStringLiteral("Rating Description") << QStringLiteral("Rating Number");
    Grid::SetCaptions(fpSpread1, captions);
    fpSpread1.SetLock(Grid::Block::All(), true); // what the download stored, shown only
    fpSpread1.SetMaxRows(int(shown.size()));
    for (int row = 1; row <= int(shown.size()); ++row) {
        const ShownMember& m = shown[size_t(row - 1)];
        for (int c = 1; c <= 8; ++c)
            fpSpread1.SetText(c, row, m.fields.value(c - 1));
        // The pairs begin at column 9, so the second pair (k = 2 and 3) fills columns 11 and 12.
        for (int k = 0; k < m.pairs.size(); ++k)
            fpSpread1.SetText(9 + k, row, m.pairs[k]);
    }
}

} // namespace MemberDownload
