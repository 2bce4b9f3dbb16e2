/*
 * Builds the text lines of the run audit and appends them to its file. The two line builders only
 * format; Append adds the line end and does the writing.
 */
#include "run/RunAudit.h"

#include "run/RecordedRun.h"
#include "platform/Values.h"

#include <QFile>

namespace RunAudit {

QString EventLine(const QString& eventTitle, const QDateTime& now)
{
    return eventTitle + QStringLiteral(", '") + Values::GeneralDate(now) + QLatin1Char('\'');
}

QString RunLine(const RecordedRun& run, const QDateTime& now)
{
    const QStringList fields = {QString::number(run.showId), QString::number(run.eventId), QString::number(run.eventDrawId),
                                Values::NumberText(run.timer), QString::number(run.penned), Values::NumberText(run.handicap),
                                Values::NumberText(run.penalty), Values::NumberText(run.final), QString::number(run.status),
                                QLatin1Char('\'') + run.timeStatus + QLatin1Char('\''),
                                QLatin1Char('\'') + Values::GeneralDate(now) + QLatin1Char('\'')};
    return fields.join(QStringLiteral(", "));
}

bool Append(const QString& file, const QString& line, QString* why)
{
    QFile out(file);
    // Opened for reading too, because the last byte is checked below. Append mode still puts the
    // write at the end, wherever the seek left the position.
    if (!out.open(QIODevice::ReadWrite | QIODevice::Append)) {
        if (why) *why = out.errorString();
        return false;
    }
    QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    if (out.size() > 0) {
        out.seek(out.size() - 1);
        if (out.read(1) != "\n") bytes.prepend("\r\n");
    }
    const bool written = out.write(bytes) == bytes.size();
    out.close();
    // Checked after the close, since buffered bytes may reach the disk only then and fail there.
    if (!written || out.error() != QFileDevice::NoError) {
        if (why) *why = out.errorString();
        return false;
    }
    return true;
}

} // namespace RunAudit
