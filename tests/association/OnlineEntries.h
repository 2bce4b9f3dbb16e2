#pragma once
// A small online show as the test service hands it out: events, perfs and confirmations, each
// confirmation a data set of named records ("Table" to "Table4").
#include "AssocService.h"

#include <QMap>
#include <QString>

#include <utility>
#include <vector>

namespace OnlineEntries {

using Fields = std::vector<std::pair<QString, QString>>;

inline QString Record(const QString& name, const Fields& fields)
{
    QString xml = QStringLiteral("<%1>").arg(name);
    for (const auto& [field, value] : fields)
        xml += QStringLiteral("<%1>%2</%1>").arg(field, value.toHtmlEscaped());
    return xml + QStringLiteral("</%1>").arg(name);
}

// Records read by position: the field names do not matter.
inline QString Positional(const std::vector<QStringList>& records)
{
    QString xml = QStringLiteral("<NewDataSet>");
    for (const QStringList& r : records) {
        Fields f;
        for (qsizetype i = 0; i < r.size(); ++i)
            f.emplace_back(QStringLiteral("F%1").arg(i + 1), r[i]);
        xml += Record(QStringLiteral("Table"), f);
    }
    return xml + QStringLiteral("</NewDataSet>");
}

struct Show {
    std::vector<QStringList> events; // id, name, amount, contestants, stock code, format
    std::vector<QStringList> perfs;  // id, name
    QMap<QString, QString> entries;  // confirmation key -> its txGetEntry data set, in key order

    // Answers the four download operations.
    void Serve(AssocService& service) const
    {
        service.Reply = [this](const AssocService::Call& call) -> QString {
            if (call.operation == QLatin1String("txGetEvents"))
                return Positional(events);
            if (call.operation == QLatin1String("txGetPerfs"))
                return Positional(perfs);
            if (call.operation == QLatin1String("txGetEntries")) {
                std::vector<QStringList> keys;
                for (const QString& k : entries.keys())
                    keys.push_back({k});
                return Positional(keys);
            }
            return entries.value(call.values.value(2));
        };
    }
};

} // namespace OnlineEntries
