#pragma once
// Typed "Last, First" texts that name no member, with the names the quick-add member dialog opens
// with: the same on the Show Entry panel's pickers, its roping halves and the ride-in's.
#include "platform/Ask.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

namespace LastFirst {

struct Case {
    const char *typed, *last, *first;
};

inline constexpr Case kCases[] = {
    {"Smith, Joe", "Smith", "Joe"},
    {"Smith", "Smith", ""},
    {"Smith , Joe ", "Smith ", "Joe"},
    {"Day, Mary, Ann", "Day", "Mary, Ann"},
    {" Day,Mary", " Day", "Mary"},
    {"Day,", "Day", ""},
};

// Scripts the next quick-add member dialog to be cancelled; last and first get what it opened with.
inline void CancelAddMember(QString& last, QString& first)
{
    Ask::PushDialog([&last, &first](QDialog& d) {
        last = d.findChild<QLineEdit*>("txtLastName")->text();
        first = d.findChild<QLineEdit*>("txtFirstName")->text();
        QTest::mouseClick(d.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        return d.result();
    });
}

} // namespace LastFirst
