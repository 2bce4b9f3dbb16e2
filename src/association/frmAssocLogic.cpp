/*
 * Holds the values behind the association page and moves them between the database, the user's
 * secret store and the online service. Form_Load has to run first: it ensures that the Association
 * table has a row, moves secrets out of the tables, fills the fields and records what is stored in
 * m_stored. BoxLeft compares an edited box with m_stored and writes only real changes. cmdRegister
 * and cmdLogon call the service through m_online and put its replies into the fields, from which
 * the page is drawn.
 */
#include "association/frmAssocLogic.h"

#include "association/Secrets.h"
#include "association/ServiceConnect.h"
#include "association/XmlReply.h"
#include "core/Module1.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

namespace {

// The editors that save into the producer's row, and their columns.
const QHash<QString, QString>& Columns()
{
    // The keys are the object names that the page gives its boxes. BoxLeft places the column name
    // directly in its SQL text, because a name cannot be bound as a parameter, so only fixed
    // column names belong here.
    static const QHash<QString, QString> columns = {
        {"txtName", "ProducerName"},       {"txtContact1", "ProducerContact1"}, {"txtAddress1", "ProducerAddress"},
        {"txtCity", "ProducerCity"},       {"txtState", "ProducerState"},       {"txtZip", "ProducerZip"},
        {"txtEmail", "ProducerEmail"},     {"txtPhone1", "ProducerPhone1"},     {"txtPhone2", "ProducerPhone2"},
        {"txtAssocUrl", "AssocUrl"},       {"txtAssocId", "AssocId"},           {"txtProdId", "ProducerId"},
    };
    return columns;
}

// The editors whose text is a secret, and their keys in this user's store.
const QHash<QString, QString>& SecretKeys()
{
    // BoxLeft checks this table before Columns, so these values go to the user's store and not
    // into the Association table.
    static const QHash<QString, QString> keys = {
        {"txtProdPass", Secrets::ProducerPass},
        {"txtEnLogin", Secrets::OnlineEntryLogin},
        {"txtEnPwd", Secrets::OnlineEntryPwd},
    };
    return keys;
}


// Text that does not parse as a date is returned as it was stored, so the user still sees it.
QString DateText(const QString& stored)
{
    const QDateTime at = Values::FromIso(stored);
    return at.isValid() ? Values::ShortDate(at.date()) : stored;
}

// A value found in the shared database moves to this user's store, and its column is emptied. The
// store is written and read back first: a store that cannot hold it leaves the value in its column.
bool MoveSecret(const QString& table, const QString& column, const QString& key)
{
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select %1 from %2 where %1 is not null and %1 <> '' order by rowid").arg(column, table));
    // Nothing to move counts as success.
    if (rs.RecordCount() == 0)
        return true;
    rs.MoveLast(); // the last row read wins
    // A value the store already gives is saved again: the store may give one it could not write.
    const QString held = Secrets::Get(key);
    // A value already in the store wins over the column: with "abc" in the store and "xyz" in the
    // table, "abc" is kept. The column is emptied only after this save succeeds.
    if (!Secrets::Save(key, held.isEmpty() ? rs.Text(0).trimmed() : held))
        return false;
    // The update has no condition, so the column is cleared in every row, including those whose
    // value was not the one moved.
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return Module1::ExecOk(QStringLiteral("update %1 set %2 = null").arg(table, column));
    }).Ok;
}

} // namespace

QString frmAssocLogic::Stamp()
{
    const QDateTime now = Clock::Now();
    return Values::ShortDate(now.date()) + QStringLiteral("  ") + Values::LongTime(now.time());
}

// The saves in this class are updates without an insert, and on an empty table they would change
// nothing. A placeholder row named "None" gives them a row to write to.
bool frmAssocLogic::CheckAssociationTable()
{
    if (Values::ToLong(Module1::ExecSql(QStringLiteral("select count(*) from Association")).Value(0)) > 0)
        return true;
    return Module1::ExecOk(QStringLiteral("insert into Association (ProducerName) values (?)"), {QStringLiteral("None")});
}

// Starts again from empty fields, so calling it a second time drops unsaved text. If the
// Association row cannot be made, it stops with everything empty.
void frmAssocLogic::Form_Load()
{
    fields = Fields{};
    m_stored.clear();
    if (!CheckAssociationTable())
        return;
    // The moves come before the Secrets::Get calls below, so a value just taken from a table is
    // shown at once.
    MoveSecret(QStringLiteral("Association"), QStringLiteral("ProducerPass"), Secrets::ProducerPass);
    MoveSecret(QStringLiteral("ShowConfig"), QStringLiteral("OnlineEntryLogin"), Secrets::OnlineEntryLogin);
    MoveSecret(QStringLiteral("ShowConfig"), QStringLiteral("OnlineEntryPwd"), Secrets::OnlineEntryPwd);

    Recordset a = Module1::ExecSql(QStringLiteral(
        "select ProducerId, ProducerName, ProducerAddress, ProducerCity, ProducerState, ProducerZip, ProducerContact1, "
        "ProducerPhone1, ProducerPhone2, ProducerEmail, ProducerRegisterDate, ProducerAssocId, AssocName, AssocAddress, "
        "AssocCity, AssocState, AssocZip, AssocContact1, AssocPhone1, AssocPhone2, AssocUrl, AssocEmail, AssocId "
        "from Association order by rowid"));
    if (a.RecordCount() > 0) {
        a.MoveLast(); // the last row read wins
        Fields& f = fields;
        // One stored id fills both the read-only box and the editable one; the site address in
        // column 20 is likewise shown on both halves of the page.
        f.txtProducerId = f.txtProdId = a.Text(0);
        f.txtName = a.Text(1);
        f.txtAddress1 = a.Text(2);
        f.txtCity = a.Text(3);
        f.txtState = a.Text(4);
        f.txtZip = a.Text(5);
        f.txtContact1 = a.Text(6);
        f.txtPhone1 = a.Text(7);
        f.txtPhone2 = a.Text(8);
        f.txtEmail = a.Text(9);
        f.txtRegisterDate = DateText(a.Text(10));
        f.lblRAssocId = a.Text(11);
        f.txtAName = a.Text(12);
        f.txtAAddress = a.Text(13);
        f.txtACity = a.Text(14);
        f.txtAState = a.Text(15);
        f.txtAZip = a.Text(16);
        f.txtAContact = a.Text(17);
        f.txtAPhone1 = a.Text(18);
        f.txtAPhone2 = a.Text(19);
        f.txtAUrl = f.txtAssocUrl = a.Text(20);
        f.txtAEmail = a.Text(21);
        f.txtAssocId = a.Text(22);
    }
    fields.txtProdPass = Secrets::Get(Secrets::ProducerPass);
    fields.txtEnLogin = Secrets::Get(Secrets::OnlineEntryLogin);
    fields.txtEnPwd = Secrets::Get(Secrets::OnlineEntryPwd);
    Recordset config = Module1::ExecSql(QStringLiteral("select AssocUploadEmail from ShowConfig order by rowid"));
    if (config.RecordCount() > 0) {
        config.MoveLast(); // the last row read wins, as on the configuration page
        fields.txtRecip = config.Text(0);
    }
    fields.cmdGetEnabled = false;

    // This snapshot is taken after all the fields are filled and uses the same names as Columns
    // and SecretKeys. Without it, BoxLeft would treat an untouched box as changed and write it.
    const QHash<QString, QString> shown = {
        {"txtName", fields.txtName},         {"txtContact1", fields.txtContact1}, {"txtAddress1", fields.txtAddress1},
        {"txtCity", fields.txtCity},         {"txtState", fields.txtState},       {"txtZip", fields.txtZip},
        {"txtEmail", fields.txtEmail},       {"txtPhone1", fields.txtPhone1},     {"txtPhone2", fields.txtPhone2},
        {"txtAssocUrl", fields.txtAssocUrl}, {"txtAssocId", fields.txtAssocId},   {"txtProdId", fields.txtProdId},
        {"txtProdPass", fields.txtProdPass}, {"txtEnLogin", fields.txtEnLogin},   {"txtEnPwd", fields.txtEnPwd},
    };
    m_stored = shown;
}

// Saves one box when focus leaves it. The value goes to the secret store or to a column, depending
// on which table knows the name; a name in neither is accepted without a write.
ActionResult frmAssocLogic::BoxLeft(const QString& control, const QString& text)
{
    QString value = text.trimmed();
    if (control == QLatin1String("txtAssocUrl"))
        value = value.left(100);
    const auto stored = m_stored.constFind(control);
    // The comparison uses the trimmed value, so adding spaces around a stored "Reno" causes no
    // write.
    if (stored != m_stored.cend() && *stored == value)
        return ActionResult::Done();
    if (SecretKeys().contains(control)) {
        if (!Secrets::Save(SecretKeys().value(control), value))
            return ActionResult::Failed(QStringLiteral("This user's settings could not be written: the value was not saved."));
        m_stored[control] = value;
        return ActionResult::Done();
    }
    const QString column = Columns().value(control);
    if (column.isEmpty())
        return ActionResult::Done();
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        return Module1::ExecOk(QStringLiteral("update Association set %1 = ?").arg(column), {value});
    });
    // The snapshot changes only after a successful write, so a failed value still counts as
    // changed and is tried again the next time the box is left.
    if (done.Ok)
        m_stored[control] = value;
    return done;
}

// Sends the producer's details to the service, then stores the association's reply. The fields are
// updated only after the database write succeeds, so a failure leaves the earlier registration on
// the page.
ActionResult frmAssocLogic::cmdRegister()
{
    Fields& f = fields;
    f.lblConn = ServiceConnect::Connect(m_online, f.txtAssocUrl);
    // Connect returns a status text, and the exact Connected text is the only one that lets the
    // registration continue.
    if (f.lblConn != ServiceConnect::Connected)
        return ActionResult::Failed(QStringLiteral("The association's service could not be reached at %1.").arg(f.txtAssocUrl));
    const auto boxed = [](const QString& s) { return ServiceConnect::Doubled(s.trimmed()); };
    const clsOnline::Result reply =
        m_online.ProducerRegister(f.txtAssocId, f.txtProdId, f.txtProdPass, boxed(f.txtName), boxed(f.txtAddress1),
                                  boxed(f.txtAddress1), boxed(f.txtCity), boxed(f.txtState), boxed(f.txtZip),
                                  boxed(f.txtContact1), boxed(f.txtPhone1), boxed(f.txtPhone2), boxed(f.txtEmail));
    if (!reply.Ok)
        return ActionResult::Failed(reply.Error);
    if (XmlRecordCount(reply.Text) < 1)
        return ActionResult::Failed(QStringLiteral("The association sent no registration back. Nothing was written."));
    QStringList r;
    // Reply fields count from 1 and the list from 0: field 1 becomes r[0], the welcome text, and
    // field 11 becomes r[10], the association's id.
    for (int k = 1; k <= 11; ++k)
        r << XmlRecordField(reply.Text, 1, k);
    const QString assocId = r[10];
    const QDate today = Clock::Now().date();

    // The Association update and the MemberAssoc insert share one Perform call, and a false from
    // either is reported as failure of the whole step.
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        if (!Module1::ExecOk(QStringLiteral("update Association set AssocId = ?, ProducerAssocId = ?, AssocName = ?, AssocAddress = ?, "
                                            "AssocCity = ?, AssocState = ?, AssocZip = ?, AssocContact1 = ?, AssocPhone1 = ?, "
                                            "AssocPhone2 = ?, AssocEmail = ?, AssocUrl = ?, ProducerId = ?, ProducerRegisterDate = ?"),
                             {assocId, assocId, r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], f.txtAssocUrl, f.txtProdId,
                              Values::IsoDate(today)}))
            return false;
        // Registering again with the same association finds its description here and adds no
        // second row.
        if (Values::ToLong(Module1::ExecSql(QStringLiteral("select count(*) from MemberAssoc where AssocDesc = ?"), {assocId}).Value(0)) > 0)
            return true;
        // New ids follow the largest one but never fall below 2: a largest id of 1 gives 2, and 7
        // gives 8.
        const qint64 id =
            std::max<qint64>(2, Values::ToLong(Module1::ExecSql(QStringLiteral("select max(AssocId) from MemberAssoc")).Value(0)) + 1);
        return Module1::ExecOk(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (?, ?)"), {id, assocId});
    });
    if (!done.Ok)
        return done;
    f.lblRAssocId = assocId;
    f.txtProducerId = f.txtProdId;
    f.lblWelcome = r[0];
    f.txtAName = r[1];
    f.txtAAddress = r[2];
    f.txtACity = r[3];
    f.txtAState = r[4];
    f.txtAZip = r[5];
    f.txtAContact = r[6];
    f.txtAPhone1 = r[7];
    f.txtAPhone2 = r[8];
    f.txtAEmail = r[9];
    f.txtAUrl = f.txtAssocUrl;
    f.txtRegisterDate = Values::ShortDate(today);
    f.txtAssocId = assocId;
    // These three values were just written, so the snapshot is brought into line; otherwise
    // leaving one of the boxes would save it again.
    m_stored[QStringLiteral("txtAssocId")] = assocId;
    m_stored[QStringLiteral("txtAssocUrl")] = f.txtAssocUrl;
    m_stored[QStringLiteral("txtProdId")] = f.txtProdId;
    return ActionResult::Done();
}

// Checks the online entry login by asking for its show; at least one record in the reply means the
// login was accepted.
void frmAssocLogic::cmdLogon()
{
    Fields& f = fields;
    f.lblOnlineEntryConnect = QStringLiteral("Connecting...");
    f.lblConn = ServiceConnect::Connect(m_online, f.txtAssocUrl);
    const clsOnline::Result reply = m_online.txGetShow(ServiceConnect::Doubled(f.txtEnLogin), ServiceConnect::Doubled(f.txtEnPwd));
    if (!reply.Ok || XmlRecordCount(reply.Text) < 1) {
        f.lblOnlineEntryConnect = QStringLiteral("Error Logging in.  Not Connected.");
        return;
    }
    // The first record carries the entry count, show name, association id and show id, in that
    // order.
    f.lblEntryCnt = XmlRecordField(reply.Text, 1, 1);
    f.lblShowName = XmlRecordField(reply.Text, 1, 2);
    f.lblEnAssocId = XmlRecordField(reply.Text, 1, 3);
    f.lblEnShowId = XmlRecordField(reply.Text, 1, 4);
    // Show reads this flag to enable the Get Entries button.
    f.cmdGetEnabled = true;
    f.lblOnlineEntryConnect = QStringLiteral("Connected.");
}
