#pragma once
// Small lookups that screens all over the system call. None keeps state; each reads or writes
// the show database through ExecSql and gives its "no row" result when a query fails.
#include "platform/ActionResult.h"

#include <QString>

#include <algorithm>

namespace Module1 {

// The name of a contestant's horse or stock; empty text for stock id 0.
QString GetStockName(const QString& stockReq, int stockId, qint64 memberId, int stockTypeId);
// Writes the member's names into the two arguments; without a row they keep what they held.
void GetMemberName(QString& lastName, QString& firstName, qint64 memberId);
// "None" for team id 0, empty text for an unknown team.
QString GetTeamName(int teamId);
// The member's rating for an association and position; "NONE", "" and "UNASSIGNED" mean
// the rating without a position.
double GetMemberRating(qint64 memberId, int assocId, const QString& ratingDesc);

// The show preselected on every show picker.
void SetLastShow(qint64 showId);
qint64 GetLastShow();

bool IsEventLocked(qint64 showId, int eventId);

// Four-character Soundex code of a name; the first character is kept as it is, upper-cased.
QString Soundex(const QString& name);
QString SoundexCode(const QString& character); // a digit, or empty text

// The id for a new member: one above the largest, removed members counted; read inside the write
// transaction that inserts the member. 0 when it cannot be read.
qint64 NextMemberId();
// A new member row's creation stamp: the short date, a blank, the time.
QString CreatedText();

// Stores a horse of a member: renames horse horseId, or adds a new horse and writes its id
// back into horseId. Member id 0 stores nothing and sets horseId to 0.
void SaveHorse(const QString& horseName, int& horseId, qint64 memberId);
// The id for a new horse of the member: one above the largest it ever had, removed horses counted,
// remembered on the member's row. Call it inside the write transaction that inserts the horse; 0
// when the mark could not be written.
int NextHorseId(qint64 memberId);
// The rule itself, for a caller that holds the member's largest horse id and his mark (the
// LastHorseId of his last row) already: one above the larger.
inline int NextHorseIdAfter(int largestHorseId, int lastHorseId) { return std::max(largestHorseId, lastHorseId) + 1; }
// The new horse's id goes into horseId only once its row is committed; otherwise horseId is 0.
ActionResult AddHorse(const QString& horseName, qint64 memberId, int& horseId);
void UpdateHorse(const QString& horseName, qint64 memberId, int horseId);

} // namespace Module1
