#pragma once
// The association page's state and actions: the producer's row and its editors, registration with
// the association's service and the online-entry logon.
#include "association/clsOnline.h"
#include "platform/ActionResult.h"

#include <QHash>
#include <functional>
#include <QString>

#include <vector>

class QObject;
namespace Grid {
class SpreadSheet;
}

class frmAssocLogic {
public:
    // The page's boxes, named after its controls.
    struct Fields {
        // Producer
        QString txtProducerId, lblRAssocId, txtName, txtContact1, txtAddress1, txtCity, txtState, txtZip, txtEmail,
            txtPhone1, txtPhone2, txtAssocUrl, txtAssocId, txtProdId, txtProdPass, txtRegisterDate;
        // Association
        QString txtAName, txtAContact, txtAAddress, txtACity, txtAState, txtAZip, txtAEmail, txtAPhone1, txtAPhone2,
            txtAUrl, lblWelcome;
        // Members and online entries
        QString txtAssocUser, txtPwd; // typed for each member download, never stored
        QString lblConn, txtRecip, txtEnLogin, txtEnPwd, lblOnlineEntryConnect, lblShowName, lblEntryCnt, lblEnAssocId,
            lblEnShowId;
        bool cmdGetEnabled = false;
        QString lblCount;
        // The chosen downloaded show and its totals; the load takes the show from here.
        QString lblSelectedShow, lblSelectedShowId, txtNoConfirm, txtTotEntries, txtTotPayments;
        QString lblProgress;
        // Upload
        QString lblPath, lblWorking;
    };
    Fields fields;

    // Ensures the producer's row exists (the name "None" in a new one).
    static bool CheckAssociationTable();
    // Fills the page. A password or login still kept in the database moves to this user's store.
    void Form_Load();
    // A box lost the focus: its trimmed text goes to its column when it changed.
    ActionResult BoxLeft(const QString& control, const QString& text);
    ActionResult cmdRegister();
    void cmdLogon();

    // The member download into fpSpread1; lblConn tells how far it got. Every batch is fetched and
    // checked before the first write, and all of it is written in one transaction or nothing is.
    void cmdConnect(Grid::SpreadSheet& fpSpread1, const std::function<void()>& pump);

    // The online entries: the downloaded shows into fpSpread3, newest first.
    static void LoadDownloadedShows(Grid::SpreadSheet& fpSpread3);
    // Downloads the logged-on show whole, or stores nothing and says why; its new fpSpread3 row is selected.
    void cmdGet(Grid::SpreadSheet& fpSpread2, Grid::SpreadSheet& fpSpread3, const std::function<void()>& pump);
    // Chooses the downloaded show of that row: its totals and its confirmations into fpSpread2.
    void fpSpread3_Click(int row, const Grid::SpreadSheet& fpSpread3, Grid::SpreadSheet& fpSpread2);
    // The row's "Remove": after the question, the show's rows leave the eight tables in one transaction.
    ActionResult RemoveShow(int row, Grid::SpreadSheet& fpSpread3, Grid::SpreadSheet& fpSpread2);

    // "Go": the chosen downloaded show becomes a new show, all in one transaction; the members it
    // had to add are listed in fpSpread4. Without a chosen show it says so and writes nothing.
    ActionResult cmdLoadShow(Grid::SpreadSheet& fpSpread4, const std::function<void()>& pump);
    // The row's new member joins the chosen existing one: its slots (their horses become the chosen
    // member's of the same name), show fees and payments of every show move to it and the new member
    // is deactivated, in one transaction, then leaves the member list. 0 merges nothing.
    ActionResult MergeNewMember(int row, Grid::SpreadSheet& fpSpread4, qint64 chosen);

    // The upload tab. The show box: every show by its date text.
    struct ShowItem {
        qint64 RaceId = 0;
        QString RaceName;
    };
    static std::vector<ShowItem> LoadShowList();
    // The chosen show's events into fpShows; a tick box only for the registered association's.
    void cbxShow_Click(qint64 showId, Grid::SpreadSheet& fpShows) const;
    // Sends the ticked events to the service (web) or writes the file, then stamps the show and the
    // producer's row. An export that did not run whole stamps nothing and says why.
    ActionResult cmdExportShow(qint64 showId, const QString& showName, const Grid::SpreadSheet& fpShows, bool web);
    // Hands the export file to the mail program and returns at once; done runs once it took the
    // message or refused it, while receiver lives. Nothing starts without a recipient (false).
    bool cmdMail(QObject* receiver, std::function<void(const ActionResult&)> done);
    static inline const QString MailSent = QStringLiteral("CVExport file sent");

    clsOnline& Online() { return m_online; }

private:
    // The date and time a download or an upload is stamped with.
    static QString Stamp();
    clsOnline m_online;
    QHash<QString, QString> m_stored; // each editor's text as last read or written
};
