#pragma once
// The entry report without its widgets: the column chooser's two lists and the report grid, one row
// per contestant slot of the loaded event, rotation by rotation and then the entries in no rotation.
// It only reads the event and the database.
#include <QString>
#include <QStringList>

class clsEvent;
namespace Grid {
class SpreadSheet;
struct PrintSettings;
} // namespace Grid

struct PrintEntryFields {
    QStringList List1; // "Available Fields"
    QStringList List2; // "Fields and order to Print": the report's columns in order
    int List1Index = -1, List2Index = -1; // the selected item, -1 for none
};

class frmPrintEntryLogic {
public:
    // The event is only read; it must outlive the logic (it is the Show Entry screen's loaded event).
    frmPrintEntryLogic(clsEvent& m_oEv, Grid::SpreadSheet& vaspread1, Grid::PrintSettings& print);

    PrintEntryFields fields;

    // The column chooser: items move between the lists and within the print list, never change.
    void cmdMoveRight_Click();
    void cmdMoveLeft_Click();
    void cmdMoveUp_Click();
    void cmdMoveDn_Click();

    // "Calculate Report": the grid starts empty, gets the headings in row 0 and one row per slot.
    void CalcEntryReport();
    // The headings of the print list's columns in row 0.
    void SetReportHeaders();

    // The row that heads the entries in no rotation, in the first column.
    static inline const QString kUnassigned = QStringLiteral("Unassigned");
    static inline const QString kPrintStem = QStringLiteral("Entry Report");

private:
    clsEvent& m_oEv;
    Grid::SpreadSheet& m_grid;
    Grid::PrintSettings& m_print;
};
