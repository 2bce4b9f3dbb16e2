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
#include <optional>

namespace ShowRecords {
struct Fee;
}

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
    // The date box refused the typed text: a message, and the stored date shown again.
    void dtDate_Refused(const QString& typed);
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

    // Each box of the General, Judging and Sponsor tabs writes its column when it loses the focus
    // (check boxes when clicked), and only when its value differs from the loaded event's.
    ActionResult cbxEvents_LostFocus();
    ActionResult dtEventDate_LostFocus();
    void dtEventDate_Refused(const QString& typed);
    ActionResult mskCap_LostFocus();
    ActionResult mskEventEntriesCnt_LostFocus();
    ActionResult mskIndivCap_LostFocus();
    ActionResult mskNoofContestants_LostFocus();
    ActionResult mskRakeAfter_LostFocus();
    ActionResult mskAmt_LostFocus();
    ActionResult cbxCategory_LostFocus();
    ActionResult cbxAssoc_LostFocus();
    ActionResult cbxCarryOverEvent_LostFocus();
    ActionResult chkEventReceipt_Change();
    ActionResult optEntryDraw_Click();
    ActionResult cbxJudgeFormat_LostFocus();
    ActionResult mskNoOfJudges_LostFocus();
    ActionResult txtDiscard_LostFocus();
    ActionResult txtEventSponsor_LostFocus();
    // Formats, stock and positions.
    ActionResult cbxStdFormat_LostFocus();
    void cbxFormat_Click();
    ActionResult cbxFormat_LostFocus();
    ActionResult cbxStock_LostFocus();
    ActionResult cmdAddDesc_Click();
    ActionResult cmdRemoveDesc_Click();
    ActionResult fpPositions_EditMode(int col, int row, int mode, bool changeMade);
    // The Divisions dialog stored n divisions for the loaded event.
    void DivisionsStored(int n);

    // Payout grid columns.
    enum PayoutCol { ColPlace = 1, ColPoints = 2, ColEarnings = 3 };
    // The next place of the division shown, or the last one removed.
    ActionResult cmdAddRow_Click();
    ActionResult cmdDelRow_Click();
    ActionResult fpSpread3_EditMode(int col, int row, int mode, bool changeMade);
    // The next division (down) and the previous one (up), within 1 and lblMaxDiv. A table that
    // cannot be read says so and shows no place.
    ActionResult UpDown1_DownClick();
    ActionResult UpDown1_UpClick();

    // Rotation and perf grid columns; the name cell carries the id as its tag.
    enum ContainerCol { ColContainerName = 1, ColMaxEntries = 2 };
    ActionResult cmdAddSection_Click();
    ActionResult cmdRemoveSection_Click();
    ActionResult cmdSectionUp_Click();
    ActionResult cmdSectionDn_Click();
    ActionResult fpSections_EditMode(int col, int row, int mode, bool changeMade);
    ActionResult cmdAddPerf_Click();
    ActionResult cmdRemovePerf_Click();
    ActionResult cmdPerfUp_Click();
    ActionResult cmdPerfDn_Click();
    ActionResult fpPerfs_EditMode(int col, int row, int mode, bool changeMade);

    // Handicap grid columns; the handicap cell carries the band's HandicapId as its tag.
    enum HandicapCol { ColBegRating = 1, ColEndRating = 2, ColHandicap = 3 };
    // Fills the handicap grid for the loaded event.
    void LoadHandicaps();
    ActionResult chkHandicaps_Click();
    ActionResult cmdAddHandicap_Click();
    ActionResult AddHandicapRow();
    ActionResult cmdRemoveHandicap_Click();
    ActionResult fpSpread2_EditMode(int col, int row, int mode, bool changeMade);

    // "Keep Contestants": its four options are usable only while it is ticked. Writes nothing.
    void chkCopy_Click();
    // Copies the loaded event into a new event of the show, in one transaction, then rebuilds the
    // event list with the copy selected.
    ActionResult cmdCopy_Click();
    // Called after each progress caption of the copy (fields.lblWorkingGo), so the window repaints it.
    std::function<void()> ShowWorkingGo;

    // Fills the Gos tab from the loaded event.
    void LoadGoSources();
    // Go sources: a tick links the row's event as a source of the loaded event, an untick unlinks it.
    enum GoSourceCol { ColGoTick = 1, ColGoName = 2 };
    ActionResult fpGos_ButtonClicked(int col, int row, int state);
    // Next-go rules, each written to the loaded event's row when its control is clicked.
    enum class NextRule { Advance, Ok, Nt, Valid, ValidEach, Handicap, Stock, Position, Team };
    ActionResult NextRule_Click(NextRule rule);
    // "All", "Top n", "Top %": ticking one clears and writes the other two.
    ActionResult chkNextAll_Change();
    ActionResult chkTopN_Change();
    ActionResult chkTopPer_Change();
    // A draw-order option: written only when it is the selected one.
    ActionResult NextDrawOrder_Click(int code);
    ActionResult txtNextNum_LostFocus();
    // New gos and averages of the shown event's first go.
    ActionResult cmdCreateGo_Click();
    ActionResult cmdAverages_Click();

    // State shared by the tabs.
    clsEvent& Event() { return *m_oEvent; }
    qint64 RaceId() const;
    // A show is chosen: its boxes take typing only then.
    bool ShowChosen() const { return RaceId() > 0; }
    int EventIdShown() const;
    // An event of the chosen show is loaded: what every handler that writes checks first.
    bool EventLoaded() const;
    int SelectEventId() const { return m_iSelectEventId; }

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
    ActionResult FillPayouts();
    void FillPositions();
    void FillSectionGrid();
    void FillPerfGrid();
    // One column of the loaded event's ShowEvents row, in its own transaction when none is open.
    bool WriteEventColumn(const char* column, const QVariant& value);
    ActionResult WriteGeneral(const char* column, const QVariant& value, bool changed, bool promptWhenNone = true);
    // A number box: text that is not a number in range shows the loaded value again; a changed
    // number is written, and *written holds it.
    ActionResult WriteNumberBox(QString& box, const char* column, double min, double max, bool whole, double loaded, double* written);
    ActionResult WriteEntryFee(double amount);
    QString m_positionEditFrom; // the position name a cell held when its edit began
    int DivisionShown() const;
    enum class Step { Up = -1, Down = 1 };
    ActionResult MoveSection(Step step);
    ActionResult MovePerf(Step step);
    void SetHandicapRow(int row, int handicapId, double beg, double end, double handicap);
    void ShowStoredBand(int row, int handicapId);
    void WarnOfBands(int handicapId);
    void WorkingGo(const QString& caption);
    ActionResult CopyEvent(qint64 showId, int sourceId, const QString& name);
    enum class TopGroup { All, TopN, TopPer };
    void ShowNextRules();
    bool WriteNextRule(const char* column, const QVariant& value);
    bool WriteTopGroup(TopGroup box);
    ActionResult TopGroup_Change(TopGroup box);
    ActionResult WriteRules(const std::function<bool()>& writes);
    ActionResult CreateGos(bool averages);
    void ShowCarryOverSources();
    void FillCarryOverList();
    QDate StoredEventDate() const;
    static void RefuseDate(const QString& typed);
    // An amount typed into a money cell or box, to the cent; nothing, after saying what it takes, for
    // text that is not one ("nan", "1e308", "12,5").
    static std::optional<double> TypedAmount(const QString& typed);
    ActionResult WriteShowField(int which, const QVariant& value, bool changed);
    // A trimmed text field of the show, also shown in its list entry's column.
    ActionResult WriteShowText(int which, const QString& box, QString& shown, int column);
    ActionResult Move(SetupEventList::Direction direction);
    void ChooseNewShow(qint64 showId, const QString& entryText);
    // Shows the show of list entry `index` with its event `selectEventId` loaded (the first when 0 or absent).
    void ChooseShow(int index, int selectEventId);
    void AppendFeeRow(const ShowRecords::Fee& fee);
    void SetShowEntryColumn(int column, const QString& text);

    Sheets m_sheets;
    Host m_host;
    std::unique_ptr<clsEvent> m_oEvent;
    // The payouts grid holds the division's table as read: the next place follows from it.
    bool m_payoutsRead = false;
    bool m_bLoading = false;
    int m_iSelectEventId = 0;
    std::vector<SetupEventList::Row> m_rows; // the event list as last built
    ShownShow m_shown;                       // the show fields as last loaded or written
    QString m_feeNames;                      // the fee names, each followed by a tab
    qint64 m_lastShow = 0;                   // the stored last show, so choosing it again writes nothing
};
