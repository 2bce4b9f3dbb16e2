#pragma once
// The validation dialog without its widgets: one row per checked entry, then one per contestant
// slot, with the failed checks in red.
#include "model/EntryValidation.h"
#include "platform/grid/SpreadTypes.h"

#include <QString>

namespace Grid {
class SpreadSheet;
}

namespace ValidateGrid {
enum Col { Action = 1, Status, Event, EntryId, DrawNo, TeamRating, TeamCap, EntriesCap, IndivCap, Duplicate, Count = Duplicate };
inline constexpr Grid::Bgr kRed = Grid::RGB(255, 0, 0);
inline constexpr Grid::Bgr kGreen = Grid::RGB(0, 255, 0);
inline constexpr Grid::Bgr kWhite = Grid::RGB(255, 255, 255);
} // namespace ValidateGrid

class dlgValidateUpdateLogic {
public:
    dlgValidateUpdateLogic(ValidationResults results, Grid::SpreadSheet& fpSpread1);

    // Lays out the grid and fills it from the results, once.
    void Form_Load();

    struct StatusLine {
        QString text;
        bool visible = false;
    };
    // What the status line says under that caption: on an update, that a failed update is not
    // applied; and why any check could not run.
    StatusLine Form_Activate(const QString& caption) const;

    static inline const QString UpdateNotApplied =
        QStringLiteral("These changes are from an Update request.  These changes will NOT be applied.");

private:
    void AddEntryRow(int row, const EntryCheck& check);
    void AddContestantRow(int row, const ContestantCheck& contestant);

    ValidationResults m_results;
    Grid::SpreadSheet& m_grid;
};
