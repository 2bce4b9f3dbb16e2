#include "platform/Html.h"

#include <array>

namespace Html {

namespace {
constexpr char32_t kReplacement = 0xFFFD; // for a lone surrogate, which names no character

void Append(QString& out, char32_t c, bool escape)
{
    if (escape) {
        switch (c) {
        case U'&': out += QLatin1String("&amp;"); return;
        case U'<': out += QLatin1String("&lt;"); return;
        case U'>': out += QLatin1String("&gt;"); return;
        case U'"': out += QLatin1String("&quot;"); return;
        // A line break in a name would split its fragment over two lines of the page.
        case U'\r': out += QLatin1String("&#13;"); return;
        case U'\n': out += QLatin1String("&#10;"); return;
        default: break;
        }
    }
    if (c < 0x80) out += QChar(static_cast<char16_t>(c));
    else out += QLatin1String("&#") + QString::number(static_cast<uint>(c)) + QLatin1Char(';');
}

// Whether any character of the text is written otherwise than as it stands.
bool Changes(const QString& text, bool escape)
{
    static constexpr auto escaped = [] {
        std::array<bool, 0x80> table{};
        for (const char c : {'&', '<', '>', '"', '\r', '\n'}) table[std::size_t(c)] = true;
        return table;
    }();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (escape && escaped[u])) return true;
    }
    return false;
}

QString Convert(const QString& text, bool escape)
{
    // Most texts and fragments are plain ASCII with nothing to escape: they go back as they are, shared.
    if (!Changes(text, escape)) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        else if (c.isSurrogate())
            code = kReplacement;
        Append(out, code, escape);
    }
    return out;
}
} // namespace

QString Escaped(const QString& text) { return Convert(text, true); }

QString Ascii(const QString& fragment) { return Convert(fragment, false); }

} // namespace Html
