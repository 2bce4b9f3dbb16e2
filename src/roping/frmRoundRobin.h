#pragma once
// "Round Robin": the rotations of a roping event's headers and heelers. Widgets only.
#include <QDialog>

class QPushButton;
namespace Grid {
class Spread;
}

class frmRoundRobin : public QDialog {
    Q_OBJECT
public:
    frmRoundRobin(qint64 showId, int eventId, QWidget* parent = nullptr);
    static void Run(QWidget* parent, qint64 showId, int eventId);

    qint64 ShowId = 0;
    int EventId = 0;

private:
    Grid::Spread* fpSpread1 = nullptr;
    QPushButton* cmdCalc = nullptr;
};
