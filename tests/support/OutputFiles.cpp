/*
 * Reads back .xlsx and PDF files by running unzip, pdftotext and pdfinfo and parsing what they
 * print. ReadXlsx loads the shared strings and the style formats first, then walks the worksheet
 * and resolves each cell's indexes against those two lists. A tool that prints nothing leads to an
 * empty result, or -1 for a page count, and not to an error.
 */
#include "support/OutputFiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace OutputFiles {

namespace {

// Waits at most 30 seconds. Only standard output is returned, so a program that cannot be started
// gives an empty array.
QByteArray Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// With -p unzip writes the member to standard output, and nothing is unpacked to disk.
QByteArray Unzipped(const QString& file, const QString& member)
{
    return Run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
}

bool Is(const QXmlStreamReader& xml, const char* name) { return xml.name() == QLatin1String(name); }

// The shared strings, each the whole text of its item (rich runs joined).
QStringList SharedStrings(const QString& file)
{
    QStringList shared;
    QXmlStreamReader xml(Unzipped(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // Each item opens its own entry, even one without text, because cells refer to items by
        // position. The runs "Draw " and "Sheet" of one item join to "Draw Sheet".
        if (Is(xml, "si")) shared << QString();
        else if (Is(xml, "t") && !shared.isEmpty()) shared.last() += xml.readElementText();
    }
    return shared;
}

// The number format code of each cell style, by style index.
QStringList StyleFormats(const QString& file)
{
    // Built-in formats have no numFmt element in the file, so those named here are filled in
    // beforehand; numFmt elements add the rest. An id found in neither, say 14, reads "builtin
    // 14".
    QHash<int, QString> codes = {{0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {49, "@"}};
    QStringList styles;
    // xf elements also stand in cellStyleXfs, but a cell's style index counts only those in
    // cellXfs.
    bool inCellXfs = false;
    QXmlStreamReader xml(Unzipped(file, QStringLiteral("xl/styles.xml")));
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && Is(xml, "cellXfs")) inCellXfs = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (Is(xml, "numFmt")) codes.insert(a.value("numFmtId").toInt(), a.value("formatCode").toString());
        else if (Is(xml, "cellXfs")) inCellXfs = true;
        else if (Is(xml, "xf") && inCellXfs) {
            const int id = a.value("numFmtId").toInt();
            styles << codes.value(id, QStringLiteral("builtin %1").arg(id));
        }
    }
    return styles;
}

// "str" is the text result of a formula. Any other type, and a cell without a type, counts as a
// number.
XlsxCell::Kind KindOf(QStringView type)
{
    if (type == QLatin1String("s") || type == QLatin1String("str") || type == QLatin1String("inlineStr"))
        return XlsxCell::Kind::Text;
    if (type == QLatin1String("b")) return XlsxCell::Kind::Boolean;
    if (type == QLatin1String("e")) return XlsxCell::Kind::Error;
    return XlsxCell::Kind::Number;
}

} // namespace

QStringList XlsxSheetNames(const QString& file)
{
    QStringList names;
    QXmlStreamReader xml(Unzipped(file, QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && Is(xml, "sheet")) names << xml.attributes().value("name").toString();
    return names;
}

const XlsxCell* XlsxSheet::Cell(int row, int col) const
{
    // The pointer leads into the cells hash and holds only as long as the hash is left unchanged.
    const auto it = cells.constFind(Ref(row, col));
    return it == cells.constEnd() ? nullptr : &*it;
}

QString XlsxSheet::At(int row, int col) const
{
    const XlsxCell* c = Cell(row, col);
    return c ? c->value : QString();
}

bool XlsxSheet::IsNumber(int row, int col) const
{
    const XlsxCell* c = Cell(row, col);
    return c && c->kind == XlsxCell::Kind::Number;
}

QString XlsxSheet::Ref(int row, int col)
{
    QString letters;
    // Letters come from the right, in base 26 without a zero: column 28 gives B (27 % 26 = 1),
    // then n = 27 / 26 = 1 gives A, so "AB".
    for (int n = col; n > 0; n = (n - 1) / 26) letters.prepend(QChar('A' + (n - 1) % 26));
    return letters + QString::number(row);
}

XlsxSheet ReadXlsx(const QString& file, int sheetNumber)
{
    const QStringList shared = SharedStrings(file);
    const QStringList styles = StyleFormats(file);
    XlsxSheet sheet;
    QXmlStreamReader xml(Unzipped(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber)));
    XlsxCell* cell = nullptr;
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (Is(xml, "col")) {
            // One col element may cover several columns: min 2 and max 4 set the width of columns
            // 2, 3 and 4.
            for (int col = a.value("min").toInt(); col <= a.value("max").toInt(); ++col)
                sheet.widths.insert(col, a.value("width").toDouble());
        } else if (Is(xml, "c")) {
            type = a.value("t").toString();
            // The entry is made here even when the cell has no value. The pointer is taken anew
            // for each cell, so a hash that grows on insertion leaves no old one in use.
            cell = &sheet.cells[a.value("r").toString()];
            cell->kind = KindOf(type);
            // A cell without a style attribute reads as index 0, the first style.
            cell->format = styles.value(a.value("s").toInt(), QStringLiteral("General"));
        } else if (cell && Is(xml, "f")) {
            cell->formula = true;
        } else if (cell && Is(xml, "v")) {
            const QString v = xml.readElementText();
            // For type "s" the value is an index from 0: 3 means the fourth shared string. An
            // index beyond the list gives an empty text.
            cell->value = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        } else if (cell && Is(xml, "t")) { // an inline string
            cell->value += xml.readElementText();
        }
    }
    return sheet;
}

QString PdfText(const QString& file, int page, bool bbox)
{
    QStringList args;
    // Page 3 becomes "-f 3 -l 3", first and last page alike; with 0 no range is given.
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    if (bbox) args << "-bbox";
    args << file << "-";
    return QString::fromUtf8(Run(QStringLiteral("pdftotext"), args));
}

int PdfPages(const QString& file)
{
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {file}));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfTitle(const QString& file)
{
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {file}));
    // Only blanks and tabs are skipped after the colon: \s would run past the line's end and take
    // the next line as the title of a PDF whose title is empty.
    const auto m = QRegularExpression(QStringLiteral("^Title:[ \\t]*(.*)$"), QRegularExpression::MultilineOption).match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace OutputFiles
