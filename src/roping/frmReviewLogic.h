#pragma once
// "Draw Pot & Round Robin" without its widgets: the working entries of the event handed over, the
// group loaded, the generators, the fill-in of singles and Accept.
#include "roping/DrawPotAccept.h"
#include "roping/DrawPotRules.h"
#include "sheets/DrawPotHandOff.h"

#include <functional>

namespace Grid {
class SpreadSheet;
}

// The dialog's boxes, named after its controls.
struct ReviewFields {
    int lstSection = 0; // the group chosen: an index into the hand-off's list
    DrawPot::Arrangement option = DrawPot::Arrangement::Original; // OptRestore, optByPosition, optByEntry, OptRR
    bool chkWaiveFee = false;
    bool chkNewEvent = false;
    QString txtEventName;
    QString lblSectionName = QStringLiteral("All");
    QString lblGenerated;
    QString lblWorking;
    bool lblWorkingVisible = false;
};

class frmReviewLogic {
public:
    using HandOff = DrawPotHandOff;
    struct Host {
        std::function<void()> PaintWorking; // paints lblWorking at once
    };

    frmReviewLogic(HandOff& handOff, Grid::SpreadSheet& grid, Host host = {});

    ReviewFields fields;

    void Form_Activate();
    void cmdLoad_Click();
    void cmdGenerate_Click();
    void cmdFillSingles_Click();
    // True when the dialog closes.
    bool cmdAccept_Click();
    void cmdCancel_Click() { m_iStatus = 0; }
    int Status() const { return m_iStatus; }

    const DrawPot::WorkEntries& WorkEntries() const { return m_WorkEntries; }
    bool FillInPending() const { return m_bFillInPending; }
    bool Generated() const { return m_bGenerated; }

private:
    void LoadGroup(qint64 data);
    void ShowWorkGrid();
    DrawPot::Pairing Pairing() const;
    DrawPot::PotPositions Positions() const;
    void KeepTaken(const DrawPot::PotPositions& positions);
    void Working(const QString& caption);

    HandOff& m_handOff;
    Grid::SpreadSheet& m_grid;
    Host m_host;
    DrawPot::WorkEntries m_WorkEntries;
    bool m_bFillInPending = false;
    bool m_bGenerated = false;
    DrawPot::Arrangement m_mode = DrawPot::Arrangement::Original;
    bool m_bAllLoaded = true;
    int m_iStatus = 0;
    qint64 m_lastPaint = 0;
};
