#pragma once
// "Judges Score": one box per judge of the entry, each score stored as its box is left, the total
// shown; OK hands the total back. Widgets only: the boxes copied into the logic and shown again.
#include "run/frmEventJudgeLogic.h"

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmEventJudge : public QDialog {
    Q_OBJECT
public:
    frmEventJudge(qint64 raceId, int eventId, int eventDrawId, int judgeFormat, int discard, int judges, QWidget* parent = nullptr);
    ~frmEventJudge() override;

    // The dialog for that entry, modal, at the run page's header + 1500 and menu + 5000 twips; the
    // total when OK closed it.
    static std::optional<QString> Run(QWidget* page, qint64 raceId, int eventId, int eventDrawId, int judgeFormat, int discard,
                                      int judges);

    QString Total() const;

    std::array<QLineEdit*, frmEventJudgeLogic::kBoxes> txtD{};
    std::array<QLabel*, frmEventJudgeLogic::kBoxes> Label1{};
    QLabel *lblAverage = nullptr, *lblJudgeDiscard = nullptr;
    QLabel *lblRaceId = nullptr, *lblEventId = nullptr, *lblEventDrawId = nullptr, *lblJudgeFormat = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override; // no control box: the dialog closes only by OK

private:
    void ShowFields();
    void LeaveBox(int k);

    frmEventJudgeLogic m_logic;
};
