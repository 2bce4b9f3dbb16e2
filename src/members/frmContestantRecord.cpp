// The record band's boxes: copied in and out, and their focus-loss writes.
#include "members/frmContestant.h"

#include "members/MemberText.h"
#include "platform/ChoiceWidgets.h"
#include "platform/FocusEvents.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The one-line boxes of the record band with the fields they stand for.
std::vector<std::pair<QString, QString*>> RecordTexts(MemberFields& f)
{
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

void SetPlain(QPlainTextEdit* box, const QString& text)
{
    if (box->toPlainText() != text) box->setPlainText(text);
}

} // namespace

void frmContestant::ConnectRecord() {}

void frmContestant::TakeRecord()
{
    MemberFields& f = m_logic->fields;
    for (auto [name, field] : RecordTexts(f)) *field = m_c.Text(name)->text();
    if (m_ssnEditing) f.txtSSN = m_c.Text(QStringLiteral("txtSSN"))->text();
    f.txtNotes = m_c.txtNotes->toPlainText();
    f.txtBio = m_c.txtBio->toPlainText();
    f.optMailYes = m_c.optMailYes->isChecked();
    ChoiceWidgets::Take(*m_c.cbxTeam, f.cbxTeam);
}

void frmContestant::ShowRecord()
{
    MemberFields& f = m_logic->fields;
    for (auto [name, field] : RecordTexts(f)) {
        QLineEdit* box = m_c.Text(name);
        const QSignalBlocker blocker(box);
        if (box->text() != *field) box->setText(*field);
    }
    QLineEdit* ssn = m_c.Text(QStringLiteral("txtSSN"));
    const QString shownSsn = m_ssnEditing ? f.txtSSN : MemberText::MaskedSsn(f.txtSSN);
    if (ssn->text() != shownSsn) ssn->setText(shownSsn);
    SetPlain(m_c.txtNotes, f.txtNotes);
    SetPlain(m_c.txtBio, f.txtBio);
    {
        const QSignalBlocker yes(m_c.optMailYes), no(m_c.optMailNo);
        m_c.optMailYes->setChecked(f.optMailYes);
        m_c.optMailNo->setChecked(!f.optMailYes);
    }
    ChoiceWidgets::Show(*m_c.cbxTeam, f.cbxTeam);
}
