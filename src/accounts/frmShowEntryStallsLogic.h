#pragma once
// The "Stalls" panel of the contestant tab without its widgets: the venue's buildings, the map of
// one building's stalls in the picked show, and the stalls the page's contestant holds there.
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/grid/SpreadSheet.h"

#include <functional>
#include <map>

struct StallsFields {
    bool fraStalls = false; // the panel shown
    QString lblBuildingId;  // the building on the map, empty for none
    QString lblStallCount;
};

class frmShowEntryStallsLogic {
public:
    struct Sheets {
        Grid::SpreadSheet& fpBuildings;
        Grid::SpreadSheet& fpStalls;
        Grid::SpreadSheet& fpAssigned;
    };
    // The balance page's contestant: member id (0 for none) and the name its picker shows.
    struct Contestant {
        qint64 memberId = 0;
        QString name;
    };
    enum BuildingCol { ColBuildingName = 1, ColAvailable, ColTotal, ColAmount };
    static constexpr int MapRows = 500;

    // cbxRace: the Entries tab's show picker.
    frmShowEntryStallsLogic(Sheets sheets, const Choice& cbxRace, std::function<Contestant()> contestant);

    StallsFields fields;

    // The buildings; their free stalls are counted as the panel opens.
    void LoadStallBuildings();
    // Opens the panel: the free stalls counted, the contestant's stalls read.
    void cmdStalls_Click();
    void cmdCloseStall_Click() { fields.fraStalls = false; }
    void fpBuildings_Click(int col, int row);
    ActionResult fpStalls_Click(int col, int row);
    // Mode 1 replaces the holder of the stall in that cell, mode 2 gives a free stall.
    ActionResult AssignStall(int row, int col, int mode);
    // The contestant's stalls, read only while the panel is open.
    void LoadMemberStalls();

private:
    struct Cell {
        qint64 stallId = 0, holder = 0;
        QString name;
    };
    qint64 RaceId() const { return m_cbxRace.index < 0 ? 0 : m_cbxRace.Data(); }
    bool ShowBuilding(qint64 buildingId);
    void ShowCell(int row, int col, const Cell& cell, const QString& holderName);
    void Count(const QString& stallsWord);
    bool RecountFree(); // false when the read failed
    ActionResult AskReplace(int row, int col);

    Sheets m_sheets;
    const Choice& m_cbxRace;
    std::function<Contestant()> m_contestant;
    qint64 m_showId = 0, m_buildingId = 0; // what the map shows
    int m_stalls = 0, m_filled = 0;
    std::map<std::pair<int, int>, Cell> m_cells; // by row and column
};
