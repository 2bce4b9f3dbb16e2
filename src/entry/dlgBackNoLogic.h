#pragma once
// "Assign Back #'s" without its widgets: one row per member entered in a show, the member's back
// number, which every contestant row of that member in that show carries.
#include "platform/ActionResult.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace Grid {
class SpreadSheet;
struct PrintSettings;
}

struct BackNoFields {
    QString txtStart, txtInc;
    bool optByName = true, optByBackNo = false;
};

class dlgBackNoLogic {
public:
    enum Col { ColBackNo = 1, ColName };
    static constexpr int kMaxInc = 1000;

    // Progress of a long pass: "Loading Back #'s: <row>", empty text when it ends.
    struct Host {
        std::function<void(const QString&)> Working;
    };

    dlgBackNoLogic(qint64 raceId, Grid::SpreadSheet& fpSpread1, Host host = {});

    BackNoFields fields;

    // Fills the boxes and the list, sorted by name.
    void Form_Activate();
    // A Back # typed into a row: every contestant row of the member in the show takes it. Text that
    // is no whole number from 0 writes nothing and shows the stored number again.
    ActionResult fpSpread1_EditMode(int col, int row, int mode, bool changeMade);
    // Numbers the rows in their shown order from Starting Back #, Increment by apart, after a question.
    ActionResult cmdAutoAssign_Click();
    // Each member takes the back number kept on his member record.
    ActionResult cmdAssignFromMembers_Click();
    void optByName_Click();
    void optByBackNo_Click();

    // How "Print" prints the list.
    static Grid::PrintSettings PrintSettings();
    static inline const QString kPrintStem = QStringLiteral("Back # List");

private:
    // Writes the numbers (by row) in one transaction; the grid and the kept numbers change only
    // when it is committed.
    ActionResult Write(const std::vector<std::pair<int, qint64>>& numbers);
    qint64 MemberOf(int row) const;
    void Sort(int col);
    void Working(int row);

    qint64 m_raceId;
    Grid::SpreadSheet& m_grid;
    Host m_host;
    QHash<qint64, qint64> m_stored; // back number written for each member
    qint64 m_start = 1;             // the boxes' last good values
    int m_inc = 1;
};
