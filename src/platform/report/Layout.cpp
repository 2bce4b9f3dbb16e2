/*
 * Builds a report's layout as an ordered list of sections holding controls, and keeps the current
 * record's field values beside it. Fonts are handed down as things are added, from layout to
 * section to control. Names are matched without regard to case throughout, and Formatted turns a
 * value into the text to show.
 */
#include "platform/report/Layout.h"

#include "platform/Values.h"

namespace Report {

// The control takes the section's font as it is now; changing the section's font later leaves this
// control as it was.
Control& Section::Add(Control::Kind kind, const QString& name, int left, int top, int width, int height)
{
    Control c;
    c.kind = kind;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.font = font;
    controls.push_back(std::move(c));
    return controls.back();
}

Control& Section::AddLabel(const QString& name, const QString& caption, int left, int top, int width, int height)
{
    Control& c = Add(Control::Kind::Label, name, left, top, width, height);
    c.text = caption;
    return c;
}

Control& Section::AddTextBox(const QString& name, const QString& dataField, int left, int top, int width, int height)
{
    Control& c = Add(Control::Kind::TextBox, name, left, top, width, height);
    c.dataField = dataField;
    return c;
}

// The box is made upright while the end points stay as given, since a box alone cannot tell which
// way the line slants: (500, 0) to (100, 300) gives left 100, top 0, width 400, height 300.
Control& Section::AddLine(const QString& name, int x1, int y1, int x2, int y2)
{
    Control& c = Add(Control::Kind::Line, name, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    return c;
}

Control* Section::Find(const QString& controlName)
{
    for (Control& c : controls)
        if (c.name.compare(controlName, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Never less than the set height, and hidden controls do not count: with a height of 300, a
// visible control ending at 420 gives 420.
int Section::HeightShown() const
{
    int h = height;
    for (const Control& c : controls)
        if (c.visible) h = std::max(h, c.Bottom());
    return h;
}

Section& Layout::AddSection(BandKind kind, const QString& name, int height) { return InsertSection(sections.size(), kind, name, height); }

// A position past the end appends. A later insert can move the sections, so don't hold the
// returned reference across one.
Section& Layout::InsertSection(std::size_t at, BandKind kind, const QString& name, int height)
{
    Section s;
    s.kind = kind;
    s.name = name;
    s.height = height;
    s.font = normal;
    return *sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(std::min(at, sections.size())), std::move(s));
}

Section* Layout::FindSection(const QString& name)
{
    for (Section& s : sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

Section* Layout::FindSection(BandKind kind)
{
    for (Section& s : sections)
        if (s.kind == kind) return &s;
    return nullptr;
}

// When two sections hold the same name, the earlier section's control is found.
Control* Layout::Find(const QString& controlName)
{
    for (Section& s : sections)
        if (Control* c = s.Find(controlName)) return c;
    return nullptr;
}

int Layout::FieldIndex(const QString& name) const
{
    for (std::size_t i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// Names and values grow together and share an index. Adding a known name again keeps its value.
void Layout::AddField(const QString& name)
{
    if (FieldIndex(name) >= 0) return;
    m_fieldNames.push_back(name);
    m_values.emplace_back();
}

void Layout::SetField(const QString& name, const QVariant& value)
{
    int i = FieldIndex(name);
    if (i < 0) {
        AddField(name);
        i = static_cast<int>(m_values.size()) - 1;
    }
    m_values[static_cast<std::size_t>(i)] = value;
}

// An unknown field and one never set both come back as a null value.
QVariant Layout::Field(const QString& name) const
{
    const int i = FieldIndex(name);
    return i < 0 ? QVariant() : m_values[static_cast<std::size_t>(i)];
}

QString Formatted(const QVariant& value, const QString& format, std::optional<double>* number)
{
    // Cleared first, so a caller's earlier number does not survive a null or a plain text.
    if (number) number->reset();
    if (value.isNull()) return QString();
    double n = 0;
    bool isNumber = false;
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        n = value.toDouble();
        isNumber = true;
        break;
    // Without a format a text stays as it is, so "007" keeps its zeros.
    default:
        // A text that is one number still takes the box's format, as a typed amount does.
        if (!format.isEmpty())
            if (const auto typed = Values::CheckedDouble(value.toString())) {
                n = *typed;
                isNumber = true;
            }
    }
    if (!isNumber) return value.toString();
    if (number) *number = n;
    return Values::Formatted(n, format);
}

} // namespace Report
