#pragma once
// "CarryOvers": the events an entry was carried into, for the draw and run screens. Read-only.
#include "sheets/dlgCarryOverListLogic.h"

#include <QDialog>

class QPushButton;
namespace Grid {
class Spread;
}

class dlgCarryOverList : public QDialog {
    Q_OBJECT
public:
    explicit dlgCarryOverList(const std::vector<CarryOverListItem>& items, QWidget* parent = nullptr);

    // Shows the items modally.
    static void Run(QWidget* parent, const std::vector<CarryOverListItem>& items);
    // Shows the copies of the show's entry (eventId, eventDrawId).
    static void Run(QWidget* parent, qint64 raceId, int eventId, int eventDrawId);

private:
    Grid::Spread* fpSpread1 = nullptr;
    QPushButton* cmdOK = nullptr;
};
