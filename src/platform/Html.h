#pragma once
// Text for the program's HTML pages. Pages are plain ASCII: every other character is a numeric
// reference, so accented names look alike in the viewer, in any browser and on paper.
#include <QString>

namespace Html {

// A text that comes from data (a name, town, team, title): the characters that would open a tag
// or an entity become entities, and it reads as it stands between any tags.
QString Escaped(const QString& text);

// A fixed fragment as written: markup stays markup, only characters outside ASCII are referenced.
QString Ascii(const QString& fragment);

} // namespace Html
