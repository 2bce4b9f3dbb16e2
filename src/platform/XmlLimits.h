#pragma once
// Limits on XML that comes from outside (the association's service). A document is checked with a
// streaming reader before a DOM is built, so a reply too large or nested too deep is refused with
// its reason instead of exhausting memory or the stack of the DOM's recursive walks.
#include <QByteArray>
#include <QString>

namespace XmlLimits {

constexpr qsizetype MaxSize = 20 * 1024 * 1024; // bytes of a reply, or characters of its text
constexpr int MaxDepth = 64;                    // replies nest a dozen deep; a data set with its schema a few more

// Why the document is not to be parsed ("it is larger than 20 MB", "its elements are nested more
// than 64 deep"); empty when it is within the limits. Text that is not XML is left to the parser,
// which says why.
QString Refusal(const QByteArray& xml);
QString Refusal(const QString& xml);
// The reason given for a document past MaxSize.
QString TooLarge();

} // namespace XmlLimits
