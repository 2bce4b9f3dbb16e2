#pragma once
// The facility page's logic: the venue's buildings and, for the selected one, the map on which its
// stalls are laid out cell by cell and named. Every change is written at once.
#include "platform/ActionResult.h"

#include <QString>

namespace Grid {
class SpreadSheet;
}

class frmFacilityLogic {
public:
    enum BuildingColumn { ColName = 1, ColStalls = 2, ColPrice = 3 };
    static constexpr int kRows = 500;   // rows of the buildings grid and of the map
    static constexpr int kMapCols = 500;

    struct Fields {
        bool optAssignStalls = false; // "Create Stall Layout": typed names are not stored
        bool OptStallNumber = false;  // "Assign Stall #'s": clicks neither add nor remove stalls
        QString lblStallCount;
        qint64 lblBuildingId = 0;     // 0: no building selected
        int lblStallCnt = 0;          // the selected building's planned stalls, as they stood when selected
    };

    frmFacilityLogic(Grid::SpreadSheet& buildings, Grid::SpreadSheet& map);

    void Form_Load();
    void LoadBuildings();

    void fpSpread2_Click(int col, int row);
    ActionResult fpSpread2_EditMode(int col, int row, int mode, bool changeMade);
    ActionResult cmdRemove_Click();

    void fpSpread1_Click(int col, int row);
    void fpSpread1_BlockSelected(int col, int row, int col2, int row2);
    void fpSpread1_Change(int col, int row);
    void fpSpread1_EditMode(int col, int row, int mode, bool changeMade);

    // The stall writers. AddStall gives the new stall's id, 0 when it was not stored (the reason shown).
    qint64 AddStall(int row, int col);
    ActionResult RemoveStall(qint64 stallId);
    ActionResult RenameStall(const QString& name, qint64 buildingId, qint64 stallId);

    int PlacedCount() const { return m_placed; }

    Fields fields;

private:
    // A click's action on one map cell; false when a write failed (a drag then stops).
    bool Toggle(int col, int row);
    void SelectBuilding(qint64 id, int planned);
    void ClearMap();
    void ShowStored(int row);
    void ShowCount();

    Grid::SpreadSheet& m_buildings;
    Grid::SpreadSheet& m_map;
    int m_placed = 0;
};
