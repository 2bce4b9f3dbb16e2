#pragma once
// What a results page is written from: the records, the columns the user chose and the node shown.
// The results window and the run results view each hold one and hand it to the writer.
#include "results/ResultRecords.h"

#include <QStringList>
#include <array>

// One switch per item of the column chooser; the name column is always written.
struct ColumnFlags {
    bool m_bShowRank = false, m_bShowDraw = false, m_bShowTeamNo = false, m_bShowMembership = false;
    bool m_bShowStock = false, m_bShowCity = false, m_bShowState = false, m_bShowTeam = false;
    bool m_bShowRatings = false, m_bShowEarnings = false, m_bShowPoints = false, m_bShowAllPoints = false;
    bool m_bShowPosition = false, m_bShowTimerTime = false, m_bShowHandicap = false, m_bShowPenalty = false;
    bool m_bShowStatus = false, m_bShowJudgesScores = false, m_bShowPickDraw = false, m_bShowOn = false;
    bool m_bShowRotPoints = false, m_bShowRotEarnings = false, m_bShowPerfPoints = false;
    bool m_bShowPerfEarnings = false;

    // Each item that equals a chooser text exactly (case and blanks included) sets its switch.
    static ColumnFlags FromSelected(const QStringList& selected);
};

struct ResultsState {
    std::vector<ResultEntry> m_Results;
    ColumnFlags flags;

    int m_iDivisions = 0;
    std::array<double, 13> m_Splits{}; // slot k: the split of division k; slot 0 is 0
    bool m_bNeedFastest = false;

    QString ShowName;
    QString CustomTitle;
    QString NodeKey;  // "E*-1*-4*-0", "G*-1*-9*-Barrels" ...
    QString NodeText;
    QString m_sNodeKind; // "E", "G", "R", "P"
    int NoOfJudges = 0;
    bool EventAverage = false;
    bool EventHandicaps = false;

    bool AveragedHandicaps() const { return EventAverage && EventHandicaps; }
};
