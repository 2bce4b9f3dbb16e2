// The member page's frame: opening, the filter, the name list and its navigation, creating and
// removing members.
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

namespace {

// An id list whose first entry stands for "none".
void FillIdList(Choice& list, const QString& first, qint64 firstId, Recordset rs)
{
    list.Clear();
    // The first entry is added before the rows, so index 0 exists even when the query gives none.
    list.Add(first, firstId);
    // The query must give the text in its first column and the id in its second.
    ModelSql::ForEachRow(rs, [&](Recordset& r) { list.Add(Values::Text(r.Value(0)), Values::ToLong(r.Value(1))); });
    list.index = 0;
}

// Takes the first column only and chooses nothing; the caller sets the index.
void FillValues(Choice& list, Recordset rs)
{
    list.Clear();
    ModelSql::ForEachRow(rs, [&](Recordset& r) { list.Add(Values::Text(r.Value(0))); });
}

} // namespace

frmContestantLogic::frmContestantLogic(Sheets sheets, Host host) : m_sheets(sheets), m_host(std::move(host)) {}

// The id is read from the hidden box's text. ClearMember writes 0 there, so 0 means that no member
// is shown.
qint64 frmContestantLogic::ShownMember() const { return static_cast<qint64>(Values::Val(fields.txtMemberId.trimmed())); }

void frmContestantLogic::Form_Load()
{
    // The lists the record and the ratings grid show come first, so the first member shows in them.
    ShowHeadings();
    FillFilterLists();
    fields.txtAssoc = Values::Text(Module1::ExecSql(QStringLiteral("select AssocDesc from MemberAssoc where AssocId = 0")).Value(0));
    FillIdList(fields.cbxAssoc, QStringLiteral("Unassigned"), -1,
               Module1::ExecSql(QStringLiteral("select AssocDesc, AssocId from MemberAssoc order by AssocId")));
    // Each rating gets the id 0, so only the text or the position tells them apart; -1 still marks
    // Unassigned.
    FillIdList(fields.cbxRatingDesc, QStringLiteral("Unassigned"), -1,
               Module1::ExecSql(QStringLiteral("select \"desc\", 0 from RatingDesc order by rowid")));
    FillIdList(fields.cbxTeam, QStringLiteral("None"), 0,
               Module1::ExecSql(QStringLiteral("select TeamName, TeamId from Teams order by TeamName")));
    LoadMembers();
    ShowMemberCount();
}

void frmContestantLogic::FillFilterLists()
{
    // A refill keeps the value chosen, as long as some member still has it.
    const auto fill = [](Choice& list, const char* sql) {
        // Read before the refill, which clears the list.
        const QString chosen = list.index >= 0 ? list.Text() : QString();
        FillValues(list, Module1::ExecSql(QLatin1String(sql)));
        if (!chosen.isEmpty()) list.index = list.FindText(chosen);
    };
    // A null and an empty region become the same single entry.
    fill(fields.cbxRegion, "select distinct coalesce(Region, '') as r from Members order by r");
    fill(fields.cbxState, "select distinct coalesce(State, '') as s from Members order by s");
}

void frmContestantLogic::LoadMembers()
{
    MemberListOps::TakeInChanges(); // what other workstations wrote since
    FillNamesFromList();
    // Selecting the first name also shows its record; with an empty list the fields stay as they
    // are.
    if (fields.cbxName.Count() > 0) SelectName(0);
}

void frmContestantLogic::cbxName_DropDown()
{
    // A filtered list is left alone, and because that is tested first, the changes are not taken
    // in then either.
    if (!m_namesFromList || !MemberListOps::TakeInChanges()) return;
    // The id is kept rather than the index, since new names shift the entries: a member at index 3
    // moves to 4 when a name sorts in before it. The index is set directly, so the record on show
    // is not loaded again.
    const qint64 chosen = fields.cbxName.Data();
    FillNamesFromList();
    fields.cbxName.index = fields.cbxName.FindData(chosen);
    ShowMemberCount();
}

void frmContestantLogic::FillNamesFromList()
{
    fields.cbxName.Clear();
    m_namesFromList = true;
    ++m_namesFilled;
    if (Module1::MemberList) {
        Recordset& list = *Module1::MemberList;
        fields.cbxName.items.reserve(static_cast<std::size_t>(list.RecordCount()));
        for (list.MoveFirst(); !list.Eof(); list.MoveNext())
            fields.cbxName.Add(MemberNames::EntryText(list.Text(0), list.Text(1)), Values::ToLong(list.Value(2)));
        // The list is shared, so its cursor is put back on the first row after the walk.
        list.MoveFirst();
    }
    MemberNames::Sort(fields.cbxName);
}

void frmContestantLogic::ShowMemberCount() { fields.txtTotMembers = QString::number(fields.cbxName.Count()); }

void frmContestantLogic::ClearMember()
{
    MemberFields& f = fields;
    for (QString* box : {&f.txtLastName, &f.txtFirstName, &f.txtOther, &f.txtDob, &f.txtSSN, &f.txtMembership, &f.txtAddress,
                         &f.txtCity, &f.txtState, &f.txtZip, &f.txtPhone1, &f.txtPhone2, &f.txtFax, &f.txtEmail, &f.txtBio,
                         &f.txtMembershipStart, &f.txtMembershipRenew, &f.txtMembershipStatus, &f.txtNotes})
        box->clear();
    // A zero rather than an empty text, which ShownMember reads as no member.
    f.txtMemberId = QStringLiteral("0");
    f.txtRegion = QStringLiteral("0");
    // No grid keeps rows of a member no longer shown: they would take edits that write nowhere.
    for (Grid::SpreadSheet* sheet : {&m_sheets.grdMem, &m_sheets.grdRating, &m_sheets.grdPoints, &m_sheets.grdFees, &m_sheets.fpSpread1})
        sheet->SetMaxRows(0);
    f.txtTotEventsEntered = f.txtTotEarnings = f.txtTotEventPaid = QStringLiteral("0");
    // Copied last, so that m_shown matches the cleared fields.
    m_shown = fields;
}

// Ticking All clears the three others, and ticking one of those clears All. Clearing a tick
// changes nothing else, so all four can be off, which filters like All.
void frmContestantLogic::chkAll_Click()
{
    if (fields.chkAll) fields.chkRenew = fields.chkRegion = fields.chkState = false;
}
void frmContestantLogic::chkRegion_Click()
{
    if (fields.chkRegion) fields.chkAll = false;
}
void frmContestantLogic::chkState_Click()
{
    if (fields.chkState) fields.chkAll = false;
}
void frmContestantLogic::chkRenew_Click()
{
    if (fields.chkRenew) fields.chkAll = false;
}

// Region and state narrow the query itself, while the renewal test is made on each row. A ticked
// box whose list has no text chosen adds no condition.
void frmContestantLogic::cmdFilterGo_Click(const QDate& today)
{
    QString sql = QStringLiteral("select LastName, FirstName, MemberId, MemberShipRenewalDate from Members where Deactivated = 0");
    QVariantList params;
    if (fields.chkRegion && !fields.cbxRegion.Text().isEmpty()) {
        sql += QStringLiteral(" and Region = ?");
        // Values must be added in the order of their question marks, region before state.
        params << fields.cbxRegion.Text();
    }
    if (fields.chkState && !fields.cbxState.Text().isEmpty()) {
        sql += QStringLiteral(" and State = ?");
        params << fields.cbxState.Text();
    }
    Recordset rs = Module1::ExecSql(sql, params);
    fields.cbxName.Clear();
    // Keeps cbxName_DropDown from replacing the filtered names with the full list.
    m_namesFromList = false;
    // Renewal dates are typed texts: compared as dates here, a text that is no date is due.
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        // Leaves out this row alone, since the return is from the row's handler.
        if (fields.chkRenew && !MemberNames::RenewalDue(r.Text(3), today)) return;
        fields.cbxName.Add(MemberNames::EntryText(r.Text(0), r.Text(1)), Values::ToLong(r.Value(2)));
    });
    MemberNames::Sort(fields.cbxName);
    ShowMemberCount();
    if (fields.cbxName.Count() > 0) SelectName(0);
}

void frmContestantLogic::cbxName_Click(int index)
{
    if (index < 0 || index >= fields.cbxName.Count()) return;
    SelectName(index);
}

// The index must be below the count, which callers see to; a negative one clears the choice
// without loading a record.
void frmContestantLogic::SelectName(int index)
{
    fields.cbxName.index = index;
    if (index >= 0) ShowMember(fields.cbxName.items[static_cast<std::size_t>(index)].data);
}

void frmContestantLogic::cmdNext_Click()
{
    // With five names, index 4 is the last: 4 + 1 is not below 5, so nothing happens. With no
    // choice, index -1, it goes to the first name.
    if (fields.cbxName.Count() > 0 && fields.cbxName.index + 1 < fields.cbxName.Count()) SelectName(fields.cbxName.index + 1);
}

void frmContestantLogic::cmdPrev_Click()
{
    if (fields.cbxName.Count() > 0 && fields.cbxName.index - 1 >= 0) SelectName(fields.cbxName.index - 1);
}

int frmContestantLogic::InsertName(const QString& text, qint64 memberId) { return MemberNames::Insert(fields.cbxName, text, memberId); }

ActionResult frmContestantLogic::cmdCreateNew_Click()
{
    // Removed members count for the largest id, so an id is never given twice.
    const QString name = QStringLiteral("New");
    qint64 id = 0;
    // The id is found and used within one transaction, and an id of 0 ends it before the insert.
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
        id = Module1::NextMemberId();
        if (id == 0) return false;
        return Module1::ExecOk(QStringLiteral("insert into Members (MemberId, FirstName, LastName, CreateDate, LastNameSoundex, "
                                              "FirstNameSoundex, Deactivated, ReceiveMail) values (?, ?, ?, ?, ?, ?, 0, 0)"),
                               {id, name, name, Module1::CreatedText(), Module1::Soundex(name), Module1::Soundex(name)});
    });
    // After a failed write the lists and the shown member stay untouched.
    if (!written.Ok) return written;
    ClearMember();
    if (Module1::MemberList) {
        MemberListOps::ClearSort(*Module1::MemberList);
        MemberListOps::Append(*Module1::MemberList, name, name, id);
        Module1::MemberList->MoveFirst();
    }
    // The name goes into the list at once, even a filtered one, and its new index is then
    // selected.
    SelectName(InsertName(MemberNames::EntryText(name, name), id));
    ShowMemberCount();
    FillFilterLists(); // the new member has no region and no state
    return written;
}

ActionResult frmContestantLogic::cmdRemove_Click()
{
    const qint64 id = ShownMember();
    if (id <= 0) {
        Ask::MsgBox(QStringLiteral("Select the member to remove in the list of members."), Ask::Buttons::OK,
                    QStringLiteral("Remove Member"));
        return ActionResult::Declined();
    }
    // The name comes from the record as shown, so edits in the boxes do not change what the
    // question says.
    const QString name = MemberNames::EntryText(m_shown.txtLastName, m_shown.txtFirstName);
    if (Ask::MsgBox(QStringLiteral("Remove %1 from the members?\nAre you sure?").arg(name), Ask::Buttons::YesNo, QStringLiteral("Confirm"), Ask::Icon::Information)
        != Ask::Answer::Yes)
        return ActionResult::Declined();
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
        // The row stays in the table and is only marked, with the change stamp set in the same
        // statement.
        return Module1::ExecOk(QStringLiteral("update Members set Deactivated = 1, %1 where MemberId = ?").arg(MemberChanges::StampSet()), {id});
    });
    if (!written.Ok) return written;
    const int at = fields.cbxName.index;
    if (at >= 0 && at < fields.cbxName.Count()) {
        fields.cbxName.items.erase(fields.cbxName.items.begin() + at);
        // After the erase the old index would point at the next name.
        fields.cbxName.index = -1;
    }
    if (Module1::MemberList) MemberListOps::Drop(*Module1::MemberList, id);
    ClearMember();
    // Removing the entry at index 3 shows the one at 2. After removing the first entry, or with
    // none chosen, the page stays cleared.
    if (at > 0) SelectName(at - 1);
    ShowMemberCount();
    return written;
}
