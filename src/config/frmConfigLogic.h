#pragma once
// The configuration page without its widgets: the settings row's editors, the timer options, the
// database change, backup and creation, the name lists, the teams grid and the event tree.
// Every edit is written at once, each in its own write; a refused write shows why and the box
// shows the stored value again.
#include "core/Connection.h"
#include "model/ChequeLayout.h"
#include "platform/ActionResult.h"
#include "platform/Choice.h"

#include <QString>
#include <functional>
#include <vector>

namespace Grid {
class SpreadSheet;
}

class frmConfigLogic {
public:
    // What the logic needs of the window: show the fields again (after a load or a change of
    // database), and move the focus into the new database's name box.
    struct Host {
        std::function<void()> ShowFields;
        std::function<void()> FocusNewDb;
    };

    // An editable drop-down: its items and the text in its box.
    struct NameBox {
        Choice list;
        QString text;
    };

    // One node of the event tree.
    struct TreeNode {
        QString key;
        QString text;
        QString parentKey; // empty at the top level
        int picture = 0;
        bool expanded = false;
    };

    // The five name lists of the "Events" tab, in the order they stand there.
    enum class List { Fees, Events, Classes, Ratings, Assoc };

    // The controls' values, named after the controls. A timer frame holds the code of its
    // selected option, empty when none is selected; "Other" stands in optBaud as "Other".
    struct Fields {
        QString txtArenaName, mskMonth, mskDay, txtAssocRecip;
        bool chkAudit = false, chkMailing = false, chkTripleCheck = false;
        QString Dir1;
        QString txtDatabase, lblbackup, txtNewDb;
        QString optPort, optBaud, optParity, optWord, optStop, txtOther;
        QString lblCommOK;
        bool lblCommStatus = false;
        NameBox cbxFees, cbxEvents, cbxClasses, cbxRatings, cbxAssoc;
        QString txtHomeAssoc;
        std::vector<TreeNode> TreeView1;
        QString treeSelected; // the key of the selected node
        // "Check Format": inches as typed.
        QString txtCheckAmtX, txtCheckAmtY, txtCheckWordsX, txtCheckWordsY, txtCheckNameX, txtCheckNameY;
        QString txtCheckMemoX, txtCheckMemoY, txtCheckDetailX, txtCheckDetailY, txtCheckPrintDateX, txtCheckPrintDateY;
        QString txtAddressBlockX, txtAddressBlockY, txtCheckStart2, txtCheckStart3;
    };
    static constexpr const char* OtherBaud = "Other";

    frmConfigLogic(Grid::SpreadSheet& teams, Host host = {});

    Fields fields;

    // Fills every field from the database and this computer's settings; writes only what is
    // missing (the settings row, the output folder).
    void Form_Load();
    // Makes sure ShowConfig has a row: with none, one named "Corvane".
    static void EnsureShowConfigRow();

    // Settings row editors; each writes only when the box differs from what it last showed.
    ActionResult txtArenaName_LostFocus();
    ActionResult mskMonth_LostFocus();
    ActionResult mskDay_LostFocus();
    ActionResult txtAssocRecip_LostFocus();
    ActionResult chkAudit_Click();
    ActionResult chkMailing_Click();
    ActionResult chkTripleCheck_Click();
    // The output folder: the chooser's folder, stored for this computer.
    void cmdDir1_Click();
    void Dir1_Change(const QString& folder);

    // Timer options: a click (the window has set the frame's code) or leaving txtOther.
    ActionResult SaveTimerSettings();
    void ShowCommStatus();
    ActionResult opt_Click();
    ActionResult txtOther_LostFocus();

    // Database. A change opens the new database first; only a database that opened and passed
    // the schema check is stored, and a failed change keeps the one that was open.
    struct Location {
        Engine engine = Engine::SQLite;
        QString path, name;
        ServerLocation server;
        static Location Current();
        void Restore() const;
    };
    ActionResult cmdBackup_Click();
    ActionResult cmdDatabase_Click();
    // The file in txtDatabase becomes the database location (not yet opened or stored).
    void SetDatabase();
    ActionResult ReopenDatabase(const Location& previous);
    ActionResult cmdCreateDB_Click();

    // Name lists and associations.
    NameBox& Box(List list);
    ActionResult cmdAdd_Click(List list);
    ActionResult cmdRemove_Click(List list);
    ActionResult txtHomeAssoc_LostFocus();

    // Teams grid: columns 1 name (its tag the TeamId), 2 contact, 3 phone.
    enum TeamCol { ColTeamName = 1, ColContact = 2, ColPhone = 3 };
    ActionResult fpSpread1_EditMode(int col, int row, int mode, bool changeMade);
    ActionResult cmdAddRow_Click();
    ActionResult cmdDelRow_Click();
    void LoadEventTrees();

    // "Check Format": each box edits one ShowConfig column and one place of the cheque layout.
    struct ChequeBox {
        const char* name; // the control
        const char* column;
        QString Fields::*field;
        double& (*place)(Cheque::Layout&);
    };
    static const std::vector<ChequeBox>& ChequeBoxes();
    // A box whose text is a number different from the stored one writes it.
    ActionResult ChequeBox_Change(const ChequeBox& box);
    // A box left holding no number shows the stored value again.
    void ChequeBox_LostFocus(const ChequeBox& box);
    // The layout as the boxes and "Print Triplicate" on the page hold it, not the stored row.
    Cheque::Layout PageLayout() const;
    ActionResult cmdTestPrint_Click();
    ActionResult PrintTestCheck();
    const Report::Document& LastTestPrint() const { return m_testPrint; }

    // Pictures of the tree's nodes.
    enum Picture { PictureShow = 3, PictureEvent = 6 };

private:
    void LoadRow();
    void LoadTeams();
    void LoadLists();
    void LoadTimerOptions();
    void LoadOutputFolder();
    void LoadChequeBoxes();
    ActionResult WriteSetting(const char* column, const QVariant& value);
    ActionResult WriteFlag(const char* column, bool value, bool& shown);

    Grid::SpreadSheet& m_teams;
    Host m_host;
    // What each box last showed as stored: a focus loss writes only a change.
    Fields m_shown;
    Report::Document m_testPrint;
};
