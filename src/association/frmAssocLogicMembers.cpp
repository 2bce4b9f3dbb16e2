/*
 * Downloads the association's members in two stages, first the ids and then the member records in
 * batches, and stores them under the local association id. The batches are collected in memory and
 * go to MemberDownload::Store in a single call, so a reply that fails midway leaves the database
 * untouched. Progress goes through lblConn, with pump() called to let the page show it.
 */
#include "association/MemberDownload.h"
#include "association/ReplyRecords.h"
#include "association/ServiceConnect.h"
#include "association/frmAssocLogic.h"
#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Recordset.h"
#include "platform/grid/SpreadSheet.h"

namespace {

const QString kNoAssociation = QStringLiteral(
    "Error.  A Registered Association ID has not been created.  You cannot download members until you have registered.");
const QString kRetrieveError = QStringLiteral("Error retrieving All members.  Please try again.");

// The local id of the registered association; the last row read wins. 0 when none.
qint64 LocalAssocId(const QString& registered)
{
    Recordset rs = Module1::ExecSql(QStringLiteral("select AssocId from MemberAssoc where AssocDesc = ? order by rowid"), {registered});
    if (rs.RecordCount() == 0)
        return 0;
    // The ordering by rowid gives "last" a fixed meaning: rows with the ids 4 and then 9 yield 9.
    rs.MoveLast();
    return rs.LongValue(0);
}

} // namespace

void frmAssocLogic::cmdConnect(Grid::SpreadSheet& fpSpread1, const std::function<void()>& pump)
{
    Fields& f = fields;
    f.lblConn = QStringLiteral("Connecting...Please wait.");
    pump();
    // This text stays in lblConn when the association check below ends the run; otherwise the next
    // progress text replaces it.
    f.lblConn = ServiceConnect::Connect(m_online, f.txtAssocUrl.trimmed());
    // Filling with an empty list clears the members of an earlier download, so none of them remain
    // beside an error.
    MemberDownload::Fill(fpSpread1, {});
    const qint64 assocId = LocalAssocId(f.lblRAssocId.trimmed());
    if (assocId == 0) {
        Ask::MsgBox(kNoAssociation, Ask::Buttons::OK, QStringLiteral("Error"));
        return;
    }
    f.lblConn = QStringLiteral("Retrieving members...Please wait.");
    pump();

    // Everything is fetched and checked before the first write.
    QString why;
    // Captures why by reference and reads it when called, so why must hold the reason before
    // fail() runs. ReadReply gets its address for that; the store's message is copied in by hand.
    const auto fail = [&] { Ask::MsgBox(kRetrieveError + QStringLiteral("\n\n") + why, Ask::Buttons::OK, QStringLiteral("Get Member Error")); };
    const auto ids =
        ReadReply(m_online.GetMemberIds(f.txtAssocId.trimmed(), f.txtProdId.trimmed(), f.txtAssocUser.trimmed(), f.txtPwd.trimmed()), &why);
    if (!ids)
        return fail();
    QStringList memberIds;
    for (const ReplyRecord& r : ids->records)
        memberIds << r.Field(1);

    std::vector<MemberDownload::Records> batches;
    // Each batch is a separate request that carries the typed user and password again. One
    // unreadable reply ends the whole download, and the batches already read are dropped.
    for (const QString& sMemP : MemberDownload::Batches(memberIds)) {
        f.lblConn = QStringLiteral("Retrieving members...Please wait.");
        pump();
        const auto members = ReadReply(
            m_online.GetCVMember(f.txtAssocId.trimmed(), f.txtProdId.trimmed(), f.txtAssocUser.trimmed(), f.txtPwd.trimmed(), sMemP),
            &why);
        if (!members)
            return fail();
        MemberDownload::Records batch;
        for (const ReplyRecord& r : members->records)
            batch.push_back(r.values);
        batches.push_back(std::move(batch));
    }

    std::vector<MemberDownload::ShownMember> shown;
    // The first write of the method. It fills shown, which the grid and the progress text below
    // are built from.
    const ActionResult stored = MemberDownload::Store(batches, assocId, &shown);
    if (!stored.Ok) {
        why = stored.Message;
        return fail();
    }
    MemberDownload::Fill(fpSpread1, shown);
    // back() on an empty vector is undefined, so the text is built only when there is a member to
    // name.
    if (!shown.empty())
        f.lblConn = QStringLiteral("Getting %1 out of %2 Member: %3, %4")
                        .arg(shown.size())
                        .arg(memberIds.size())
                        .arg(shown.back().fields.value(0), shown.back().fields.value(1));
    pump();
    // Counts the ids the service listed, not the rows in shown.
    f.lblConn = QStringLiteral("Complete.  Retrieved %1 members. ").arg(memberIds.size());
}
