/*
 * Joins two members inside one write transaction, horses first. MapHorses pairs each source horse
 * in use with a horse of the target, MoveHorseRows rewrites the contestant rows that carry one,
 * and only then do plain updates hand over the remaining contestant rows, the payments and the
 * fees. The order matters because the horse rows are found by the source's MemberId, which the
 * plain update overwrites. A step that fails returns false, which stops the steps after it.
 */
#include "model/MemberMerge.h"

#include "core/Lookups.h"
#include "core/MemberChanges.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// A contestant row of the source whose stock is one of the source's horses: stock type 0 (Null
// reads as 0) outside the events whose stock always comes from the stock table.
const QString kHorseRows = QStringLiteral(
    "c.MemberId = ? and coalesce(c.StockTypeId, 0) = 0 and not exists (select 1 from ShowEvents e "
    "where e.RaceId = c.RaceId and e.EventId = c.EventId and e.EventStockReq in (?, ?))");
// In the order of the placeholders of kHorseRows: the member, then the two stock kinds. Statements
// that end with that condition must bind these last.
QVariantList HorseRowParams(qint64 source) { return {source, QStringLiteral("Broncs"), QStringLiteral("Bulls")}; }

// Horse names compare as the database compares text: ASCII letters without regard to case; Null as empty.
QString NameKey(const QString& name)
{
    QString key = name;
    // "DUKE" and "Duke" get one key, while "Ä" and "ä" stay apart, which a full Unicode
    // lower-casing would join.
    for (QChar& ch : key)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ch = QChar(ch.unicode() + ('a' - 'A'));
    return key;
}

struct HorseMove {
    int from = 0, to = 0;
};

// Source horse id -> the target's horse of that name, adding the target's horse when it has none.
bool MapHorses(qint64 target, qint64 source, std::vector<HorseMove>& moves)
{
    QHash<QString, int> targetHorses;
    Recordset own = ModelSql::Query(QStringLiteral("select HorseId, HorseName from Horses where MemberId = ? order by HorseId"), {target});
    ModelSql::ForEachRow(own, [&](Recordset& r) {
        const QString key = NameKey(r.Text(1));
        // The rows come by ascending HorseId, so of several target horses with one name the lowest
        // id is kept.
        if (!targetHorses.contains(key)) targetHorses.insert(key, Values::ToInt(r.Value(0)));
    });

    // The join leaves out rows whose StockId is no horse of the source; they get no move and keep
    // their StockId when the plain update changes their member.
    Recordset used = ModelSql::Query(QStringLiteral("select distinct h.HorseId, h.HorseName from EventDrawContestants c join Horses h "
                                                    "on h.MemberId = c.MemberId and h.HorseId = c.StockId where ")
                                         + kHorseRows + QStringLiteral(" order by h.HorseId"),
                                     HorseRowParams(source));
    QHash<int, bool> seen;
    bool ok = true;
    ModelSql::ForEachRow(used, [&](Recordset& r) {
        const int from = Values::ToInt(r.Value(0));
        // ForEachRow cannot be stopped from inside, so after a failed add the remaining rows are
        // passed over here.
        if (!ok || seen.contains(from)) return;
        seen.insert(from, true);
        const QString name = r.Text(1);
        auto it = targetHorses.constFind(NameKey(name));
        int to = it != targetHorses.constEnd() ? *it : 0;
        if (to == 0) {
            ok = Module1::AddHorse(name, target, to).Ok;
            if (!ok) return;
            // A later source horse of the same name finds the new one: "Duke" and "DUKE" of the
            // source both end up as one added horse.
            targetHorses.insert(NameKey(name), to);
        }
        moves.push_back({from, to});
    });
    return ok;
}

// Rewrites the horse and the member of the source's horse rows together, so a row already moved is
// never remapped a second time by a later chunk.
bool MoveHorseRows(qint64 target, qint64 source, const std::vector<HorseMove>& moves)
{
    constexpr size_t kChunk = 200; // 3 bound values each, under SQLite's smallest limit of 999
    for (size_t first = 0; first < moves.size(); first += kChunk) {
        const size_t last = std::min(moves.size(), first + kChunk);
        QString cases, in;
        QVariantList caseParams, inParams;
        for (size_t i = first; i < last; ++i) {
            cases += QStringLiteral(" when ? then ?");
            caseParams << moves[i].from << moves[i].to;
            in += i == first ? QStringLiteral("?") : QStringLiteral(", ?");
            inParams << moves[i].from;
        }
        // The new MemberId takes a moved row out of kHorseRows. With moves 4 to 9 and 9 to 12 in
        // different chunks, a row sent to 9 would otherwise go on to 12.
        const QString sql = QStringLiteral("update EventDrawContestants as c set MemberId = ?, StockId = case c.StockId") + cases
                            + QStringLiteral(" else c.StockId end where c.StockId in (") + in + QStringLiteral(") and ") + kHorseRows;
        // The values follow the text: target, case pairs, id list, then the condition. A full
        // chunk binds 1 + 400 + 200 + 3 = 604.
        if (!ModelSql::Write(sql, QVariantList{target} + caseParams + inParams + HorseRowParams(source))) return false;
    }
    return true;
}

bool CopyFields(qint64 target, const MergeFields& ticked)
{
    QStringList sets;
    QVariantList params;
    const std::pair<const char*, const std::optional<QString>*> columns[] = {
        {"Address", &ticked.Address}, {"City", &ticked.City}, {"State", &ticked.State}, {"Zip", &ticked.Zip}, {"Phone1", &ticked.Phone1}};
    for (const auto& [column, value] : columns) {
        // Only a missing value is skipped; a present but empty text does overwrite the target's
        // field.
        if (!value->has_value()) continue;
        sets << QLatin1String(column) + QStringLiteral(" = ?");
        params << **value;
    }
    // Nothing ticked counts as success and leaves the member's row, stamp included, untouched.
    if (sets.isEmpty()) return true;
    sets << MemberChanges::StampSet();
    // The target id is bound last because its placeholder stands in the where clause, after all
    // the columns.
    params << target;
    return ModelSql::Write(QStringLiteral("update Members set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where MemberId = ?"),
                           params);
}

} // namespace

ActionResult CheckMergeMembers(qint64 target, qint64 source)
{
    if (target <= 0) return ActionResult::Failed(QStringLiteral("Show the member who remains as Member #1 and press Select."));
    if (source <= 0) return ActionResult::Failed(QStringLiteral("Show the member whose data moves as Member #2 with Add Member 2."));
    if (target == source) return ActionResult::Failed(QStringLiteral("Member #1 and Member #2 are the same member."));
    return ActionResult::Done();
}

ActionResult MergeMembers(qint64 target, qint64 source, const MergeFields& ticked)
{
    if (ActionResult check = CheckMergeMembers(target, source); !check.Ok) return check;
    return WriteTransaction::Perform(Module1::Db(), [&] {
        std::vector<HorseMove> moves;
        if (!MapHorses(target, source, moves) || !MoveHorseRows(target, source, moves)) return false;
        // The new owner comes first, as "set" precedes "where"; swapped ids would move the
        // target's rows to the source.
        const QVariantList ids{target, source};
        return ModelSql::Write(QStringLiteral("update EventDrawContestants set MemberId = ? where MemberId = ?"), ids)
               && ModelSql::Write(QStringLiteral("update showpayments set MemberId = ? where MemberId = ?"), ids)
               && ModelSql::Write(QStringLiteral("update ContestantShowFees set MemberId = ? where MemberId = ?"), ids)
               && CopyFields(target, ticked);
    });
}
