/*
 * Looks up texts on a laid-out page and turns a Font into the QFont that both measuring and
 * painting use. Its pixel size is set in twips, so the widths and line heights measured from it
 * are twips as well. The lookups return pointers into the page's text list, good only until that
 * list changes.
 */
#include "platform/report/Page.h"

#include <QFontMetricsF>
#include <QHash>
#include <memory>

namespace Report {

std::vector<const Text*> Page::TextsOf(BandKind kind) const
{
    std::vector<const Text*> found;
    for (const Text& t : texts)
        if (t.band >= 0 && bands[static_cast<std::size_t>(t.band)].kind == kind) found.push_back(&t);
    return found;
}

const Text* Page::FindText(const QString& text) const
{
    for (const Text& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

QFont QtFont(const Font& font)
{
    // Both arrays are indexed by Face, so their order must follow the enum.
    static const QString families[] = {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"),
                                       QStringLiteral("Liberation Mono")};
    static const QFont::StyleHint hints[] = {QFont::SansSerif, QFont::Serif, QFont::TypeWriter};
    const auto face = static_cast<std::size_t>(font.face);
    QFont f(families[face]);
    f.setStyleHint(hints[face]);
    f.setFixedPitch(font.face == Face::Fixed);
    // 10 points give 200 pixels, one per twip; the floor of 1 keeps out sizes of zero, which Qt
    // rejects.
    f.setPixelSize(std::max(1, qRound(font.points * TwipsPerPoint)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Unhinted, so a text measures the same in the layout, on paper and on screen.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

namespace {
const QFontMetricsF& Metrics(const Font& font)
{
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = QStringLiteral("%1/%2/%3%4%5").arg(int(font.face)).arg(font.points).arg(font.bold).arg(font.italic).arg(font.underline);
    // The metrics sit behind a pointer so the returned reference stays good when the hash grows
    // and moves its entries.
    auto& metrics = cache[key];
    if (!metrics) metrics = std::make_shared<QFontMetricsF>(QtFont(font));
    return *metrics;
}
} // namespace

double TextWidth(const Font& font, const QString& text) { return Metrics(font).horizontalAdvance(text); }
double LineHeight(const Font& font) { return Metrics(font).lineSpacing(); }

} // namespace Report
