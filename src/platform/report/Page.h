#pragma once
// The placed page: every printed document of the program is a Document of pages of placed items, in
// twips (1440 to the inch) from the top left of the printable area. Documents drawn straight on the
// printer write them through a PageWriter; banded layouts (Report) lay out into them. One painter
// (Paint.h), the viewer (ReportViewer) and the HTML and workbook exports (Export.h) take them, so a
// document is laid out once and tests read what it holds.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace Report {

constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;
inline int Twips(double inches) { return qRound(inches * TwipsPerInch); }

// The layer's three faces: sans (the layouts' normal style), serif and fixed-pitch, each a free face
// with the metrics of the face the layouts were drawn for, so column places hold.
enum class Face { Sans, Serif, Fixed };

struct Font {
    Face face = Face::Sans;
    double points = 10;
    bool bold = false, italic = false, underline = false;
    bool operator==(const Font&) const = default;
};

enum class Align { Left, Center, Right };

// Which band of a banded page an item was laid out in; documents drawn by a writer have none.
enum class BandKind { None, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter };

struct Band {
    BandKind kind = BandKind::None;
    int top = 0, height = 0;
};

struct Text {
    QRect box;
    QString text;
    Font font;
    Align align = Align::Left;
    bool wrap = false;
    bool clip = true; // a writer's text runs on past its measured box
    int band = -1;    // index into Page::bands
    // The value shown when it is a number, with the format it was shown in: the workbook keeps it a number.
    std::optional<double> number;
    QString format;
};

struct Line {
    QPoint from, to;
    int pen = 15; // twips
};

struct Box { // a frame
    QRect rect;
    int pen = 15;
};

struct Fill {
    QRect rect;
    QColor color;
};

struct Picture {
    QRect rect;
    QImage image;
};

struct Page {
    std::vector<Fill> fills; // painted first, then pictures, frames, texts and lines
    std::vector<Picture> pictures;
    std::vector<Box> boxes;
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Band> bands;

    std::vector<const Text*> TextsOf(BandKind kind) const;
    const Text* FindText(const QString& text) const; // the first text item that reads so
};

struct Document {
    QSize paper{12240, 15840}; // letter, portrait
    int left = 360, top = 360, right = 360, bottom = 360; // margins: the printable area's offset
    std::vector<Page> pages;

    bool Landscape() const { return paper.width() > paper.height(); }
    int PrintableWidth() const { return paper.width() - left - right; }
    int PrintableHeight() const { return paper.height() - top - bottom; }
    int Pages() const { return static_cast<int>(pages.size()); }
};

// The font a face and size print in; sizes are in twips, so a painter that draws in twips draws it
// the same on every device.
QFont QtFont(const Font& font);
// Measures in twips.
double TextWidth(const Font& font, const QString& text);
double LineHeight(const Font& font);

} // namespace Report
