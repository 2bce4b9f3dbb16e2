#pragma once
// The results window's "Average" page without its widgets: the show's base events and their gos,
// the averaged entries of the ticked events with their handicaps, Top n, the average location, the
// loaded entries, their export and "Create Averaged Event".
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/grid/SpreadSheet.h"

#include <QDate>
#include <QString>
#include <functional>

class frmResultsAverageLogic {
public:
    struct Fields {
        Choice cbxRace; // data = show id
        bool chkStock = false;
        bool chkPosition = false;
        bool chkEntry = false;       // "Team #"
        bool chkStatus = false;      // only runs with time status "OK"
        bool chkInEachEvent = false; // only teams with a run in each ticked event
        bool optPercent = false;     // else "Top n"
        QString txtNumber;
        QString txtGoName;
        QDate dtPicker1;
        QString lblLoading3;
        QString lblWorkingGo; // shown while not empty
    };

    struct Sheets {
        Grid::SpreadSheet& fpSpread4; // events
        Grid::SpreadSheet& fpSpread5; // average location
        Grid::SpreadSheet& fpSpread3; // averaged entries
        Grid::SpreadSheet& fpSpread2; // loaded entries
    };

    // Shows the progress captions as they change; unset does nothing.
    using Repaint = std::function<void()>;

    static inline const QString kExportFile = QStringLiteral("AveragedEntries.xlsx");
    static inline const QString kMark = QStringLiteral("Ave here >>>");

    explicit frmResultsAverageLogic(Sheets sheets, Repaint repaint = {});

    Fields fields;

    // Lists the chosen show's events and starts the page afresh.
    void cbxRace_Click() { LoadAverageEvents(); }
    void LoadAverageEvents();
    void fpSpread5_Click(int col, int row);
    void cmdSel_Click();
    void txtNumber_LostFocus();
    void cmdLoad_Click();
    void cmdExport_Click();
    void OKButton_Click();

    int MarkedRow() const { return m_markRow; }

private:
    void Caption(QString& label, const QString& text);
    void SetColumnsFor(int eventId);
    Sheets m_s;
    Repaint m_repaint;
    qint64 m_showId = 0;
    int m_markRow = 0;
};
