/*
 * Builds the kinds of cell a sheet can hold and turns cell values between stored, shown and
 * numeric form. Each factory starts from a default CellType, fills in what its kind needs and
 * returns it shared. Stored text stays plain, and FormatValue derives the shown text from it by
 * the cell's kind. ParseNumber does the reading for number kinds and also accepts the signs that
 * FormatValue adds, so a shown amount can be read again. Text that cannot be read as its kind is
 * handed back as it came, not blanked.
 */
#include "platform/grid/SpreadTypes.h"

#include "platform/Values.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace Grid {

namespace {
std::shared_ptr<CellType> Make(CellKind kind)
{
    auto t = std::make_shared<CellType>();
    t->kind = kind;
    return t;
}
// A number kind with its decimals and range.
std::shared_ptr<CellType> Ranged(CellKind kind, int decimals, double min, double max)
{
    auto t = Make(kind);
    t->decimals = decimals;
    t->min = min;
    t->max = max;
    return t;
}
} // namespace

CellTypePtr CellType::Edit(int maxLength)
{
    auto t = Make(CellKind::Edit);
    t->maxLength = maxLength;
    return t;
}
CellTypePtr CellType::StaticText() { return Make(CellKind::StaticText); }
CellTypePtr CellType::WrappedText()
{
    auto t = Make(CellKind::StaticText);
    t->wrap = true;
    return t;
}
CellTypePtr CellType::Integer(double min, double max)
{
    auto t = Make(CellKind::Integer);
    t->min = min;
    t->max = max;
    return t;
}
CellTypePtr CellType::Number(int decimals, double min, double max) { return Ranged(CellKind::Number, decimals, min, max); }
CellTypePtr CellType::Currency(int decimals, double min, double max) { return Ranged(CellKind::Currency, decimals, min, max); }
CellTypePtr CellType::Percent(int decimals, double min, double max) { return Ranged(CellKind::Percent, decimals, min, max); }
CellTypePtr CellType::Date() { return Make(CellKind::Date); }
CellTypePtr CellType::ComboBox(const QString& tabbedList, bool editable, int maxLength)
{
    auto t = Make(CellKind::ComboBox);
    t->items = tabbedList.split(QLatin1Char('\t'));
    // Only one empty item is dropped: "A\tB\t" gives A and B, while "A\t\t" keeps an empty second
    // item. An empty list text ends with no items.
    if (!t->items.isEmpty() && t->items.last().isEmpty()) t->items.removeLast(); // the closing tab
    t->editable = editable;
    t->maxLength = maxLength;
    return t;
}
CellTypePtr CellType::ComboBoxColumns(const QStringList& tabbedItems, int shownColumn, bool editable, int maxLength)
{
    auto t = Make(CellKind::ComboBox);
    t->shownColumn = std::max(0, shownColumn);
    for (const QString& item : tabbedItems) {
        t->columns.push_back(item.split(QLatin1Char('\t')));
        // An item with too few columns adds an empty text here, so items and columns keep the same
        // length and one index serves both.
        t->items.append(t->columns.back().value(t->shownColumn));
    }
    t->editable = editable;
    t->maxLength = maxLength;
    return t;
}
CellTypePtr CellType::CheckBox(const QString& caption)
{
    auto t = Make(CellKind::CheckBox);
    t->caption = caption;
    return t;
}
CellTypePtr CellType::Button(const QString& caption, const QPixmap& picture, int pictureAlign)
{
    auto t = Make(CellKind::Button);
    t->caption = caption;
    t->picture = picture;
    t->pictureAlign = pictureAlign;
    return t;
}
CellTypePtr CellType::Picture(const QPixmap& picture)
{
    auto t = Make(CellKind::Picture);
    t->picture = picture;
    return t;
}

namespace {
// Letters a number's text can hold (an exponent, "inf", "nan", "infinity"): any other letter makes
// the text a text, which a sort of names learns without building and parsing the trimmed copy.
bool HasOtherLetter(const QString& text)
{
    static const QString kNumberLetters = QStringLiteral("eEiInNfFaAtTyY");
    for (const QChar c : text)
        if (c.isLetter() && !kNumberLetters.contains(c)) return true;
    return false;
}
} // namespace

// Reads "($1,234.50)" as -1234.5 and "12%" as 12, not 0.12. Empty or unreadable text gives 0 with
// ok false, so a caller that must tell it from a real zero has to pass ok.
double ParseNumber(const QString& text, bool* ok)
{
    if (HasOtherLetter(text)) {
        if (ok) *ok = false;
        return 0.0;
    }
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2);
    }
    s.remove(QLatin1Char('$')).remove(QLatin1Char(',')).remove(QLatin1Char('%'));
    // Trimmed again because removing a sign can bare a space, as in "$ 5" or "( 5 )".
    s = s.trimmed();
    bool parsed = false;
    double v = s.isEmpty() ? 0.0 : s.toDouble(&parsed);
    if (ok) *ok = parsed;
    if (!parsed) return 0.0;
    return negative ? -v : v;
}

namespace {
QString Grouped(double v, int decimals)
{
    // A fixed locale keeps the comma grouping and decimal point the same whatever the machine's
    // settings; ParseNumber relies on that form.
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us.toString(v, 'f', decimals);
}
} // namespace

QString DateToStore(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("M/d/yyyy"));
    if (!d.isValid()) d = Values::FromIso(t).date();
    // Empty text counts as a good date and is stored as empty; an unreadable one gives ok false
    // and comes back untrimmed.
    if (ok) *ok = t.isEmpty() || d.isValid();
    if (t.isEmpty()) return QString();
    return d.isValid() ? Values::IsoDate(d) : text;
}

QString FormatValue(const CellType& type, const QString& raw)
{
    if (type.kind == CellKind::Date) {
        const QDate d = Values::FromIso(raw).date();
        return d.isValid() ? Values::ShortDate(d) : raw;
    }
    if (!type.IsNumeric() || raw.isEmpty()) return raw;
    bool ok = false;
    const double v = ParseNumber(raw, &ok);
    if (!ok) return raw;
    switch (type.kind) {
    case CellKind::Integer: return QString::number(Values::RoundHalfEven(v));
    case CellKind::Number: return QString::number(v, 'f', type.decimals);
    // The value is already in percent and is not scaled: 12.5 with one decimal shows "12.5%".
    case CellKind::Percent: return QString::number(v, 'f', type.decimals) + QLatin1Char('%');
    case CellKind::Currency:
        if (type.decimals == 2) return Values::Money(v);
        // The sign is dropped before formatting because the parentheses carry it: -1234.5 with one
        // decimal shows "($1,234.5)".
        return v < 0 ? QStringLiteral("($%1)").arg(Grouped(-v, type.decimals))
                     : QStringLiteral("$%1").arg(Grouped(v, type.decimals));
    default: return raw;
    }
}

} // namespace Grid
