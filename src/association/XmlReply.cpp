/*
 * Turns a reply's text into single values by walking two levels below the root, either by position
 * or by name. Readers that take the reply text parse it again on each call, while XmlField and
 * XmlNodeField work on a record node the caller already holds. A missing record or field gives the
 * same empty text as an empty field.
 */
#include "association/XmlReply.h"

#include "platform/XmlLimits.h"

#include <QDomDocument>

namespace {

// The records' parent; a declaration in front is the first node, so such a reply has no records.
// A reply past the limits reads as one that is not XML.
QDomNode Root(const QString& reply, QDomDocument& doc)
{
    // The limits are tested before parsing, so a refused reply never reaches the parser. The null
    // node has no children: counts give 0 and loops end at once.
    if (!XmlLimits::Refusal(reply).isEmpty() || !doc.setContent(reply))
        return {};
    return doc.firstChild();
}

QString TextOf(const QDomNode& node)
{
    return node.isElement() ? node.toElement().text() : node.nodeValue();
}

QString NamedChildText(const QDomNode& record, const QString& field, bool* found)
{
    const QString wanted = field.toUpper();
    for (QDomNode n = record.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.nodeName().toUpper() == wanted) {
            *found = true;
            return TextOf(n);
        }
    *found = false;
    return {};
}

} // namespace

int XmlRecordCount(const QString& reply)
{
    QDomDocument doc;
    return int(Root(reply, doc).childNodes().count());
}

QString XmlRecordField(const QString& reply, int record, int field)
{
    // Declared here, not in Root, so that the tree outlives the walk over its nodes.
    QDomDocument doc;
    int count = 1;
    for (QDomNode n = Root(reply, doc).firstChild(); !n.isNull(); n = n.nextSibling(), ++count)
        if (count == record)
            return XmlField(n, field);
    return {};
}

QString XmlField(const QDomNode& record, int field)
{
    int count = 1;
    // Reads the field's first child only: a field holding x and then an element with y gives x
    // here, but xy through NamedChildText.
    for (QDomNode n = record.firstChild(); !n.isNull(); n = n.nextSibling(), ++count)
        if (count == field)
            return TextOf(n.firstChild());
    return {};
}

QString XmlTableField(const QString& reply, const QString& table, const QString& field)
{
    QDomDocument doc;
    for (QDomNode n = Root(reply, doc).firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.nodeName() != table)
            continue;
        // Tells an empty field, which ends the search, from a missing one, which moves on to the
        // next record of that table.
        bool found = false;
        const QString text = NamedChildText(n, field, &found);
        if (found)
            return text;
    }
    return {};
}

QString XmlNodeField(const QDomNode& record, const QString& field)
{
    bool found = false;
    return NamedChildText(record, field, &found);
}
