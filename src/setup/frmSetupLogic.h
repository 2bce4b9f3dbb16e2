#pragma once
// The setup page without its widgets: the chosen show and its fees, the show's event list and the
// event loaded into the tabs. The page copies its boxes into `fields` before an action and shows
// them again after it; the grids are the page's own sheets, filled and read here.
#include "model/clsEvent.h"
#include "platform/ActionResult.h"
#include "platform/grid/SpreadSheet.h"
#include "setup/SetupEventList.h"
#include "setup/SetupFields.h"

#include <functional>
#include <memory>

class frmSetupLogic {
public:
    // The page's grids.
    struct Sheets {
        Grid::SpreadSheet& fpSpread1;   // event list
        Grid::SpreadSheet& fpFees;      // show fees
        Grid::SpreadSheet& fpSpread3;   // payouts and points
        Grid::SpreadSheet& fpPositions;
        Grid::SpreadSheet& fpSections;  // rotations
        Grid::SpreadSheet& fpPerfs;
        Grid::SpreadSheet& fpSpread2;   // handicap bands
        Grid::SpreadSheet& fpGos;       // go sources
    };
    // What the logic needs of the window.
    struct Host {
        std::function<void()> FocusShowList;
        std::function<void(int row)> ShowEventRow; // select and scroll to an event list row
    };

    // Event list columns; the fourth is hidden.
    enum EventCol { ColName = 1, ColDate = 2, ColEntries = 3, ColFirstGo = 4 };
    enum FeeCol { ColFeeName = 1, ColFeeAmount = 2 };

    frmSetupLogic(Sheets sheets, Host host = {});

    SetupFields fields;

    // Opening the page: the lists, the shows, the last show chosen with its first event.
    void Form_Load();
    // Choosing the show of list entry `index` (the page also calls it to rebuild the event list).
    void cbxRace_Click(int index);
    void NoEventSelected();

    // Shows.
    ActionResult cmdCreate_Click();
    ActionResult cmdDuplicate_Click();
    ActionResult cmdDeleteShow_Click();
    ActionResult txtName_LostFocus();
    ActionResult txtLocation_LostFocus();
    ActionResult dtDate_LostFocus();
    ActionResult txtStartBackNo_LostFocus();

    // Show fees.
    void LoadShowFees();
    ActionResult fpFees_EditMode(int col, int row, int mode, bool changeMade);
    ActionResult cmdAddFee_Click();
    ActionResult cmdRemoveFee_Click();

    // The event list and the loaded event.
    void fpSpread1_Click(int col, int row);
    void ClearEventFields();
    void SelectFormat(const QString& format);
    ActionResult cmdAdd_Click();
    ActionResult cmdRemove_Click();
    ActionResult cmdUp_Click();
    ActionResult cmdDn_Click();

    // --- General tab, formats, positions, divisions (begin) ---
    // --- General tab, formats, positions, divisions (end) ---

    // --- P & P tab (begin) ---
    // --- P & P tab (end) ---

    // --- Rot & Perf tab (begin) ---
    // --- Rot & Perf tab (end) ---

    // --- handicap table (begin) ---
    // Fills the handicap grid for the loaded event.
    void LoadHandicaps();
    // --- handicap table (end) ---

    // --- Duplicate tab (begin) ---
    // --- Duplicate tab (end) ---

    // --- Gos tab (begin) ---
    // Fills the Gos tab from the loaded event.
    void LoadGoSources();
    // --- Gos tab (end) ---

    // State shared by the tabs.
    clsEvent& Event() { return *m_oEvent; }
    qint64 RaceId() const;
    int EventIdShown() const;
    // An event of the chosen show is loaded: what every handler that writes checks first.
    bool EventLoaded() const;
    bool Loading() const { return m_bLoading; }
    int SelectEventId() const { return m_iSelectEventId; }
    const std::vector<SetupEventList::Row>& EventRows() const { return m_rows; }

    // Fixed lists of the tabs.
    static const QStringList& Formats();      // custom formats
    static const QStringList& StockReqs();
    static const QStringList& StdFormats();
    static const QStringList& JudgeFormats();

private:
    struct ShownShow {
        QString name, location, startBackNo;
        QDate date;
    };
    void FillLists();
    void ShowShowFields(qint64 showId);
    void ForgetEvent();
    void BuildEventList(qint64 showId);
    void LoadEvent(int eventId);
    void FillPayouts();
    void FillPositions();
    void FillSectionGrid();
    void FillPerfGrid();
    // --- private: General tab (begin) ---
    // --- private: General tab (end) ---
    // --- private: P & P tab (begin) ---
    // --- private: P & P tab (end) ---
    // --- private: Rot & Perf tab (begin) ---
    // --- private: Rot & Perf tab (end) ---
    // --- private: handicap table (begin) ---
    // --- private: handicap table (end) ---
    // --- private: Duplicate tab (begin) ---
    // --- private: Duplicate tab (end) ---
    // --- private: Gos tab (begin) ---
    // --- private: Gos tab (end) ---
    void ShowCarryOverSources();
    ActionResult WriteShowField(int which, const QVariant& value, bool changed);
    ActionResult Move(SetupEventList::Direction direction);
    void SetShowEntryColumn(int column, const QString& text);

    Sheets m_sheets;
    Host m_host;
    std::unique_ptr<clsEvent> m_oEvent;
    bool m_bLoading = false;
    int m_iSelectEventId = 0;
    std::vector<SetupEventList::Row> m_rows; // the event list as last built
    ShownShow m_shown;                       // the show fields as last loaded or written
    QString m_feeNames;                      // the fee names, each followed by a tab
    qint64 m_lastShow = 0;                   // the stored last show, so choosing it again writes nothing
};
