#pragma once
// The entry panel that the Show Entry and ride-in screens share: the contestant lines with the
// pickers that float over them, and the entries an add makes of the lines. Each screen derives
// from it and answers what is its own: which lines count, the ratings and fees, what a choice
// also updates, and where added entries are shown.
#include "platform/Choice.h"
#include "platform/grid/SpreadSheet.h"
#include "sheets/EntryLines.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class clsEntry;
class clsEvent;

// The panel's pickers, named after the controls; each screen's fields hold them.
struct EntryPanelFields {
    // The pickers floating over the line grid; cbxName's items are "Name\tCity\tState..." with the member id.
    Choice cbxName, cbxHorse, cbxPosition, cbxTeam;
    // What the two typing pickers show: cbxName the Name column, cbxHorse the item or a new horse.
    QString cbxNameText, cbxHorseText;
};

class EntryPanel {
public:
    virtual ~EntryPanel() = default;
    EntryPanel(const EntryPanel&) = delete;
    EntryPanel& operator=(const EntryPanel&) = delete;

    // Where new entries go: rotation r and perf p of the event, with their ids.
    struct AddTarget {
        int r = 0, p = 0;
        int sectionId = 0, perfId = 0, perfEventId = 0;
    };

    // The line editor: a click on a line's cell opens its picker; a choice writes into the line;
    // Tab (or Enter) leaving a picker moves on, leaving otherwise only closes it.
    const LineEditor& Editor() const { return m_editor; }
    void fpSpread8_Click(int col, int row);
    void cbxName_Click();
    void cbxHorse_Click();
    void cbxPosition_Click();
    void cbxPosition_LostFocus(bool tabDown);
    void cbxTeam_Click();
    void cbxTeam_LostFocus(bool tabDown);
    void LoadHorseList(qint64 memberId);
    void SyncHorse(QString& sHorseName);

protected:
    // Where the screens' rules part: the ride-in chooses a picker's item again when a click syncs
    // it, and a stock name no horse item has leaves its horse picker on none.
    struct Rules {
        bool chooseOnSync = false;
        bool unmatchedHorseClears = false;
    };
    EntryPanel(Grid::SpreadSheet& lines, Rules rules);

    // --- what each screen answers ---
    // The screen's fields that hold the panel's pickers.
    virtual EntryPanelFields& Pickers() = 0;
    // The lines belong to a show (an event) the pickers may write for.
    virtual bool LinesActive() const = 0;
    // How many lines the loaded event's entries have.
    virtual int LineCount() const = 0;
    // A click on that line: remembered as the current one; false when the click goes no further.
    virtual bool TakeClickedLine(int row) = 0;
    virtual int CurrentLine() const = 0;
    // The line a position or team choice writes; false when it writes none.
    virtual bool PickerLine(int& row) const = 0;
    virtual double LineRating(qint64 memberId, const QString& position) const = 0;
    virtual double GetPositionFee(const QString& position) const = 0;
    virtual void ShowTeamRating() = 0;
    // The member's contestant rows in the loaded event.
    virtual int LineEntryCount(qint64 memberId) const = 0;
    // A member was chosen on a line (by a click on the line or in the picker).
    virtual void MemberChosen(const QString& /*name*/, qint64 /*memberId*/) {}

    // --- the lines ---
    // Line 0 is the grid's active row; SetLine stores that row back into line.
    EntryLine Line(int line) const;
    void SetLine(int& line, const EntryLine& l);
    std::vector<EntryLine> Lines(int n) const;
    void OpenStop(LineStop stop, int row);
    void CloseStop(LineStop stop);
    // Tab from a picker on the active row: the next shown stop of the walk.
    void MoveOn(LineStop from);
    // The first line's contestant picker opened, as after an add.
    void BackToFirstLine();
    // Every line's entry count read again, in one read.
    void RefreshLineCounts(qint64 showId, int eventId, int lines);

    // --- adding ---
    // A pick entry of the event's lines: each line a contestant, an open slot for a line without member.
    std::shared_ptr<clsEntry> PickEntry(const clsEvent& ev, qint64 showId, const AddTarget& t) const;
    // A draw entry of one line's contestant, the partners' slots open for the draw pot.
    std::shared_ptr<clsEntry> DrawEntry(const clsEvent& ev, qint64 showId, const EntryLine& l, const AddTarget& t) const;
    // An entry whose creation gave it no display order gets the one after the hint; false when
    // that could not be stored.
    static bool KeepDisplayOrder(clsEntry& entry, int displayOrderHint);
    // Where a screen shows an entry added to the event: entry j of the event's list, of rotation
    // i's, of perf p's.
    struct Shown {
        std::function<void(int j)> all;
        std::function<void(int i, int j)> rotation;
        std::function<void(int p, int j)> perf;
    };
    // A written entry into the event, rotation r and perf p (none when p < 0), and onto the sheets.
    static void AddToEvent(clsEvent& ev, clsEntry& entry, int displayOrderHint, int r, int p, const Shown& shown);

    Grid::SpreadSheet& m_lines;
    LineEditor m_editor;
    int m_iRegisteredIdx = 0;
    bool m_bSyncHorse = false;

private:
    // The pickers set to the line's member, or to its position's (team's) text when they hold a
    // choice; true when one was set.
    bool SyncName(qint64 memberId);
    static bool SyncText(Choice& picker, const QString& text);

    const Rules m_rules;
};
