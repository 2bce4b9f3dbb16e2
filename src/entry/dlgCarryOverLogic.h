#pragma once
// The carry-over source choice without its widgets: the entries of the show that the panel's
// contestants could be carried over from, and the one the user picks.
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace Grid {
class SpreadSheet;
}

// What the entry panel hands the dialog.
struct CarryOverRequest {
    qint64 raceId = 0;
    int noOfContestants = 0;          // the loaded event's contestants per entry
    QString stockName;                // candidates' contestants must carry exactly this stock
    std::vector<qint64> memberIds;    // members of entry lines 1 to noOfContestants
};

// The source the panel keeps for its next add or update; ids 0 for "No Carry Over".
struct CarryOverChoice {
    int eventId = 0;
    int eventDrawId = 0;
    QString eventName;
    QString name;
    QString stock;
    QString entryNumber;              // the source entry's DisplayOrder
    bool operator==(const CarryOverChoice&) const = default;
};

class dlgCarryOverLogic {
public:
    enum Col { ColEvent = 1, ColContestant, ColStock, ColEntry };
    static inline const QString kNoCarryOver = QStringLiteral("No Carry Over");

    dlgCarryOverLogic(CarryOverRequest request, Grid::SpreadSheet& fpSpread1);

    // Builds the candidate list and chooses its "No Carry Over" row.
    void Form_Activate();
    // A row that starts an entry becomes the choice; a follow-on row changes nothing.
    void fpSpread1_Click(int col, int row);
    // The band's boxes: what OK hands back.
    const CarryOverChoice& Choice() const { return m_choice; }

private:
    CarryOverRequest m_request;
    Grid::SpreadSheet& m_grid;
    CarryOverChoice m_choice;
};
