/*
 * Turns a downloaded online show into a local show with events, entries, members, horses, fees and
 * payments. Load reads the downloaded rows into memory, then runs a Loader inside one write
 * transaction. The steps depend on their order: events fill the id maps that entries look up, and
 * entries collect the members, horses and money that are written in bulk at the end. The in-memory
 * member list is extended and the closing text composed only after the transaction has succeeded.
 */
#include "association/OnlineLoad.h"

#include "core/bulk/BulkUpdate.h"
#include "core/Lookups.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "core/bulk/BulkInsert.h"
#include "model/EventFormat.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "platform/Clock.h"
#include "platform/Recordset.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace OnlineLoad {

namespace {

// Texts compare as the database compares them: ASCII letters without regard to case.
QString Folded(const QString& text)
{
    QString out = text;
    // 'A' (65) plus 32 gives 'a' (97). Letters beyond ASCII stay as they are, so "É" and "é" do
    // not match.
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

int Whole(const QVariant& v) { return Values::CInt(Values::Val(v)); }

// Rows of one downloaded table, read as text, with their column names.
struct Rows {
    // Loader keeps pointers to these rows, so the vector must not grow or be replaced once Entries
    // has begun to index it.
    std::vector<QStringList> rows;
    // Lower-case column name to its position in a row. For a name that is not there At asks for
    // position -1 and gets an empty text, so a misspelt name shows up as blank data and not as an
    // error.
    QHash<QString, int> col;
    // Column names compare in lower case: the server gives them so.
    QString At(const QStringList& r, const char* name) const { return r.value(col.value(QString::fromLatin1(name).toLower(), -1)); }
};

QString Unread(const char* table) { return QStringLiteral("The rows of %1 could not be read.").arg(QLatin1String(table)); }

// Nothing when the table could not be read: a failed read must not pass for no rows.
std::optional<Rows> Read(const QString& sql, qint64 showId)
{
    const std::optional<Recordset> read = Module1::ReadRows(sql, {showId});
    if (!read)
        return std::nullopt;
    Rows out;
    Recordset rs = *read;
    for (int f = 0; f < rs.FieldCount(); ++f)
        out.col.insert(rs.FieldName(f).toLower(), f);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (int f = 0; f < rs.FieldCount(); ++f)
            r << rs.Text(f);
        out.rows.push_back(r);
    }
    return out;
}

// The 0x1f between the parts keeps them apart: "ab" with "c" and "a" with "bc" give different
// keys.
QString MemberKey(const QString& last, const QString& first, const QString& city, const QString& state)
{
    return Folded(last) + QChar(0x1f) + Folded(first) + QChar(0x1f) + Folded(city) + QChar(0x1f) + Folded(state);
}

// The member is part of the key, so horses of the same name under two members are two horses.
QString HorseKey(qint64 memberId, const QString& name) { return QString::number(memberId) + QChar(0x1f) + Folded(name); }

// Ties team rows to their entry. Both sides must build the key the same way, with the numbers
// passed through Whole, or an entry does not find its team.
QString EntryKey(const QString& confirm, int eventId, int entryId)
{
    return Folded(confirm) + QChar(0x1f) + QString::number(eventId) + QChar(0x1f) + QString::number(entryId);
}

// The state of one load. The steps run in the order ReadMembers, Events, Entries, WriteEntries,
// WriteKept, with show set after the first. Nothing is emptied between the steps, so a Loader
// serves one load only, and the Outcome it refers to must outlive it.
struct Loader {
    Loader(qint64 downloadedShowId, Outcome& outcome) : enShow(downloadedShowId), out(outcome) {}
    // enShow is the downloaded show's id; show is the id of the local show, 0 until Load has
    // inserted it.
    qint64 enShow = 0, show = 0;
    Outcome& out;
    QHash<int, int> localEvent;    // online event id -> local event id
    QHash<int, int> contestants;   // local event id -> its number of contestants
    QHash<int, QSet<int>> perfsOf; // online event id -> its downloaded perfs, the rotations made from them
    QHash<QString, qint64> members; // active members by names, city and state; the last read wins
    QHash<QString, int> horses;    // a member's horse by name; the last read wins
    QHash<QString, int> fees;      // the new show's fees by name
    // Counts from 1 because the show is new and has no fees yet.
    int nextFeeId = 1;
    Rows events, perfs, entries, teams, feeRows, payments;
    std::map<QString, std::vector<const QStringList*>> teamOf; // by entry key, in team order
    QHash<QString, std::vector<const QStringList*>> feesOf, paymentsOf; // by confirmation, in order
    std::vector<MemberListOps::Listed> addedToList;

    // The new members, horses and money are written together once every entry is made: nothing of
    // the load reads them back. Their ids are the ones one insert after another would have taken.
    qint64 nextMemberId = 0;
    QHash<qint64, int> largestHorse, horseMark; // a member's largest horse id, his LastHorseId
    std::vector<qint64> horseMarked;            // members whose LastHorseId moves, in order
    // The members already in horseMarked, so that each is listed there once.
    QSet<qint64> markMoved;
    std::vector<QVariantList> newMembers, newHorses, newFees, newContestantFees, newPayments;

    QString failure; // why the load stopped, when a read failed inside the transaction
    QString stamp;   // the load's time on the rows it makes: one time for one action

    // Fills the maps that Member and Horse look up, so that no entry needs a query of its own.
    // When a table cannot be read it returns false with the reason in failure, which Load reports.
    bool ReadMembers()
    {
        std::optional<Recordset> rs = Module1::ReadRows(
            QStringLiteral("select MemberId, LastName, FirstName, City, State from Members where Deactivated = 0 order by rowid"));
        if (!rs) {
            failure = Unread("Members");
            return false;
        }
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            members.insert(MemberKey(rs->Text(1), rs->Text(2), rs->Text(3), rs->Text(4)), rs->LongValue(0));
        std::optional<Recordset> hs = Module1::ReadRows(QStringLiteral("select MemberId, HorseName, HorseId from Horses order by rowid"));
        if (!hs) {
            failure = Unread("Horses");
            return false;
        }
        // The query has no filter, so deactivated horses count too, both for the match by name and
        // for a member's largest id.
        for (hs->MoveFirst(); !hs->Eof(); hs->MoveNext()) {
            horses.insert(HorseKey(hs->LongValue(0), hs->Text(1)), hs->IntValue(2));
            int& largest = largestHorse[hs->LongValue(0)];
            largest = std::max(largest, hs->IntValue(2));
        }
        // A member's mark is his last row's, as the next horse id reads it.
        std::optional<Recordset> marks = Module1::ReadRows(QStringLiteral("select MemberId, LastHorseId from Members order by rowid"));
        // Unlike the lookup by name, this takes in deactivated members, whose ids are in use as
        // well. An empty table gives 0, so the first new id is 1.
        std::optional<Recordset> largest = Module1::ReadRows(QStringLiteral("select coalesce(max(MemberId), 0) from Members"));
        if (!marks || !largest || largest->Bof() || largest->Eof()) {
            failure = Unread("Members");
            return false;
        }
        for (marks->MoveFirst(); !marks->Eof(); marks->MoveNext())
            horseMark.insert(marks->LongValue(0), marks->IntValue(1));
        nextMemberId = largest->LongValue(0) + 1;
        return true;
    }

    // Writes the collected rows, stopping at the first part that fails. Members go first, since
    // the other rows carry their ids, and the marks must follow them: the update of a new member's
    // LastHorseId needs his row to be there.
    bool WriteKept()
    {
        const auto insert = [](const char* table, const char* columns, const std::vector<QVariantList>& rows) {
            const QString names = QLatin1String(columns);
            // The width is the commas plus one: "RaceId, FeeId, FeeDesc, FeeAmt" has 3 commas and
            // so 4 columns. Each collected row must hold that many values in the same order.
            const size_t width = size_t(names.count(QLatin1Char(',')) + 1);
            return BulkInsert::Rows(QLatin1String(table), names, width, rows.size(),
                                    [&](size_t i, QVariantList& values) { values += rows[i]; });
        };
        // The members' new marks.
        const auto writeMarks = [&] {
            std::vector<QVariantList> rows;
            rows.reserve(horseMarked.size());
            // Reads the mark as it stands at the end: a member who gained two horses gives one
            // row, with the second horse's id.
            for (const qint64 member : horseMarked) rows.push_back({member, horseMark.value(member)});
            return BulkUpdate::Update(QStringLiteral("Members"), {QStringLiteral("MemberId")}, {QStringLiteral("LastHorseId")}, rows);
        };
        return insert("Members",
                      "MemberId, FirstName, LastName, Address, MailAddress, City, State, Zip, Email, DateOfBirth, Gender, Phone1, "
                      "Phone2, Fax, Grade, CreateDate, LastNameSoundex, FirstNameSoundex, Deactivated",
                      newMembers)
               && insert("Horses", "HorseId, MemberId, HorseName, CreateDate, Deactivated", newHorses)
               && writeMarks()
               && insert("ShowFees", "RaceId, FeeId, FeeDesc, FeeAmt", newFees)
               && insert("ContestantShowFees", "RaceId, MemberId, FeeId, FeeQty, FeeAmount", newContestantFees)
               && insert("ShowPayments", "RaceId, MemberId, Amount, TransactionDate, Type, Notes", newPayments);
    }

    // Makes the local events with their roles and sections, and notes for each what Entries needs:
    // the local id, the number of contestants and the perfs. It needs show to be set.
    bool Events()
    {
        for (const QStringList& e : events.rows) {
            clsEvent ev; // a fresh object: nothing of the event before carries over
            ev.ShowId = show;
            ev.EventName = events.At(e, "EventName");
            ev.EventFormat = events.At(e, "EventFormat");
            ev.EventStockReq = Values::Val(events.At(e, "EventStockReq")) == 1 ? QStringLiteral("Contestant Horse") : QStringLiteral("None");
            ev.EventAmt = Values::Val(events.At(e, "EventAmt"));
            ev.EventNoOfContestants = Whole(events.At(e, "EventNoOfContest"));
            ev.EventReceipt = true;
            if (!ev.CreateEvent())
                return false;
            if (EventFormat::IsRoping(ev.EventFormat)) {
                // The two roles share the event's amount: 100 gives Header 50 and Heeler 50. An
                // amount of zero or less gives both 0.
                const double amount = ev.EventAmt > 0 ? ev.EventAmt / 2 : 0.0;
                for (const QString& position : {QStringLiteral("Header"), QStringLiteral("Heeler")})
                    if (!Module1::ExecOk(QStringLiteral("insert into EventRoles (RaceId, EventId, Description, Amount) values (?, ?, ?, ?)"),
                                         {show, ev.EventId, position, amount}))
                        return false;
            }
            const int onlineId = Whole(events.At(e, "EventId"));
            // Records on the downloaded event which local event was made from it.
            if (!Module1::ExecOk(QStringLiteral("update EnEvents set SEEventId = ? where ShowId = ? and EventId = ?"), {ev.EventId, enShow, onlineId}))
                return false;
            // If an online id comes twice, both local events are made, but the entries go to the
            // first.
            if (!localEvent.contains(onlineId))
                localEvent.insert(onlineId, ev.EventId);
            contestants.insert(ev.EventId, ev.EventNoOfContestants);
            for (const QStringList& p : perfs.rows)
                if (Whole(perfs.At(p, "EventId")) == onlineId) {
                    // The online perf id is passed on to the section, and Entries uses the same
                    // number as the entry's SectionId.
                    if (!ev.SectionCreateA(perfs.At(p, "PerfName"), Whole(perfs.At(p, "PerfId"))).Ok)
                        return false;
                    // An event without perfs gets no key here; Entries relies on the missing key
                    // to tell it from an event whose perfs do not include the entry's.
                    perfsOf[onlineId].insert(Whole(perfs.At(p, "PerfId")));
                }
        }
        return true;
    }

    // The member of a team row: found among the active members, or added. 0 for a blank name.
    bool Member(const QStringList& m, qint64* id)
    {
        *id = 0;
        const QString last = teams.At(m, "LastName"), first = teams.At(m, "FirstName");
        // A blank name is no failure: the result is true with id 0, and the load goes on without a
        // member for that row.
        if (last.trimmed().isEmpty() || first.trimmed().isEmpty())
            return true;
        const QString key = MemberKey(last.trimmed(), first.trimmed(), teams.At(m, "City").trimmed(), teams.At(m, "State").trimmed());
        if (const auto found = members.constFind(key); found != members.cend()) {
            *id = *found;
            return true;
        }
        *id = nextMemberId++;
        const auto t = [&](const char* name) { return teams.At(m, name); };
        // The values follow the column list in WriteKept, where FirstName stands before LastName;
        // HomePhone goes to Phone1 and CellPhone to Phone2.
        newMembers.push_back({*id, first, last, t("Address"), t("MailAddress"), t("City"), t("State"), t("Zip"), t("Email"),
                              t("DateOfBirth"), t("Gender"), t("HomePhone"), t("CellPhone"), QString(), Whole(t("Grade")),
                              Module1::CreatedText(), Module1::Soundex(last), Module1::Soundex(first), 0});
        // The stored values are untrimmed: a later row matches them as the database would.
        members.insert(MemberKey(last, first, t("City"), t("State")), *id);
        out.created.push_back({*id, QStringList{last, first, t("Address"), t("City"), t("State"), t("Zip")}.join(QStringLiteral(", "))});
        // Held back from the in-memory list until the transaction has succeeded, as the row itself
        // is not written yet.
        addedToList.push_back({last, first, *id});
        return true;
    }

    // Finds the member's horse by name or queues a new one. A new id must be noted in largestHorse
    // and horseMark at once: neither the horse nor the mark is in the database yet, so the
    // member's next new horse would otherwise start from the same numbers.
    bool Horse(qint64 memberId, const QString& name, int* horseId)
    {
        const QString key = HorseKey(memberId, name);
        if (const auto found = horses.constFind(key); found != horses.cend()) {
            *horseId = *found;
            return true;
        }
        // The next id above the member's horses and his mark, which moves with it.
        *horseId = Module1::NextHorseIdAfter(largestHorse.value(memberId), horseMark.value(memberId));
        largestHorse[memberId] = *horseId;
        if (!markMoved.contains(memberId)) {
            markMoved.insert(memberId);
            horseMarked.push_back(memberId);
        }
        horseMark[memberId] = *horseId;
        newHorses.push_back({*horseId, memberId, name, stamp, 0});
        horses.insert(key, *horseId);
        return true;
    }

    bool HasMoney(const QString& confirm) const
    {
        const QString key = Folded(confirm);
        return feesOf.contains(key) || paymentsOf.contains(key);
    }

    // Books all fees and payments of a confirmation on one member. It only queues rows and does
    // not remember what it has booked, so it must run once per confirmation; a second call would
    // queue the same money again.
    bool FeesAndPayments(const QString& confirm, qint64 memberId)
    {
        const QString key = Folded(confirm);
        for (const QStringList* row : feesOf.value(key)) {
            const QStringList& f = *row;
            const QString name = feeRows.At(f, "FeeName");
            const double amount = Values::Val(feeRows.At(f, "FeeAmt"));
            // Fees are shared by name across the show. The first row with a name sets the amount
            // in ShowFees; a later one with another amount reuses the fee id, while its own amount
            // still goes into the contestant's row.
            auto fee = fees.constFind(Folded(name));
            if (fee == fees.cend()) {
                newFees.push_back({show, nextFeeId, name, amount});
                // The queued fee and the map take the same id; the counter moves on only after
                // both have it.
                fee = fees.insert(Folded(name), nextFeeId++);
            }
            const int qty = Whole(feeRows.At(f, "FeeQty"));
            // The last value is the total, not the price: a quantity of 3 at 25 gives 75.
            newContestantFees.push_back({show, memberId, *fee, qty, qty * amount});
        }
        for (const QStringList* row : paymentsOf.value(key)) {
            const QStringList& p = *row;
            newPayments.push_back({show, memberId, Values::Val(payments.At(p, "PaymentAmount")), stamp, payments.At(p, "PaymentType"),
                                   payments.At(p, "PaymentNotes") + QStringLiteral(" - ") + payments.At(p, "PaymentId")});
        }
        return true;
    }

    // The entries in the order they are made, each copy after its source: written together at the end.
    std::vector<std::unique_ptr<clsEntry>> made;
    // Runs parallel to made: whatever is added to one must be added to the other, because
    // WriteEntries uses one index for both.
    std::vector<int> sourceOf; // a copy's source in made, -1 for none

    // Makes a copy of the entry at made[from] in each event named by CO1 to CO10. A copy has a
    // single slot, with the member and horse passed in and COAmount as its fee, whatever the size
    // of the source's team.
    bool CarryOvers(const QStringList& e, int from, qint64 memberId, int horseId)
    {
        for (int k = 1; k <= 10; ++k) {
            const int onlineId = Whole(entries.At(e, QStringLiteral("CO%1").arg(k).toLatin1().constData()));
            // A blank column gives no copy, nor does an event outside the download; neither is
            // counted in skipped.
            if (onlineId <= 0 || !localEvent.contains(onlineId))
                continue;
            auto co = std::make_unique<clsEntry>();
            co->ShowId = show;
            co->EventId = localEvent.value(onlineId);
            // The source is known by its index, since it has no EventDrawId yet. WriteEntries
            // turns the index into that id.
            co->CarryOverEvent = made[size_t(from)]->EventId;
            co->PickDraw = 1;
            co->AddContestant(0);
            const auto slot = co->Contestants(0);
            slot->StoreMemberId(int(memberId));
            slot->StockId = horseId;
            slot->EventFee = Values::Val(entries.At(e, "COAmount"));
            made.push_back(std::move(co));
            sourceOf.push_back(from);
        }
        return true;
    }

    bool WriteEntries()
    {
        // An entry with two carry-overs puts three items in made and -1, 0, 0 in sourceOf; items 1
        // and 2 then take the EventDrawId of item 0. This relies on the source standing before its
        // copies.
        std::vector<clsEntry*> all;
        for (const auto& e : made)
            all.push_back(e.get());
        // A copy names its source once the source has its id.
        return clsEntry::CreateInOrder(all, [&](size_t i) {
            if (sourceOf[i] >= 0)
                made[i]->carryover = made[size_t(sourceOf[i])]->EventDrawId;
        });
    }

    // Works in three passes: it indexes fees, payments and team rows by confirmation, walks the
    // entries and books each confirmation's money when its group ends, then handles confirmations
    // that have money but no entries. Entries are only built here; WriteEntries stores them.
    bool Entries(const std::function<void(const QString&)>& progress)
    {
        QStringList withMoney; // confirmations with fees or payments, as first spelt, in the order read
        QSet<QString> moneyKeys;
        const auto noteMoney = [&](const QString& confirm) {
            if (!moneyKeys.contains(Folded(confirm))) {
                moneyKeys.insert(Folded(confirm));
                withMoney << confirm;
            }
        };
        for (const QStringList& f : feeRows.rows) {
            feesOf[Folded(feeRows.At(f, "DisplayConfirm"))].push_back(&f);
            noteMoney(feeRows.At(f, "DisplayConfirm"));
        }
        for (const QStringList& p : payments.rows) {
            paymentsOf[Folded(payments.At(p, "DisplayConfirm"))].push_back(&p);
            noteMoney(payments.At(p, "DisplayConfirm"));
        }
        QHash<QString, std::vector<const QStringList*>> membersOf; // by confirmation, in team order
        for (const QStringList& m : teams.rows) {
            // The team rows were read in order of EntryId and TeamOrder, so appending keeps each
            // list in team order, and its first row is the entry's first member.
            teamOf[EntryKey(teams.At(m, "DisplayConfirm"), Whole(teams.At(m, "EventId")), Whole(teams.At(m, "EntryId")))].push_back(&m);
            membersOf[Folded(teams.At(m, "DisplayConfirm"))].push_back(&m);
        }
        const int count = int(entries.rows.size());
        QString confirm;
        bool first = true;
        // The first member with an id among the entries made for this confirmation, 0 until there
        // is one. The fees and payments go to him.
        qint64 confirmMember = 0;
        QSet<QString> closed;
        // Runs at each change of confirmation and once more after the loop for the last group. On
        // the first change there is no group to close yet, which first tells it.
        const auto closeConfirmation = [&]() {
            // A confirmation met again further down (the server's sort may fold letters the
            // program does not) has had its money booked already.
            if (first || closed.contains(Folded(confirm)))
                return true;
            closed.insert(Folded(confirm));
            // No entry gave a member, because the names were blank or the entries were all left
            // out. If there is money, the confirmation is listed for the closing text; otherwise
            // there is nothing to report.
            if (confirmMember == 0) {
                if (HasMoney(confirm))
                    out.unbooked << confirm;
                return true;
            }
            return FeesAndPayments(confirm, confirmMember);
        };
        for (int n = 0; n < count; ++n) {
            const QStringList& e = entries.rows[size_t(n)];
            const QString thisConfirm = entries.At(e, "DisplayConfirm");
            // The entries come sorted without regard to case: so are they grouped.
            if (first || Folded(thisConfirm) != Folded(confirm)) {
                // The group before has to be closed first, since closing reads the confirm and
                // confirmMember that are reset just below.
                if (!closeConfirmation())
                    return false;
                confirm = thisConfirm;
                first = false;
                confirmMember = 0;
            }
            const int onlineEvent = Whole(entries.At(e, "EventId"));
            const auto team = teamOf.find(EntryKey(thisConfirm, onlineEvent, Whole(entries.At(e, "EntryId"))));
            // An entry without team rows goes on with an empty list: it is still made, but without
            // contestants.
            const std::vector<const QStringList*> rows = team == teamOf.end() ? std::vector<const QStringList*>{} : team->second;
            QString name;
            const int perf = Whole(entries.At(e, "PerfId"));
            const auto eventPerfs = perfsOf.constFind(onlineEvent);
            if (!localEvent.contains(onlineEvent)) {
                ++out.skipped; // its event was not downloaded: the entry and its members stay out
            } else if (eventPerfs != perfsOf.cend() && !eventPerfs->contains(perf)) {
                ++out.unplaced; // no rotation of its event to go into: it stays out as well
            } else {
                const int eventId = localEvent.value(onlineEvent);
                const int slotCount = contestants.value(eventId, 1);
                auto made1 = std::make_unique<clsEntry>(); // a fresh object per entry
                clsEntry& entry = *made1;
                entry.ShowId = show;
                entry.EventId = eventId;
                // An event without perfs has no rotations: its entries go into none.
                entry.SectionId = eventPerfs == perfsOf.cend() ? 0 : perf;
                const QString horseName = entries.At(e, "StockName");
                const double amount = Values::Val(entries.At(e, "EntryAmount"));
                bool allMembers = true;
                qint64 entryMember = 0;
                int entryHorse = 0; // the first member's, whose carry-overs these are
                // Walks the whole team, also the rows beyond the event's slots. Their members and
                // horses are added all the same, but only the first slotCount rows become
                // contestants.
                for (int i = 0; i < int(rows.size()); ++i) {
                    const QStringList& m = *rows[size_t(i)];
                    qint64 memberId = 0;
                    if (!Member(m, &memberId))
                        return false;
                    int horseId = 0;
                    // The entry has one horse name, and each member of the team with an id gets a
                    // horse of that name under his own id.
                    if (memberId != 0 && !horseName.trimmed().isEmpty() && !Horse(memberId, horseName, &horseId))
                        return false;
                    // The first row counts even when its name is blank: the carry-overs then get
                    // member 0.
                    if (i == 0) {
                        entryMember = memberId;
                        entryHorse = horseId;
                        name = teams.At(m, "LastName") + QStringLiteral(", ") + teams.At(m, "FirstName");
                    }
                    if (i < slotCount) {
                        if (memberId == 0)
                            allMembers = false;
                        entry.AddContestant(i);
                        const auto c = entry.Contestants(i);
                        c->StoreMemberId(int(memberId));
                        c->StockId = horseId;
                        c->Description = teams.At(m, "PositionDesc");
                        c->MemberRating = Values::Val(teams.At(m, "PositionRating"));
                        // A lone team row bears the whole amount. With more rows it is divided by
                        // the slots, not by the rows: 100 in an event of 2 slots gives 50 each,
                        // even if three rows came. slotCount is greater than i here, so it is not
                        // 0.
                        c->EventFee = rows.size() < 2 ? amount : amount / slotCount;
                    }
                    if (confirmMember == 0)
                        confirmMember = memberId;
                }
                // 1 when each row that took a slot has a member, 2 when one of them was blank. A
                // blank row beyond the slots does not matter.
                entry.PickDraw = allMembers ? 1 : 2;
                // The entry must be in made before its carry-overs are built, because they refer
                // to it by its index, the last one at that moment.
                made.push_back(std::move(made1));
                sourceOf.push_back(-1);
                if (!CarryOvers(e, int(made.size()) - 1, entryMember, entryHorse))
                    return false;
            }
            // Runs for the entries left out as well; their name is then blank.
            if (progress)
                progress(QStringLiteral("Loading: %1 %2 out of %3").arg(name).arg(n + 1).arg(count));
        }
        if (!closeConfirmation())
            return false;
        // Money of a confirmation without entries goes to its first member as well.
        for (const QString& c : withMoney) {
            // Confirmations met among the entries are closed, booked or not, so only those without
            // any entry row go on.
            if (closed.contains(Folded(c)))
                continue;
            qint64 memberId = 0;
            // Blank rows are passed over until one gives a member. A member not known yet is added
            // here, as no entry has done it.
            for (const QStringList* m : membersOf.value(Folded(c))) {
                if (!Member(*m, &memberId))
                    return false;
                if (memberId != 0)
                    break;
            }
            if (memberId == 0)
                out.unbooked << c;
            else if (!FeesAndPayments(c, memberId))
                return false;
        }
        return true;
    }
};

} // namespace

Outcome Load(qint64 downloadedShowId, const QString& showName, const std::function<void(const QString&)>& progress)
{
    Outcome out;
    Loader l(downloadedShowId, out);
    // The downloaded rows are read before the write transaction begins.
    QString co;
    // Builds ", CO1, CO2" and so on up to CO10 for the entries query, matching the names that
    // CarryOvers asks for.
    for (int k = 1; k <= 10; ++k)
        co += QStringLiteral(", CO%1").arg(k);
    // Pairs each place in the loader with its table, named in the message when the read fails, and
    // its query. The order by clauses matter: Entries relies on entries grouped by confirmation
    // and team rows in team order.
    const struct {
        Rows* into;
        const char* table;
        QString sql;
    } reads[] = {
        {&l.events, "EnEvents",
         QStringLiteral("select EventId, EventName, EventFormat, EventStockReq, EventAmt, EventNoOfContest from EnEvents "
                        "where ShowId = ? order by rowid")},
        {&l.perfs, "EnPerfs", QStringLiteral("select EventId, PerfId, PerfName from EnPerfs where ShowId = ? order by rowid")},
        {&l.entries, "EnEntries",
         QStringLiteral("select DisplayConfirm, EventId, PerfId, StockName, EntryAmount, COAmount, EntryId%1 from EnEntries "
                        "where ShowId = ? order by DisplayConfirm, EventId, PerfId, rowid")
             .arg(co)},
        {&l.teams, "EnMembers",
         QStringLiteral("select DisplayConfirm, EventId, EntryId, FirstName, LastName, Address, MailAddress, City, State, Zip, "
                        "CellPhone, HomePhone, Email, DateOfBirth, PositionDesc, Grade, Gender, PositionRating from EnMembers "
                        "where ShowId = ? order by EntryId, TeamOrder, rowid")},
        {&l.feeRows, "EnFees", QStringLiteral("select DisplayConfirm, FeeName, FeeQty, FeeAmt from EnFees where ShowId = ? order by rowid")},
        {&l.payments, "EnPayments",
         QStringLiteral("select DisplayConfirm, PaymentType, PaymentAmount, PaymentNotes, PaymentId from EnPayments "
                        "where ShowId = ? order by rowid")},
    };
    for (const auto& r : reads) {
        std::optional<Rows> rows = Read(r.sql, downloadedShowId);
        if (!rows) {
            out.result = ActionResult::Failed(Unread(r.table));
            return out;
        }
        *r.into = std::move(*rows);
    }
    out.entries = int(l.entries.rows.size());

    out.result = WriteTransaction::Perform(Module1::Db(), [&] {
        out.created.clear();
        // One reading of the clock serves the show's dates and the stamp, so they agree even
        // around midnight.
        const QDateTime now = Clock::Now();
        l.stamp = Values::IsoDateTime(now);
        const QString date = Values::ShortDate(now.date());
        if (!l.ReadMembers())
            return false;
        l.show = Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate, CreateDate) values (?, ?, ?)"),
                                     {showName, date, Values::GeneralDate(now)});
        // An id of 0 or less counts as a failed insert. The first step that fails ends the chain,
        // and the false fails the whole load.
        return l.show > 0 && l.Events() && l.Entries(progress) && l.WriteEntries() && l.WriteKept();
    });
    if (!out.result.Ok) {
        // A failed read inside the transaction has its own reason, which names the table and
        // replaces the general one.
        if (!l.failure.isEmpty())
            out.result = ActionResult::Failed(l.failure);
        // The members noted during the run were not stored, so the caller must not get them as
        // created.
        out.created.clear();
        return out;
    }
    out.showId = l.show;
    if (Module1::MemberList)
        MemberListOps::AppendSorted(*Module1::MemberList, l.addedToList);
    // With 50 entry rows, 2 skipped and 1 unplaced the text says 47. The carry-over copies are not
    // counted.
    out.closing = QStringLiteral("Entry load complete. %1 entries loaded. ").arg(out.entries - out.skipped - out.unplaced);
    if (out.skipped > 0)
        out.closing += QStringLiteral("%1 entries skipped: their event is not in the download. ").arg(out.skipped);
    if (out.unplaced > 0)
        out.closing += QStringLiteral("%1 entries skipped: their perf is not one of their event's perfs. ").arg(out.unplaced);
    if (!out.unbooked.isEmpty())
        out.closing += QStringLiteral("No member for the fees and payments of %1 %2: not written. ")
                           .arg(out.unbooked.size() == 1 ? QStringLiteral("confirmation") : QStringLiteral("confirmations"),
                                out.unbooked.join(QStringLiteral(", ")));
    return out;
}

} // namespace OnlineLoad
