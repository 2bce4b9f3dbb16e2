#pragma once
// The results window's "Round Robin" page: a show, one of its events and a position, the new
// event's name and "Create". Widgets only.
#include "platform/Choice.h"
#include "results/frmResultsRoundRobinLogic.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class frmResultsRoundRobin : public QWidget {
    Q_OBJECT
public:
    explicit frmResultsRoundRobin(QWidget* parent = nullptr);

    // The window's opening: the show list; a chosen show lists its events as the user's choice would.
    void Open(const Choice& shows);

private:
    void Act(const QString& where, const std::function<void()>& action);
    void TakeFields();
    void ShowFields();

    QComboBox *cbxRRShow = nullptr, *cbxRREvents = nullptr, *cbxPositions = nullptr;
    QLineEdit* txtEventName = nullptr;
    QPushButton* cmdCreate = nullptr;
    frmResultsRoundRobinLogic m_logic;
};
