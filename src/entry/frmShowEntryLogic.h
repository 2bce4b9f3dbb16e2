#pragma once
// The Show Entry screen without its widgets: the chosen show, the loaded event `m_oEvent` with its
// sheets, and the entry panel's lines and pickers. The screen copies its boxes into `fields` before
// an action and shows them again after it; the grids are the screen's own sheets, filled and read here.
#include "entry/EntryFields.h"
#include "model/clsEvent.h"
#include "platform/ActionResult.h"
#include "platform/grid/SheetBook.h"
#include "platform/grid/SpreadSheet.h"

#include <functional>
#include <memory>

class frmShowEntryLogic {
public:
    // The screen's grids.
    struct Sheets {
        Grid::SpreadSheet& fpSpread9;  // events list
        Grid::SpreadSheet& fpSpread8;  // entry lines
        Grid::SheetBook& fpSpread10;   // entries grid: "All", then "Rotations", "Perfs", "Alpha" as the event has them
        Grid::SpreadSheet& fpSpread11; // position count pop-up
        Grid::SpreadSheet& fpSpread12; // carry-over pop-up
    };
    // What the logic needs of the window.
    struct Host {
        // --- host (begin) ---
        // --- host (end) ---
    };

    frmShowEntryLogic(Sheets sheets, Host host = {});
    ~frmShowEntryLogic();

    EntryFields fields;

    // The loaded event; an empty event before the first load.
    clsEvent& Event() { return *m_oEvent; }
    const clsEvent& Event() const { return *m_oEvent; }
    qint64 RaceId() const; // the chosen show's id; 0 for none

    // --- screen frame (begin) ---
    // Opening the screen: shows, carry-over strip, teams, the last show chosen, the member pickers.
    void Form_Load();
    // The basic entry panel set for the loaded event.
    void SetupEntryPanel();
    // --- screen frame (end) ---

    // --- show and event selection (begin) ---
    void cbxRace_Click();
    void fpSpread9_Click(int col, int row);
    void LoadEvent(int col, int row);
    // --- show and event selection (end) ---

    // --- All sheet (begin) ---
    // Builds the "All" sheet (sheet 1) from the loaded event's entries.
    void LoadAllSheet();
    // --- All sheet (end) ---

    // --- Rotations sheet (begin) ---
    // Builds the "Rotations" sheet from the loaded event's rotations.
    void LoadRotationSheet();
    // --- Rotations sheet (end) ---

    // --- entry lines and pickers (begin) ---
    // Refills the member pickers from the in-memory member list.
    void LoadMembers();
    // --- entry lines and pickers (end) ---

private:
    Sheets m_sheets;
    Host m_host;
    std::unique_ptr<clsEvent> m_oEvent;
    // Screen state shared by every part of the screen.
    int m_lCurLine = 0;
    bool m_bRoperAdd = false;
    bool m_bHasRotations = false;
    bool m_bHasPerfs = false;
    bool m_bLoadingMembers = false;
    bool m_bSyncingHorse = false;
    bool m_bSkipPickerClick = false;
    int m_iDrawPotStatus = 0;

    // --- private: screen frame (begin) ---
    // --- private: screen frame (end) ---

    // --- private: show and event selection (begin) ---
    // --- private: show and event selection (end) ---

    // --- private: All sheet (begin) ---
    // --- private: All sheet (end) ---

    // --- private: Rotations sheet (begin) ---
    // --- private: Rotations sheet (end) ---

    // --- private: entry lines and pickers (begin) ---
    // --- private: entry lines and pickers (end) ---
};
