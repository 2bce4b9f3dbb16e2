#pragma once
// What an event's scoring format (ShowEvents.EventFormat) means: which of the named formats it is,
// whether it places by divisions and how many, and which way its results sort. Every screen asks
// here; the few that read the stored text more strictly or more loosely use the named variants.
#include <QString>

namespace EventFormat {

// The named formats the setup page stores ("Time", "Score", "Pen", "Roping").
enum class Name { None, Time, Score, Pen, Roping };

// How an event ranks: TIME and ROPING by lower time, SCORE by higher score, PEN by head penned
// then time, a division format by time behind the fastest run; anything else not at all.
enum class Scoring { None, Score, Time, Pen, Divisions };

// Which way a standing over runs sorts: PEN more head then lower time, SCORE higher first, every
// other format (the division formats and unknown texts too) lower time first.
enum class Order { Pen, Asc, Desc };

// The named format, compared in upper case ("pen" is PEN).
Name NameOf(const QString& format);
// The same names spelt exactly as stored: the average and create-gos pages and the draw export
// compare the stored text so ("PEN" is none there).
Name StoredNameOf(const QString& format);

inline bool IsPen(const QString& format) { return NameOf(format) == Name::Pen; }
inline bool IsScore(const QString& format) { return NameOf(format) == Name::Score; }
inline bool IsRoping(const QString& format) { return NameOf(format) == Name::Roping; }

// A division format ends in an upper-case "D" as stored ("4D"); "4d" is none.
bool IsDivisions(const QString& format);
// The setup page's event load and format picker take a lower-case "d" as well.
bool IsDivisionsAnyCase(const QString& format);
// The number of divisions: the format's leading digit, 0 when it has none.
int DivisionsOf(const QString& format);

Scoring ScoringOf(const QString& format);
Order OrderOf(const QString& format);

} // namespace EventFormat
