#pragma once
// The in-memory list of active members that every member picker is filled from. Built by the
// splash page; the screens that create, rename or deactivate a member change it in place.
#include "platform/Recordset.h"

#include <memory>
#include <vector>

class CoolPgBar;

namespace Module1 {
// Null until the splash page builds it; released when the main window closes.
extern std::shared_ptr<Recordset> MemberList;
} // namespace Module1

namespace MemberListOps {

// Columns, in this order: LastName, FirstName, MemberId, City, State, Notes.
inline constexpr int NotesLength = 100;
inline constexpr const char* ByName = "LastName ASC, FirstName ASC";

// A new, empty list with the six columns.
std::shared_ptr<Recordset> Create();

// Appends a member (City, State and Notes empty); the new row becomes the current row.
void Append(Recordset& list, const QString& lastName, const QString& firstName, qint64 memberId);

// Takes a member off the list (a deactivated or merged member); the list stands on its first row.
void Drop(Recordset& list, qint64 memberId);

// A member that joins the list.
struct Listed {
    QString lastName, firstName;
    qint64 memberId = 0;
};
// Appends the members and sorts the list by name, standing on its first row; none leaves it as it is.
void AppendSorted(Recordset& list, const std::vector<Listed>& members);

// Searches forward from the current row; when there is none the list stands past its last row.
bool FindMember(Recordset& list, qint64 memberId);

// Gives the member's row new names, found from the first row; the list is not re-sorted and
// stands on its first row again. False when the list holds no row for the member.
bool SetNames(Recordset& list, qint64 memberId, const QString& lastName, const QString& firstName);

// Sorted by last, then first name; with the sort cleared the rows walk in load order,
// the rows appended since last.
void SortByName(Recordset& list);
void ClearSort(Recordset& list);

// Fills the list with the active members, by last and first name, counting them on the bar
// (which may be null). Returns the number of rows loaded.
int Load(Recordset& list, CoolPgBar* bar);

// Takes in the members added, renamed or deactivated (on any workstation) since the list was
// loaded or last brought up to date: one small read when nothing changed, and only the changed
// members are read otherwise. True when the list changed. A list not loaded from the database
// is left as it is.
bool TakeInChanges(Recordset& list);
// The same for the program's list, when there is one.
bool TakeInChanges();

} // namespace MemberListOps
