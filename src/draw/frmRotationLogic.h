#pragma once
// The rotation and separation dialog without its widgets: the group list, the original draw of the
// group last loaded and the new draw built from it, both grids, and Accept. It reads the draw
// screen's loaded event and writes only the database.
#include "draw/rules/RotationDraw.h"
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/grid/SpreadTypes.h"

#include <QString>
#include <functional>

class clsEvent;
namespace Grid {
class SpreadSheet;
}

// The dialog's boxes, labels, options and lists, named after the controls.
struct RotationFields {
    Choice lstSection; // "All" -1, then each rotation by its index in the event's list
    QString lblSectionName, lblDrawSize;
    QString txtSetSize, txtSepSize;
    Choice cbxPosition; // "None", "Header", "Heeler"
    bool optAssignTeamSelect = true, optAssignTeamAll = false, optAssignTeamNone = false;
    QString lblWorking = QStringLiteral("Working...Pls Wait.");
    bool lblWorkingVisible = false;
    // Off while the chosen group is not the one the grids show.
    bool cmdOKEnabled = false;
};

class frmRotationLogic {
public:
    struct Host {
        // Shows the working notice at once, while an action is still running.
        std::function<void(const QString& text, bool visible)> ShowWorking;
    };
    enum Col { ColDraw = 1, ColName = 2 };
    static constexpr Grid::Bgr kWhite = 0xFFFFFF;
    static constexpr Grid::Bgr kLightYellow = 0xC0FFFF;
    static constexpr Grid::Bgr kSetEnd = 0xFF0000; // blue
    static constexpr Grid::Bgr kMarked = 0xFFFF;   // yellow

    frmRotationLogic(clsEvent& event, Choice groups, Grid::SpreadSheet& fpSpread1, Grid::SpreadSheet& fpSpread2, Host host = {});

    RotationFields fields;

    // Lays out the grids; Position "None", team numbers "if unassigned".
    void Form_Load();
    // Loads "All" and paints both grids.
    void Form_Activate();
    // Choosing a group loads nothing; Accept waits for Load.
    void lstSection_Click();
    void cmdLoad_Click();
    void cmdSetRotations_Click();
    void cmdSeparate_Click();
    // Marks the new draw's rows of the double-clicked contestant's name.
    void fpSpread1_DblClick(int col, int row);
    // Writes the new draw as the running order of the group last loaded, after the question.
    ActionResult cmdOK_Click();
    // Whether the dialog closes now: after either answer to Accept's question, unless the write failed.
    bool Closing() const { return m_bClosing; }

    const RotRecords& RotOriginalDraw() const { return m_original; }
    const RotRecords& RotNewDraw() const { return m_new; }

private:
    void LoadGroupDraw();
    void ShowOriginalDraw();
    void ShowNewDraw();
    void Working(const QString& text, bool visible = true);
    RotationDraw::TeamNumbers TeamOption() const;

    clsEvent& m_oSEvent;
    Grid::SpreadSheet& m_fpSpread1;
    Grid::SpreadSheet& m_fpSpread2;
    Host m_host;
    RotRecords m_original, m_new;
    qint64 m_loadedGroup = -2; // none yet
    bool m_bClosing = false;
};
