#pragma once
// The results window's "Round Robin" page without its widgets: the show, event and position lists
// and "Create", which makes the position's round-robin event.
#include "platform/Choice.h"

#include <QString>

class frmResultsRoundRobinLogic {
public:
    struct Fields {
        Choice cbxRRShow;    // data = show id
        Choice cbxRREvents;  // data = event id
        Choice cbxPositions; // the event's position texts
        QString txtEventName;
    };
    static inline const QString kTitle = QStringLiteral("Create RR Event");

    Fields fields;

    void cbxRRShow_Click();
    void cbxRREvents_Click();
    void cmdCreate_Click();
};
