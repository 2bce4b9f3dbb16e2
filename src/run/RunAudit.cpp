#include "run/RunAudit.h"

#include "platform/Values.h"

#include <QFile>

namespace RunAudit {

QString EventLine(const QString& eventTitle, const QDateTime& now)
{
    return eventTitle + QStringLiteral(", '") + Values::ShortDate(now.date()) + QLatin1Char(' ') + Values::LongTime(now.time()) +
           QLatin1Char('\'');
}

bool Append(const QString& file, const QString& line)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    const bool written = out.write(bytes) == bytes.size();
    out.close();
    return written && out.error() == QFileDevice::NoError;
}

} // namespace RunAudit
