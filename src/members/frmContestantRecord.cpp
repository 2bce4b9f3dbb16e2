// The record band's boxes: copied in and out, and their focus-loss writes.
#include "members/frmContestant.h"

#include "model/MemberText.h"
#include "platform/ChoiceWidgets.h"
#include "platform/DateBox.h"
#include "platform/FocusEvents.h"
#include "platform/Values.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The one-line boxes of the record band with the fields they stand for.
std::vector<std::pair<QString, QString*>> RecordTexts(MemberFields& f)
{
    // TakeRecord and ShowRecord both walk this list and look each box up by its name. txtSSN is
    // absent because its box shows a mask outside editing, which a plain copy would put into the
    // field; both methods handle it separately.
    return {{"txtLastName", &f.txtLastName},
            {"txtFirstName", &f.txtFirstName},
            {"txtOther", &f.txtOther},
            {"txtDob", &f.txtDob},
            {"txtAddress", &f.txtAddress},
            {"txtMailAddress", &f.txtMailAddress},
            {"txtCity", &f.txtCity},
            {"txtState", &f.txtState},
            {"txtZip", &f.txtZip},
            {"txtEmail", &f.txtEmail},
            {"txtPhone1", &f.txtPhone1},
            {"txtPhone2", &f.txtPhone2},
            {"txtFax", &f.txtFax},
            {"txtRegion", &f.txtRegion},
            {"txtGrade", &f.txtGrade},
            {"txtBackNo", &f.txtBackNo},
            {"txtMembership", &f.txtMembership},
            {"txtMembershipStatus", &f.txtMembershipStatus},
            {"txtMembershipStart", &f.txtMembershipStart},
            {"txtMembershipRenew", &f.txtMembershipRenew}};
}

// The date boxes: written when a date is typed or picked, and when a typed text is refused (the
// logic gives the message); leaving the box writes nothing more.
const std::pair<const char*, QString MemberFields::*> kDateFields[] = {
    {"txtDob", &MemberFields::txtDob},
    {"txtMembershipStart", &MemberFields::txtMembershipStart},
    {"txtMembershipRenew", &MemberFields::txtMembershipRenew},
};

// Tells ConnectRecord which boxes get no writer on focus loss, as their writes hang on dateChanged
// and Refused instead.
bool IsDateBox(const QString& name)
{
    for (const auto& [n, field] : kDateFields)
        if (name == QLatin1String(n)) return true;
    return false;
}

// A stored date shows as the box shows dates; a text of another kind written before shows as it is.
void ShowDate(Platform::DateBox* box, const QString& stored)
{
    const QDate date = Values::TypedDate(stored);
    // Blank text takes this branch too, with an invalid date standing for no date.
    if (date.isValid() || stored.trimmed().isEmpty()) {
        // The text is compared as well as the date, since the box may hold the right date under
        // text that differs from ShortDate's form.
        if (box->date() != date || box->text() != Values::ShortDate(date)) box->setDate(date);
        return;
    }
    // Here the stored text is no date. An earlier date is dropped first, so the text goes in last
    // and is what the box ends up with.
    if (box->date().isValid()) box->setDate(QDate());
    if (box->text() != stored) box->setText(stored);
}

void SetPlain(QPlainTextEdit* box, const QString& text)
{
    // setPlainText resets the cursor and the undo history, so an unchanged text must not be set
    // again while someone is typing.
    if (box->toPlainText() != text) box->setPlainText(text);
}

// The focus-loss writer of each box.
using BoxWriter = ActionResult (frmContestantLogic::*)();
const std::pair<const char*, BoxWriter> kBoxWriters[] = {
    {"txtLastName", &frmContestantLogic::txtLastName_LostFocus},
    {"txtFirstName", &frmContestantLogic::txtFirstName_LostFocus},
    {"txtOther", &frmContestantLogic::txtOther_LostFocus},
    {"txtDob", &frmContestantLogic::txtDob_LostFocus},
    {"txtSSN", &frmContestantLogic::txtSSN_LostFocus},
    {"txtAddress", &frmContestantLogic::txtAddress_LostFocus},
    {"txtMailAddress", &frmContestantLogic::txtMailAddress_LostFocus},
    {"txtCity", &frmContestantLogic::txtCity_LostFocus},
    {"txtState", &frmContestantLogic::txtState_LostFocus},
    {"txtZip", &frmContestantLogic::txtZip_LostFocus},
    {"txtEmail", &frmContestantLogic::txtEmail_LostFocus},
    {"txtPhone1", &frmContestantLogic::txtPhone1_LostFocus},
    {"txtPhone2", &frmContestantLogic::txtPhone2_LostFocus},
    {"txtFax", &frmContestantLogic::txtFax_LostFocus},
    {"txtMembership", &frmContestantLogic::txtMembership_LostFocus},
    {"txtMembershipStatus", &frmContestantLogic::txtMembershipStatus_LostFocus},
    {"txtMembershipStart", &frmContestantLogic::txtMembershipStart_LostFocus},
    {"txtMembershipRenew", &frmContestantLogic::txtMembershipRenew_LostFocus},
    {"txtRegion", &frmContestantLogic::txtRegion_LostFocus},
    {"txtGrade", &frmContestantLogic::txtGrade_LostFocus},
    {"txtBackNo", &frmContestantLogic::txtBackNo_LostFocus},
};

} // namespace

void frmContestant::ConnectRecord()
{
    frmContestantLogic& logic = *m_logic;
    for (const auto& [name, writer] : kBoxWriters) {
        QLineEdit* box = m_c.Text(QLatin1String(name));
        const BoxWriter w = writer;
        // With a limit of zero or less the box keeps the maximum it already has.
        if (const int limit = frmContestantLogic::MaxLength(box->objectName()); limit > 0) box->setMaxLength(limit);
        // Queued because a mouse click gives focus before the press is handled, and the press
        // would then place the cursor and undo an immediate selection.
        FocusEvents::OnGained(box, [box] { QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection); });
        // Date boxes share the length limit and the selection but stop here; a focus-loss writer
        // would add a second write to the one from dateChanged.
        if (IsDateBox(box->objectName())) continue;
        FocusEvents::OnLost(box, [this, &logic, w, box] {
            Write(QStringLiteral("frmContestant.") + box->objectName() + QStringLiteral("_LostFocus"), [&logic, w] { return (logic.*w)(); });
        });
    }
    for (const auto& [name, field] : kDateFields) {
        auto* box = qobject_cast<Platform::DateBox*>(m_c.Text(QLatin1String(name)));
        // Stays null if no row matches, and calling through a null member pointer is undefined, so
        // each name in kDateFields needs its row in kBoxWriters too.
        BoxWriter w = nullptr;
        for (const auto& [n, writer] : kBoxWriters)
            if (box->objectName() == QLatin1String(n)) w = writer;
        const QString where = QStringLiteral("frmContestant.") + box->objectName() + QStringLiteral("_LostFocus");
        const auto f = field;
        connect(box, &Platform::DateBox::dateChanged, this, [this, &logic, w, where] { Write(where, [&logic, w] { return (logic.*w)(); }); });
        connect(box, &Platform::DateBox::Refused, this, [this, &logic, w, f, where](const QString& typed) {
            Write(where, [&logic, w, f, typed] {
                // Set inside the action, right before the writer runs, so the writer judges the
                // refused text and not what the field held until then.
                logic.fields.*f = typed; // the box shows its date again already; the logic says why
                return (logic.*w)();
            });
        });
    }
    // The SSN shows in full only while it is being edited.
    QLineEdit* ssn = m_c.Text(QStringLiteral("txtSSN"));
    // Swaps the mask for the stored number, then selects again because setText drops the
    // selection. The flag also tells TakeRecord to read the box and ShowRecord to leave it
    // unmasked if a refresh comes during the edit.
    FocusEvents::OnGained(ssn, [this, ssn] {
        m_ssnEditing = true;
        const QSignalBlocker blocker(ssn);
        ssn->setText(m_logic->fields.txtSSN);
        QMetaObject::invokeMethod(ssn, &QLineEdit::selectAll, Qt::QueuedConnection);
    });
    // Must be connected after the loop above, which hooks the writer of txtSSN: with the flag
    // already false, TakeRecord would skip the box and miss the typed number.
    FocusEvents::OnLost(ssn, [this] { m_ssnEditing = false; }); // after the box's writer has taken the text
    const std::pair<QPlainTextEdit*, BoxWriter> several[] = {{m_c.txtNotes, &frmContestantLogic::txtNotes_LostFocus},
                                                             {m_c.txtBio, &frmContestantLogic::txtBio_LostFocus}};
    for (const auto& [box, writer] : several) {
        const BoxWriter w = writer;
        FocusEvents::OnLost(box, [this, &logic, w, box = box] {
            Write(QStringLiteral("frmContestant.") + box->objectName() + QStringLiteral("_LostFocus"), [&logic, w] { return (logic.*w)(); });
        });
    }
    // clicked and activated come from the user's action, not from setChecked or an index set in
    // code, so showing a record starts no write through these three connections.
    connect(m_c.optMailYes, &QRadioButton::clicked, this,
            [this, &logic] { Write(QStringLiteral("frmContestant.optMailYes_Click"), [&logic] { return logic.optMailYes_Click(); }); });
    connect(m_c.optMailNo, &QRadioButton::clicked, this,
            [this, &logic] { Write(QStringLiteral("frmContestant.optMailNo_Click"), [&logic] { return logic.optMailNo_Click(); }); });
    connect(m_c.cbxTeam, &QComboBox::activated, this,
            [this, &logic] { Write(QStringLiteral("frmContestant.cbxTeam_Click"), [&logic] { return logic.cbxTeam_Click(); }); });
}

void frmContestant::TakeRecord()
{
    MemberFields& f = m_logic->fields;
    for (auto [name, field] : RecordTexts(f)) *field = m_c.Text(name)->text();
    // Outside editing the box holds the masked form, so reading it would replace the real number
    // in the field with the mask.
    if (m_ssnEditing) f.txtSSN = m_c.Text(QStringLiteral("txtSSN"))->text();
    f.txtNotes = m_c.txtNotes->toPlainText();
    f.txtBio = m_c.txtBio->toPlainText();
    // optMailNo needs no reading, since ShowRecord derives it as the opposite of this one.
    f.optMailYes = m_c.optMailYes->isChecked();
    ChoiceWidgets::Take(*m_c.cbxTeam, f.cbxTeam);
}

void frmContestant::ShowRecord()
{
    MemberFields& f = m_logic->fields;
    for (auto [name, field] : RecordTexts(f)) {
        QLineEdit* box = m_c.Text(name);
        // Without the blocker, a date set here could raise dateChanged, whose handler from
        // ConnectRecord starts a write, so merely showing a member could save it.
        const QSignalBlocker blocker(box);
        if (auto* dateBox = qobject_cast<Platform::DateBox*>(box)) ShowDate(dateBox, *field);
        else if (box->text() != *field) box->setText(*field);
    }
    QLineEdit* ssn = m_c.Text(QStringLiteral("txtSSN"));
    const QString shownSsn = m_ssnEditing ? f.txtSSN : MemberText::MaskedSsn(f.txtSSN);
    if (ssn->text() != shownSsn) ssn->setText(shownSsn);
    SetPlain(m_c.txtNotes, f.txtNotes);
    SetPlain(m_c.txtBio, f.txtBio);
    {
        const QSignalBlocker yes(m_c.optMailYes), no(m_c.optMailNo);
        // In an exclusive group Qt does not let the ticked button be unticked directly; when Yes
        // must go off, the next line ticks No, and that clears Yes.
        m_c.optMailYes->setChecked(f.optMailYes);
        m_c.optMailNo->setChecked(!f.optMailYes);
    }
    ChoiceWidgets::Show(*m_c.cbxTeam, f.cbxTeam);
}
