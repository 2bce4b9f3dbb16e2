#pragma once
// A printed PDF's words with their boxes (pdftotext -bbox), and the check every print test makes of
// them: paper shows each text whole, so no two words of one line overlap.
#include <QString>
#include <QStringList>
#include <vector>

namespace PdfWords {

struct Word {
    QString text; // entities decoded: "&" not "&amp;"
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top left
    int page = 1;
};

// Every word of the PDF (one page, or all with 0), page by page in the file's order.
std::vector<Word> Read(const QString& pdf, int page = 0);

// Two words stand on one line when their heights share more than half the lower one.
bool SameLine(const Word& a, const Word& b);

// Each pair of words of one line whose boxes overlap across, as a readable text ("page 1: \"234.50\"
// [x 80.1-101.3] over \"Earnings\" [x 95.0-120.2]"); empty when there is none. Fails (one entry
// saying so) when the PDF holds no words at all.
QStringList Overlaps(const QString& pdf);

// The texts of the words, in order; with a page, that page's only.
QStringList Texts(const std::vector<Word>& words, int page = 0);

} // namespace PdfWords
