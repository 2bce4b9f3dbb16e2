/*
 * Checks the size first, as that needs no parsing, then counts open elements token by token.
 */
#include "platform/XmlLimits.h"

#include <QXmlStreamReader>

namespace XmlLimits {

namespace {

// The stream reader keeps no tree: its depth costs nothing, whatever the document's.
QString Nesting(QXmlStreamReader& reader)
{
    int depth = 0;
    // Also ends on a parse error, so malformed text gives an empty reason.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The depth grows only on a start element: the 64th nested level passes, the 65th is
        // refused.
        if (token == QXmlStreamReader::StartElement && ++depth > MaxDepth)
            return QStringLiteral("its elements are nested more than %1 deep").arg(MaxDepth);
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return {};
}

} // namespace

QString TooLarge() { return QStringLiteral("it is larger than %1 MB").arg(MaxSize / (1024 * 1024)); }

QString Refusal(const QByteArray& xml)
{
    if (xml.size() > MaxSize)
        return TooLarge();
    QXmlStreamReader reader(xml);
    return Nesting(reader);
}

QString Refusal(const QString& xml)
{
    if (xml.size() > MaxSize)
        return TooLarge();
    QXmlStreamReader reader(xml);
    return Nesting(reader);
}

} // namespace XmlLimits
