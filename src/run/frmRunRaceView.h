#pragma once
// The announcer's window beside the run page: who runs, on what, and their bios, in large type.
// It shows while F10 is held on the run page.
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;

class frmRunRaceView : public QWidget {
    Q_OBJECT
public:
    explicit frmRunRaceView(QWidget* parent = nullptr);

    QLabel* lblDrawNumber = nullptr;
    QListWidget* lstName = nullptr;
    QListWidget* lstStock = nullptr;
    QLabel* lblBio = nullptr;
    // F10 let go on the window: it hides and this runs.
    std::function<void()> Released;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};
