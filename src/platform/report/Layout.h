#pragma once
// A banded report layout as data: the page, the sections in order and their controls, found by name,
// all placed in twips, and the field collection the rows fill. Report (Report.h) lays it out into pages.
#include "platform/report/Page.h"

#include <QVariant>
#include <vector>

namespace Report {

struct Control {
    enum class Kind {
        Label,      // shows text
        TextBox,    // shows its field's value (dataField), else text; format "#,##0" or "$#,##0.00"
        Line,       // from (x1, y1) to (x2, y2)
        Picture,
        PageNumber, // text boxes that show the running page number and the page count
        PageCount,
    };
    Kind kind = Kind::Label;
    QString name;
    int left = 0, top = 0, width = 0, height = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, pen = 15;
    QString text;
    QString dataField;
    QString format;
    Font font;
    Align align = Align::Left;
    bool wrap = false;
    bool border = false;
    bool visible = true;
    QColor back; // none while invalid
    QImage picture;

    int Bottom() const { return kind == Kind::Line ? std::max(y1, y2) : top + height; }
};

struct Section {
    BandKind kind = BandKind::Detail;
    QString name;
    int height = 0;
    QColor back; // none while invalid
    QString groupField; // a group header: the field it breaks on
    Font font;          // of the controls added to it: the layout's normal style
    std::vector<Control> controls;

    // Adds a control of that kind, placed; the returned reference holds until the next Add.
    Control& Add(Control::Kind kind, const QString& name, int left, int top, int width, int height);
    Control& AddLabel(const QString& name, const QString& caption, int left, int top, int width, int height);
    Control& AddTextBox(const QString& name, const QString& dataField, int left, int top, int width, int height);
    Control& AddLine(const QString& name, int x1, int y1, int x2, int y2);
    Control* Find(const QString& name);
    // Its height on a line: the stored height, or down to its lowest shown control when that is lower.
    int HeightShown() const;
};

class Layout {
public:
    // Letter paper, portrait, 1440 margins, a 6.5 inch print width, the sans 10 point normal style.
    bool landscape = false;
    int marginLeft = 1440, marginTop = 1440, marginRight = 1440, marginBottom = 1440;
    int printWidth = 9360;
    Font normal;

    std::vector<Section> sections; // in order: page header, group headers, detail, group footers, page footer

    // A section with the font of the normal style for the controls added to it later.
    Section& AddSection(BandKind kind, const QString& name, int height);
    // Inserted at a position of the section list (0 first).
    Section& InsertSection(std::size_t at, BandKind kind, const QString& name, int height);
    Section* FindSection(const QString& name);
    Section* FindSection(BandKind kind); // the first of that kind
    Control* Find(const QString& controlName); // in any section

    // The field collection: names compared without regard to case; a value set to an undeclared name
    // declares it.
    void AddField(const QString& name);
    void SetField(const QString& name, const QVariant& value);
    QVariant Field(const QString& name) const;
    int FieldIndex(const QString& name) const; // -1 when not declared
    const std::vector<QVariant>& FieldValues() const { return m_values; }
    void SetFieldValues(std::vector<QVariant> values) { m_values = std::move(values); }

private:
    std::vector<QString> m_fieldNames; // as declared
    std::vector<QVariant> m_values;
};

// The text a box shows for a value: numbers in its format, others as they read.
QString Formatted(const QVariant& value, const QString& format, std::optional<double>* number = nullptr);

} // namespace Report
