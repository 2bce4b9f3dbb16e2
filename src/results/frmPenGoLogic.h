#pragma once
// The "Create Go's" screen without its widgets: the event list, the go location grid, the ranked
// teams with the Top n mark, the go list in its order, the export and "Create Go".
#include "platform/grid/SpreadSheet.h"
#include "results/PenGoTeams.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class frmPenGoLogic {
public:
    enum class Order { Highest, Lowest, Original, Reverse };

    struct Fields {
        bool chkStatus = false;
        bool chkInEachEvent = false;
        bool chkEntry = false;
        bool optPercent = false; // else "Top n"
        QString txtNumber;
        bool chkOn = false;
        QString txtGoName;
        QDate dtPicker1;
    };

    struct Host {
        std::function<void(const QString&)> Working; // progress caption; empty text hides it
        std::function<void()> GoCreated;              // an open run screen learns of the new go
    };

    frmPenGoLogic(Grid::SpreadSheet& events, Grid::SpreadSheet& results, Grid::SpreadSheet& location, Grid::SpreadSheet& goList,
                  Host host = {});

    // The main window and its strips, and where the screen opens over it: twips from its top left.
    struct Frame {
        int width = 0, height = 0, menuWidth = 0, headerHeight = 0;
    };
    struct Placement {
        int left = 0, top = 0, width = 0, height = 0;
        bool operator==(const Placement&) const = default;
    };
    // Beside the menu and under the header, over the rest of the main window.
    static Placement Placed(const Frame& frame);

    qint64 m_iRaceId1 = 0;
    int m_iEventId1 = 0;
    bool m_iGroupByTeamNo = false;
    std::vector<int> fpList1;
    std::vector<PenGoTeam> m_Teams;  // the result list's teams, in ranked order
    std::vector<PenGoTeam> m_GoList; // the go list's teams, in running order
    bool m_bGoListLoaded = false;
    Order m_Order = Order::Highest;
    Fields fields;

    void LoadEvents();
    void cmdSel_Click();
    void txtNumber_LostFocus();
    void fpSpread1_Click(int row);
    void txtGoName_Change();
    void cmdLoad_Click();
    void SetOrder(Order order); // an order button pressed
    void RefillGoList();
    void cmdExport_Click();
    void OKButton_Click();

    int MarkedRow() const { return m_markRow; }
    int MarkedCol() const { return m_markCol; }

private:
    void FillResults();
    void ApplyOrder();
    Grid::SpreadSheet& m_events;
    Grid::SpreadSheet& m_results;
    Grid::SpreadSheet& m_location;
    Grid::SpreadSheet& m_goList;
    Host m_host;
    int m_markRow = 0, m_markCol = 0;
};
