/*
 * Turns the text of a service reply into flat records in a single parse. A call's result passes
 * its failure on or hands its text to the text overload, which checks the limits, parses, and then
 * fills two lists from the same tree: the root's direct children, and every deeper element that
 * itself has element children. *error is written only when the returned optional is empty.
 */
#include "association/ReplyRecords.h"

#include "platform/XmlLimits.h"

#include <QDomDocument>

namespace {

ReplyRecord RecordOf(const QDomElement& element)
{
    ReplyRecord r{element.tagName(), {}, {}};
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement()) {
            r.names << n.toElement().tagName();
            // text() joins the text of all descendants, so a nested child becomes one value; names
            // and values stay in step because both grow here.
            r.values << n.toElement().text();
        }
    return r;
}

bool HasElementChild(const QDomElement& e) { return !e.firstChildElement().isNull(); }

// Every element below root with element children, in document order. The walk keeps its own stack:
// its depth is the reply's, not the program's.
void Collect(const QDomElement& root, std::vector<ReplyRecord>& out)
{
    std::vector<QDomElement> pending;
    const auto pushChildren = [&pending](const QDomElement& parent) {
        // Pushed last to first, so the first child is popped first: for children A and B, A and
        // everything below it come out before B.
        for (QDomElement e = parent.lastChildElement(); !e.isNull(); e = e.previousSiblingElement())
            pending.push_back(e);
    };
    pushChildren(root);
    while (!pending.empty()) {
        const QDomElement e = pending.back();
        pending.pop_back();
        if (!HasElementChild(e))
            continue;
        out.push_back(RecordOf(e));
        pushChildren(e);
    }
}

} // namespace

QString ReplyRecord::Named(const QString& field) const
{
    // When a field name occurs twice, the first one wins.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(field, Qt::CaseInsensitive) == 0)
            return values[i];
    return {};
}

std::vector<ReplyRecord> ReplyRecords::Named(const QString& name) const
{
    std::vector<ReplyRecord> out;
    // Unlike field names, record names must match in case.
    for (const ReplyRecord& r : all)
        if (r.name == name)
            out.push_back(r);
    return out;
}

std::optional<ReplyRecords> ReadReply(const QString& reply, QString* error)
{
    // Checked before setContent, so the parser never works on a refused text.
    const QString refused = XmlLimits::Refusal(reply);
    if (!refused.isEmpty()) {
        *error = QStringLiteral("The association's service sent a reply that cannot be read: %1.").arg(refused);
        return std::nullopt;
    }
    QDomDocument doc;
    QString why;
    int line = 0, column = 0;
    if (!doc.setContent(reply, &why, &line, &column)) {
        *error = QStringLiteral("The association's service sent a reply that is not XML (%1, line %2).").arg(why).arg(line);
        return std::nullopt;
    }
    ReplyRecords out;
    const QDomElement root = doc.documentElement();
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement())
            out.records.push_back(RecordOf(n.toElement()));
    Collect(root, out.all);
    return out;
}

std::optional<ReplyRecords> ReadReply(const SoapClient::Result& reply, QString* error)
{
    if (!reply.Ok) {
        *error = reply.Error;
        return std::nullopt;
    }
    return ReadReply(reply.Text, error);
}
