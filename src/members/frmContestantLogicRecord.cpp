// The member page's record band: each box writes its own column of the shown member when it loses
// the focus, and only when its value changed; the mail option and the team write when clicked.
#include "members/frmContestantLogic.h"

#include "core/Lookups.h"
#include "core/MemberChanges.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "members/MemberNames.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadTypes.h"

#include <climits>
#include <cmath>
#include <optional>

namespace {

// Saves edits of the shown member one box at a time. A table ties each box to its string in
// MemberFields, its column and a kind. The LostFocus handlers hand a field pointer to
// WriteRecordBox, which compares the typed text with m_shown, converts it by kind and writes it in
// a transaction. The shared state is the pair fields and m_shown: the first is what the page
// shows, the second is what was last read or written, and it moves on only after a write succeeds.
// A changed name is then carried into the name lists, and a changed state or region refills the
// filter lists.
enum class Kind {
    Text,       // trimmed text
    LastName,   // text, with its Soundex, the member list and the name list
    FirstName,
    Membership, // the home association's membership number, on the member's rating rows
    // Stricter than Whole: text that is not entirely a number is turned down, but an empty box is
    // accepted and stored empty.
    Region,     // a whole number, stored as its text
    Whole,      // the leading number, rounded
    Date,       // empty, or a whole typed M/d/yyyy, stored as the box shows it
};

struct RecordBox {
    const char* control;
    // Being a pointer to member, it picks the same string out of both fields and m_shown, so one
    // routine can compare, restore and update any box.
    QString MemberFields::*field;
    const char* column; // Members column; for names also the Soundex column's stem
    Kind kind;
    int limit; // characters the box takes: the smaller of the box's and the column's size; 0 none
};

// clang-format off
constexpr RecordBox Boxes[] = {
    {"txtLastName",         &MemberFields::txtLastName,         "LastName",              Kind::LastName,   50},
    {"txtFirstName",        &MemberFields::txtFirstName,        "FirstName",             Kind::FirstName,  50},
    {"txtOther",            &MemberFields::txtOther,            "OtherName",             Kind::Text,       50},
    {"txtDob",              &MemberFields::txtDob,              "DateOfBirth",           Kind::Date,       10},
    {"txtSSN",              &MemberFields::txtSSN,              "SSN",                   Kind::Text,       15},
    {"txtAddress",          &MemberFields::txtAddress,          "Address",               Kind::Text,       50},
    {"txtMailAddress",      &MemberFields::txtMailAddress,      "MailAddress",           Kind::Text,       50},
    {"txtCity",             &MemberFields::txtCity,             "City",                  Kind::Text,       50},
    {"txtState",            &MemberFields::txtState,            "State",                 Kind::Text,       20},
    {"txtZip",              &MemberFields::txtZip,              "Zip",                   Kind::Text,       15},
    {"txtEmail",            &MemberFields::txtEmail,            "Email",                 Kind::Text,       50},
    {"txtPhone1",           &MemberFields::txtPhone1,           "Phone1",                Kind::Text,       25},
    {"txtPhone2",           &MemberFields::txtPhone2,           "Phone2",                Kind::Text,       25},
    {"txtFax",              &MemberFields::txtFax,              "Fax",                   Kind::Text,       25},
    {"txtNotes",            &MemberFields::txtNotes,            "Notes",                 Kind::Text,       200},
    {"txtBio",              &MemberFields::txtBio,              "Bio",                   Kind::Text,       200},
    {"txtMembership",       &MemberFields::txtMembership,       "AssocMemberNumber",     Kind::Membership, 20},
    {"txtMembershipStatus", &MemberFields::txtMembershipStatus, "MemberShipStatus",      Kind::Text,       20},
    {"txtMembershipStart",  &MemberFields::txtMembershipStart,  "MemberShipStartDate",   Kind::Date,       30},
    {"txtMembershipRenew",  &MemberFields::txtMembershipRenew,  "MemberShipRenewalDate", Kind::Date,       30},
    {"txtRegion",           &MemberFields::txtRegion,           "Region",                Kind::Region,     0},
    {"txtGrade",            &MemberFields::txtGrade,            "Grade",                 Kind::Whole,      0},
    {"txtBackNo",           &MemberFields::txtBackNo,           "BackNo",                Kind::Whole,      0},
};
// clang-format on

const RecordBox& BoxOf(QString MemberFields::*field)
{
    // The search goes by field pointer, not by name. A field without a row in Boxes runs into
    // Q_UNREACHABLE, which is undefined behaviour, so a new LostFocus handler needs its row here
    // first.
    for (const RecordBox& b : Boxes)
        if (b.field == field) return b;
    Q_UNREACHABLE();
}

// A number rounded half to even, when it fits 32 bits.
std::optional<int> Whole(double value)
{
    // The range is tested before rounding because a huge double would not fit the 64-bit result
    // either. The half on each side lets through values that may still round into range:
    // 2147483647.4 becomes 2147483647.
    if (!std::isfinite(value) || value < double(INT_MIN) - 0.5 || value > double(INT_MAX) + 0.5) return std::nullopt;
    const qint64 rounded = Values::RoundHalfEven(value);
    // Catches the edge the first test lets pass: 2147483647.5 rounds to the even 2147483648, one
    // above INT_MAX.
    if (rounded < INT_MIN || rounded > INT_MAX) return std::nullopt;
    return static_cast<int>(rounded);
}

// The Region box: empty, or a number as a whole; anything else is no value.
std::optional<QString> RegionValue(const QString& text)
{
    // An empty string here is a value to be stored, unlike nullopt, which makes WriteRecordBox put
    // the old text back.
    if (text.isEmpty()) return QString();
    bool ok = false;
    const double number = Grid::ParseNumber(text, &ok);
    const std::optional<int> whole = ok ? Whole(number) : std::nullopt;
    if (!whole) return std::nullopt;
    // The number is written out afresh, so the stored text is the rounded one: a parsed 2.5 gives
    // "2" and 3.5 gives "4".
    return QString::number(*whole);
}

// The refusals of the record band: the box then shows its stored value again.
void Refuse(const QString& text) { Ask::MsgBox(text, Ask::Buttons::OK, QStringLiteral("Member"), Ask::Icon::Information); }

} // namespace

// Looks the box up by its exact, case-sensitive control name. Zero comes back both for a box
// without a limit and for a name not in the table. WriteRecordBox does not consult the limit
// itself.
int frmContestantLogic::MaxLength(const QString& control)
{
    for (const RecordBox& b : Boxes)
        if (control == QLatin1String(b.control)) return b.limit;
    return 0;
}

// Builds one update from the caller's assignments and the change stamp. The text in set goes into
// the SQL as it is, so it must come from code, while typed values travel in values, one for each
// question mark and in the same order.
ActionResult frmContestantLogic::UpdateMember(const QString& set, const QVariantList& values)
{
    QVariantList params = values;
    // The member id goes last because its question mark stands in the where clause, after those of
    // set. The stamp therefore must not bring a placeholder of its own.
    params << ShownMember();
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("update Members set ") + set + QStringLiteral(", ") + MemberChanges::StampSet()
                                   + QStringLiteral(" where MemberId = ?"),
                               params);
    });
}

// The number lives in MemberRating under AssocId 0, not in Members, so it needs its own write.
// Existing home rows are updated together, and a row is inserted when there is none. As ReadRecord
// reads the newest home row, updating them all means the new number is found whichever row that
// is.
ActionResult frmContestantLogic::WriteMembership(const QString& number)
{
    const qint64 member = ShownMember();
    return WriteTransaction::Perform(Module1::Db(), [&] {
        // Counting inside the transaction keeps the choice between update and insert together with
        // the write that depends on it.
        const int homeRows = Values::ToInt(
            ModelSql::Query(QStringLiteral("select count(*) from MemberRating where MemberId = ? and AssocId = 0"), {member}).Value(0));
        if (homeRows > 0)
            return ModelSql::Write(QStringLiteral("update MemberRating set AssocMemberNumber = ? where MemberId = ? and AssocId = 0"),
                                   {number, member});
        return ModelSql::Write(QStringLiteral("insert into MemberRating (MemberId, AssocId, AssocMemberNumber) values (?, 0, ?)"),
                               {member, number});
    });
}

// Returns Declined when there is nothing to write or the text is refused, otherwise the result of
// the write. The steps are compare, convert by kind, write, then bring the box and m_shown to the
// stored text.
ActionResult frmContestantLogic::WriteRecordBox(QString MemberFields::*field)
{
    const RecordBox& box = BoxOf(field);
    // A reference into fields: assigning to text changes what the box shows.
    QString& text = fields.*field;
    // The raw text is compared, before trimming. If "Smith" is stored, typing "Smith " counts as a
    // change; it is written once as "Smith" and the box then shows it without the space.
    if (ShownMember() <= 0 || text == m_shown.*field) return ActionResult::Declined();
    const QString trimmed = text.trimmed();
    const QString column = QLatin1String(box.column);
    QString stored = trimmed; // what the box shows once written
    ActionResult result;
    switch (box.kind) {
    case Kind::Text:
        result = UpdateMember(column + QStringLiteral(" = ?"), {trimmed});
        break;
    case Kind::LastName:
    case Kind::FirstName: {
        // Only the last name can be refused; a first name goes on to the write whatever it holds,
        // even empty.
        const QString refusal = box.kind == Kind::LastName ? MemberNames::LastNameRefusal(trimmed) : QString();
        if (!refusal.isEmpty()) {
            Refuse(refusal);
            text = m_shown.*field;
            return ActionResult::Declined();
        }
        // The table's column is the stem of both names: LastName gives "LastName = ?,
        // LastNameSoundex = ?". One statement sets both, so the code cannot fall out of step with
        // the name.
        result = UpdateMember(column + QStringLiteral(" = ?, ") + column + QStringLiteral("Soundex = ?"), {trimmed, Module1::Soundex(trimmed)});
        break;
    }
    case Kind::Membership:
        result = WriteMembership(trimmed);
        break;
    case Kind::Region: {
        const std::optional<QString> region = RegionValue(trimmed);
        // This refusal shows no message; the box just returns to its last stored text.
        if (!region) {
            text = m_shown.*field;
            return ActionResult::Declined();
        }
        stored = *region;
        result = UpdateMember(column + QStringLiteral(" = ?"), {stored});
        break;
    }
    case Kind::Date: {
        // An emptied box skips the date check and clears the column.
        if (!trimmed.isEmpty()) {
            const QDate date = Values::TypedDate(trimmed);
            if (!date.isValid()) {
                Refuse(Values::TypedDateRefusal(trimmed, true));
                text = m_shown.*field;
                return ActionResult::Declined();
            }
            // The typed form is replaced by the short date. ReadRecord puts the column's text into
            // the box without converting it, so the column has to hold the form the box shows.
            stored = Values::ShortDate(date);
        }
        result = UpdateMember(column + QStringLiteral(" = ?"), {stored});
        break;
    }
    case Kind::Whole: {
        const std::optional<int> number = Whole(Values::Val(trimmed));
        if (!number) {
            text = m_shown.*field;
            return ActionResult::Declined();
        }
        stored = QString::number(*number);
        // The number is bound as an integer while the box and m_shown get its text: a leading
        // number of 2.5 is written as 2 and shown as "2".
        result = UpdateMember(column + QStringLiteral(" = ?"), {*number});
        break;
    }
    }
    // After a failed write the typed text stays in the box and m_shown keeps the old value. The
    // two still differ, so the next loss of focus tries again.
    if (!result) return result;
    text = stored;
    m_shown.*field = stored;
    // Must come after m_shown is updated, because ShowRename takes both names from there.
    if (box.kind == Kind::LastName || box.kind == Kind::FirstName) ShowRename();
    if (field == &MemberFields::txtState || field == &MemberFields::txtRegion) FillFilterLists();
    return result;
}

// Carries a new name into the shared member list and the page's name list. The entry is removed
// and inserted again rather than edited in place, since a new name may belong at another position.
void frmContestantLogic::ShowRename()
{
    const qint64 member = ShownMember();
    // The shared list is a pointer that may not be set; the page's own list below is updated
    // either way.
    if (Module1::MemberList) MemberListOps::SetNames(*Module1::MemberList, member, m_shown.txtLastName, m_shown.txtFirstName);

    Choice& list = fields.cbxName;
    // The selected entry is preferred when it belongs to this member, and the search is the
    // fallback. The index is tested first so that Data is not asked for without a selection.
    const int at = list.index >= 0 && list.Data() == member ? list.index : list.FindData(member);
    if (at < 0) return;
    // Has to be noted before the erase, which changes what the index refers to.
    const bool selected = at == list.index;
    list.items.erase(list.items.begin() + at);
    // Keeps the selection on the same entry: with index 5 and entry 2 removed, that entry now sits
    // at 4. If the removed entry was itself selected, nothing is selected until the new one is
    // placed.
    if (list.index > at) --list.index;
    else if (selected) list.index = -1;
    const int placed = MemberNames::Insert(list, MemberNames::EntryText(m_shown.txtLastName, m_shown.txtFirstName), member);
    if (selected) list.index = placed;
}

// The option follows the click at once, even with no member shown or when the write then fails.
// m_shown changes only on success, so after a failure the same click is not taken as unchanged and
// writes again.
ActionResult frmContestantLogic::WriteMail(bool yes)
{
    fields.optMailYes = yes;
    if (ShownMember() <= 0 || yes == m_shown.optMailYes) return ActionResult::Declined();
    const ActionResult result = UpdateMember(QStringLiteral("ReceiveMail = ?"), {yes ? 1 : 0});
    if (result) m_shown.optMailYes = yes;
    return result;
}

ActionResult frmContestantLogic::optMailYes_Click() { return WriteMail(true); }
ActionResult frmContestantLogic::optMailNo_Click() { return WriteMail(false); }

ActionResult frmContestantLogic::cbxTeam_Click()
{
    const Choice& team = fields.cbxTeam;
    if (ShownMember() <= 0 || team.index < 0) return ActionResult::Declined();
    // Teams are compared by their ids, not by list position. A member with an unknown team is
    // shown on the entry with id 0, so clicking that entry counts as no change.
    if (m_shown.cbxTeam.index >= 0 && m_shown.cbxTeam.Data() == team.Data()) return ActionResult::Declined();
    const ActionResult result = UpdateMember(QStringLiteral("TeamId = ?"), {team.Data()});
    if (result) m_shown.cbxTeam = team;
    return result;
}

// The boxes the window connects: each is its row of the record table.
ActionResult frmContestantLogic::txtLastName_LostFocus() { return WriteRecordBox(&MemberFields::txtLastName); }
ActionResult frmContestantLogic::txtFirstName_LostFocus() { return WriteRecordBox(&MemberFields::txtFirstName); }
ActionResult frmContestantLogic::txtOther_LostFocus() { return WriteRecordBox(&MemberFields::txtOther); }
ActionResult frmContestantLogic::txtDob_LostFocus() { return WriteRecordBox(&MemberFields::txtDob); }
ActionResult frmContestantLogic::txtSSN_LostFocus() { return WriteRecordBox(&MemberFields::txtSSN); }
ActionResult frmContestantLogic::txtAddress_LostFocus() { return WriteRecordBox(&MemberFields::txtAddress); }
ActionResult frmContestantLogic::txtMailAddress_LostFocus() { return WriteRecordBox(&MemberFields::txtMailAddress); }
ActionResult frmContestantLogic::txtCity_LostFocus() { return WriteRecordBox(&MemberFields::txtCity); }
ActionResult frmContestantLogic::txtState_LostFocus() { return WriteRecordBox(&MemberFields::txtState); }
ActionResult frmContestantLogic::txtZip_LostFocus() { return WriteRecordBox(&MemberFields::txtZip); }
ActionResult frmContestantLogic::txtEmail_LostFocus() { return WriteRecordBox(&MemberFields::txtEmail); }
ActionResult frmContestantLogic::txtPhone1_LostFocus() { return WriteRecordBox(&MemberFields::txtPhone1); }
ActionResult frmContestantLogic::txtPhone2_LostFocus() { return WriteRecordBox(&MemberFields::txtPhone2); }
ActionResult frmContestantLogic::txtFax_LostFocus() { return WriteRecordBox(&MemberFields::txtFax); }
ActionResult frmContestantLogic::txtNotes_LostFocus() { return WriteRecordBox(&MemberFields::txtNotes); }
ActionResult frmContestantLogic::txtBio_LostFocus() { return WriteRecordBox(&MemberFields::txtBio); }
// The one box here whose write goes to MemberRating instead of Members.
ActionResult frmContestantLogic::txtMembership_LostFocus() { return WriteRecordBox(&MemberFields::txtMembership); }
ActionResult frmContestantLogic::txtMembershipStatus_LostFocus() { return WriteRecordBox(&MemberFields::txtMembershipStatus); }
ActionResult frmContestantLogic::txtMembershipStart_LostFocus() { return WriteRecordBox(&MemberFields::txtMembershipStart); }
ActionResult frmContestantLogic::txtMembershipRenew_LostFocus() { return WriteRecordBox(&MemberFields::txtMembershipRenew); }
ActionResult frmContestantLogic::txtRegion_LostFocus() { return WriteRecordBox(&MemberFields::txtRegion); }
ActionResult frmContestantLogic::txtGrade_LostFocus() { return WriteRecordBox(&MemberFields::txtGrade); }
ActionResult frmContestantLogic::txtBackNo_LostFocus() { return WriteRecordBox(&MemberFields::txtBackNo); }
