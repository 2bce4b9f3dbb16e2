#pragma once
// Choosing the existing member that a member added by a load is merged into.
#include <QtGlobal>

namespace Grid {
class SpreadSheet;
}

class dlgMergeMemberLogic {
public:
    qint64 lblNewMemberId = 0;
    qint64 lblMemberId = 0; // the chosen member; 0 until a member row is clicked

    // Every member but the new one, deactivated ones too, by last and first name; column 1 holds the id as its tag.
    void Form_Activate(Grid::SpreadSheet& fpSpread1);
    // A click on a row chooses its member; the header row chooses none.
    void fpSpread1_Click(int row, const Grid::SpreadSheet& fpSpread1);
};
