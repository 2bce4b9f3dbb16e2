/*
 * Turns the word boxes that pdftotext prints into Word values and looks for words printed over
 * each other. Read does the parsing, Overlaps compares the words of each page pair by pair, and
 * Texts picks texts from a list already read.
 */
#include "support/PdfWords.h"

#include "support/OutputFiles.h"

#include <QXmlStreamReader>
#include <algorithm>

namespace PdfWords {

namespace {

constexpr double kTouch = 0.2; // points: boxes that merely touch do not overlap

QString Box(const Word& w)
{
    return QStringLiteral("\"%1\" [x %2-%3, y %4-%5]")
        .arg(w.text)
        .arg(w.xMin, 0, 'f', 1)
        .arg(w.xMax, 0, 'f', 1)
        .arg(w.yMin, 0, 'f', 1)
        .arg(w.yMax, 0, 'f', 1);
}

} // namespace

std::vector<Word> Read(const QString& pdf, int page)
{
    std::vector<Word> words;
    // A glyph that maps to no letter (a ligature of a printer queue's PDF) comes out as a control
    // character, which XML does not allow: the reader would stop there and lose every later word.
    QString text = OutputFiles::PdfText(pdf, page, true);
    // Tab, line feed and carriage return are the control characters XML does allow, so they stay.
    for (QChar& c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t') && c != QLatin1Char('\r')) c = QChar::ReplacementCharacter;
    QXmlStreamReader xml(text);
    // Counts up at each page element. Asked for page 3 alone, it starts at 2 and the first element
    // makes it 3; for all pages it starts at 0.
    int pageNo = page > 0 ? page - 1 : 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) {
            ++pageNo;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            Word w;
            w.xMin = a.value(QLatin1String("xMin")).toDouble();
            w.yMin = a.value(QLatin1String("yMin")).toDouble();
            w.xMax = a.value(QLatin1String("xMax")).toDouble();
            w.yMax = a.value(QLatin1String("yMax")).toDouble();
            w.page = pageNo;
            w.text = xml.readElementText();
            words.push_back(w);
        }
    }
    return words;
}

bool SameLine(const Word& a, const Word& b)
{
    // Negative when the words stand apart. Heights 10-20 and 14-22 share 6, more than half of 8:
    // one line. Heights 10-20 and 16-26 share 4, less than 5: two lines.
    const double shared = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    return shared > 0.5 * std::min(a.yMax - a.yMin, b.yMax - b.yMin);
}

QStringList Overlaps(const QString& pdf)
{
    const std::vector<Word> words = Read(pdf);
    // Without this entry a blank or unreadable PDF would pass as free of overlaps.
    if (words.empty()) return {QStringLiteral("%1 holds no words").arg(pdf)};
    QStringList found;
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const Word& a = words[i];
            const Word& b = words[j];
            if (a.page != b.page || !SameLine(a, b)) continue;
            // Boxes at 80.1-101.3 and 95.0-120.2 share 6.3 points and are reported; a shared 0.1
            // is only a touch.
            if (std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > kTouch)
                found << QStringLiteral("page %1: %2 over %3").arg(a.page).arg(Box(a), Box(b));
        }
    return found;
}

QStringList Texts(const std::vector<Word>& words, int page)
{
    QStringList texts;
    for (const Word& w : words)
        if (page == 0 || w.page == page) texts << w.text;
    return texts;
}

} // namespace PdfWords
