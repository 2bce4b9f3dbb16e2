/*
 * Turns the payout grid into an OFX bank statement with one check per contestant row that has
 * money. Export writes the header, walks the grid once from top to bottom, then writes the footer
 * with the total gathered on the way. The text grows in one Lines object and reaches the disk only
 * when it is complete. The walk depends on the tags and row order that PayoutGrid writes, since an
 * entry's place stands on its first row only.
 */
#include "results/PayoutsOfx.h"

#include "model/MemberText.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/CodePage1252.h"
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"
#include "results/PayoutGrid.h"

#include <QDir>
#include <QSaveFile>

namespace PayoutsOfx {

namespace {

// These numbers must agree with the column order set in PayoutGrid::Setup; a column moved there
// has to be moved here too.
constexpr int RankCol = 1, TeamCol = 2, IndivCol = 3, EntryCol = 8, MemberCol = 9;
constexpr int kNameLength = 32; // the longest <NAME> OFX 1.0.2 takes

// Date and time with the machine's own offset and zone name: "20240704090000[-4:EDT]".
QString OfxTime(const QDateTime& t)
{
    // The offset is in hours and may have a fraction: -14400 seconds give "-4", 19800 give "5.5".
    QString zone = QString::number(t.offsetFromUtc() / 3600.0);
    QString name;
    // Only letters are kept, so a zone name that itself holds signs, digits or colons cannot upset
    // the bracketed form.
    for (QChar c : t.timeZoneAbbreviation())
        if (c.isLetter()) name += c;
    if (!name.isEmpty()) zone += QLatin1Char(':') + name;
    return t.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('[') + zone + QLatin1Char(']');
}

// Cents as a plain decimal number with the decimals it needs: 5000 -> "50", 3333 -> "33.33".
QString Amount(qint64 cents)
{
    // Two decimals are always printed first, so the trimming of zeros stops at the point and never
    // reaches the whole part: 10000 goes "100.00", "100.", "100", and 10050 gives "100.5".
    QString text = QString::number(cents / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

// SGML short form: a value stands on its tag's line, so a line break, tab or other control character
// in the data becomes a blank; and it may not hold the characters that start markup.
QString Escaped(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    // The ampersand must be replaced first; done after the other, it would turn "&lt;" into
    // "&amp;lt;".
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return text;
}

// Collects the lines as Unicode text and encodes them once at the end, in the code page that the
// header's CHARSET line announces.
class Lines {
public:
    void Add(int indent, const QString& text) { m_text += QString(indent, QLatin1Char(' ')) + text + QStringLiteral("\r\n"); }
    QByteArray Bytes() const { return CodePage1252::Encode(m_text); }

private:
    QString m_text;
};

void Status(Lines& out)
{
    out.Add(12, QStringLiteral("<STATUS>"));
    out.Add(16, QStringLiteral("<CODE>0"));
    out.Add(16, QStringLiteral("<SEVERITY>INFO"));
    out.Add(12, QStringLiteral("</STATUS>"));
}

// Leaves OFX, BANKMSGSRSV1, STMTTRNRS, STMTRS and BANKTRANLIST open. The checks are added inside
// the last of them and Footer closes all five from the inside out, so a tag opened here needs its
// closing line there.
void Header(Lines& out, const QString& when)
{
    for (const char* line : {"OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "SECURITY:NONE", "ENCODING:USASCII", "CHARSET:1252",
                             "COMPRESSION:NONE", "OLDFILEUID:NONE", "NEWFILEUID:NONE", ""})
        out.Add(0, QString::fromLatin1(line));
    out.Add(0, QStringLiteral("<OFX>"));
    out.Add(4, QStringLiteral("<SIGNONMSGSRSV1>"));
    out.Add(8, QStringLiteral("<SONRS>"));
    Status(out);
    out.Add(12, QStringLiteral("<DTSERVER>") + when);
    out.Add(12, QStringLiteral("<LANGUAGE>ENG"));
    out.Add(12, QStringLiteral("<FI>"));
    out.Add(16, QStringLiteral("<ORG>CORVANE"));
    out.Add(16, QStringLiteral("<FID>CORVANE"));
    out.Add(12, QStringLiteral("</FI>"));
    out.Add(8, QStringLiteral("</SONRS>"));
    out.Add(4, QStringLiteral("</SIGNONMSGSRSV1>"));
    out.Add(4, QStringLiteral("<BANKMSGSRSV1>"));
    out.Add(8, QStringLiteral("<STMTTRNRS>"));
    out.Add(12, QStringLiteral("<TRNUID>1"));
    Status(out);
    out.Add(12, QStringLiteral("<STMTRS>"));
    out.Add(16, QStringLiteral("<CURDEF>USD"));
    out.Add(16, QStringLiteral("<BANKACCTFROM>"));
    out.Add(20, QStringLiteral("<BANKID>None"));
    out.Add(20, QStringLiteral("<ACCTID>Acctid"));
    out.Add(20, QStringLiteral("<ACCTTYPE>CHECKING"));
    out.Add(16, QStringLiteral("</BANKACCTFROM>"));
    out.Add(16, QStringLiteral("<BANKTRANLIST>"));
    out.Add(20, QStringLiteral("<DTSTART>") + when);
    out.Add(20, QStringLiteral("<DTEND>") + when);
}

void Footer(Lines& out, const QString& when, qint64 totalCents)
{
    out.Add(16, QStringLiteral("</BANKTRANLIST>"));
    out.Add(16, QStringLiteral("<LEDGERBAL>"));
    out.Add(20, QStringLiteral("<BALAMT>") + Amount(totalCents));
    out.Add(20, QStringLiteral("<DTASOF>") + when);
    out.Add(16, QStringLiteral("</LEDGERBAL>"));
    out.Add(11, QStringLiteral("</STMTRS>"));
    out.Add(8, QStringLiteral("</STMTTRNRS>"));
    out.Add(4, QStringLiteral("</BANKMSGSRSV1>"));
    out.Add(0, QStringLiteral("</OFX>"));
}

// An unknown member gives an empty text, not a failure, so the check is still written.
QString Ssn(qint64 memberId)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select SSN from Members where MemberId = ?"), {memberId});
    return rs.RecordCount() > 0 ? Values::Text(rs.Value(0)) : QString();
}

} // namespace

QString Placed(const QString& place)
{
    bool ok = false;
    const int n = place.trimmed().toInt(&ok);
    if (!ok || n <= 0) return QStringLiteral("th");
    const int last = n % 10, tens = n % 100;
    // The teens are tested before the last digit: 112 leaves 12 and gives "112th", although its
    // last digit alone would give "nd".
    const char* suffix = (tens >= 11 && tens <= 19) ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return QString::number(n) + QString::fromLatin1(suffix);
}

ActionResult Export(const Grid::SpreadSheet& fpPp, const Source& source, const QString& folder, const QDateTime& t)
{
    const QString when = OfxTime(t);
    const QString stamp = t.toString(QStringLiteral("yyyyMMddHHmmss"));
    Lines out;
    Header(out, when);
    qint64 totalCents = 0;
    int checks = 0;
    // Lives outside the loop because further contestants' rows have no rank; they take the place
    // of the entry's first row above them.
    QString place;
    for (int row = 1; row <= fpPp.MaxRows(); ++row) {
        if (fpPp.TagValue(TeamCol, row) != PayoutGrid::EntryRowTag) continue; // caption rows
        if (fpPp.TagValue(IndivCol, row) == PayoutGrid::EntryRowTag) place = fpPp.Text(RankCol, row); // the entry's first row
        // Amounts become whole cents before they are added, so the total gathers no rounding
        // error.
        const qint64 cents = Values::Cents(fpPp.Number(IndivCol, row));
        totalCents += cents;
        if (cents <= 0) continue;
        ++checks;
        const qint64 member = fpPp.TagValue(MemberCol, row);
        // Joined as time, row, show, event and entry, such as "20240704090000-3-12-5-48". The row
        // keeps contestants of one entry apart, and the time keeps exports of different seconds
        // apart.
        const QString fitId = QStringList{stamp, QString::number(row), QString::number(source.showId), QString::number(source.eventId),
                                          QString::number(fpPp.TagValue(EntryCol, row))}
                                  .join(QLatin1Char('-'));
        out.Add(20, QStringLiteral("<STMTTRN>"));
        out.Add(24, QStringLiteral("<TRNTYPE>CHECK"));
        out.Add(24, QStringLiteral("<DTPOSTED>") + when);
        // A check takes money out of the account, so 12550 cents are written as "-125.5".
        out.Add(24, QStringLiteral("<TRNAMT>") + Amount(-cents));
        out.Add(24, QStringLiteral("<FITID>") + fitId);
        out.Add(24, QStringLiteral("<CHECKNUM>PRINT"));
        // The name is cut before it is escaped; the other way round the cut could fall inside
        // "&amp;" and leave broken markup.
        out.Add(24, QStringLiteral("<NAME>") + Escaped(fpPp.Text(MemberCol, row).left(kNameLength)));
        out.Add(24, QStringLiteral("<MEMO>") + Escaped(QStringLiteral("SSN:") + MemberText::MaskedSsn(Ssn(member)) + QLatin1Char(',')
                                                       + source.showName + QLatin1Char(',') + source.eventName + QLatin1Char(',')
                                                       + Placed(place)));
        out.Add(20, QStringLiteral("</STMTTRN>"));
    }
    Footer(out, when, totalCents);

    const QString path = QDir(folder).filePath(kFileName);
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // export leaves an earlier file as it was.
    QSaveFile file(path);
    const QByteArray bytes = out.Bytes();
    // The tests run in this order and stop at the first failure: commit is reached only when every
    // byte was accepted.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return ActionResult::Failed(QStringLiteral("The payout file ") + QDir::toNativeSeparators(path)
                                    + QStringLiteral(" could not be written: ") + file.errorString());
    Ask::MsgBox(QStringLiteral("Export complete for ") + source.eventName + QStringLiteral(".  ") + QString::number(checks)
                    + QStringLiteral(" Checks exported in the file: ") + QDir::toNativeSeparators(path),
                Ask::Buttons::OK, QStringLiteral("Info"));
    return ActionResult::Done();
}

} // namespace PayoutsOfx
