#pragma once
// The earnings a show owes its contestants, one row per contestant, entry and kind ("S" event or
// go money, "R" rotation money; perf money is never paid by cheque), with the latest cheque of each.
// Read in four statements whatever the number of rows.
#include <QString>
#include <optional>
#include <vector>

namespace EarningsDetail {

// The columns of the earnings detail grid. Hidden values ride in the cells' tags: the payee name
// (Last), member id (First), event id (Memo), entry id (Amount), SSN (Print Date) and the event's
// name (Credited).
enum Col { ColLast = 1, ColFirst, ColMemo, ColAmount, ColPrint, ColPrintDate, ColCheckNumber, ColType, ColNotes, ColWorkstation, ColCredited };
constexpr int kNoteLength = 50; // CheckNote

struct Cheque {
    QString printDate;  // the run's print time text; empty: never printed
    qint64 number = 0;
    QString note, workstation;
    bool Logged() const { return !printDate.isEmpty() || number != 0 || !note.isEmpty() || !workstation.isEmpty(); }
};

struct Row {
    qint64 memberId = 0;
    QString lastName, firstName, ssn;
    double amount = 0;
    int eventId = 0;
    qint64 eventDrawId = 0;
    QString type;       // "S" or "R"
    QString memo;       // "Event Rank: 1" or "Event - Rotation"
    QString eventName, rank;
    int sectionId = 0;
    Cheque latest;
    // Event money whose event's earnings are credited to the member's account: a cheque would pay it twice.
    bool credited = false;

    QString Payee() const { return lastName + QStringLiteral(", ") + firstName; }
    // Read from rows equal in every column: listed once.
    bool SameSource(const Row& o) const
    {
        return memberId == o.memberId && eventId == o.eventId && eventDrawId == o.eventDrawId && type == o.type && amount == o.amount
            && lastName == o.lastName && firstName == o.firstName && ssn == o.ssn && eventName == o.eventName && rank == o.rank
            && sectionId == o.sectionId;
    }
};

// By last name, first name and member id; nothing when a read failed.
std::optional<std::vector<Row>> Read(qint64 showId);

} // namespace EarningsDetail
