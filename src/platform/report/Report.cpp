/*
 * Turns a layout and a stream of rows into placed pages. BandedReport::Run calls the hooks,
 * compares each line's group fields with those of the line before to choose the headers and
 * footers due, and hands the sections to a Pager. The Pager keeps the vertical position, opens and
 * closes pages and copies the controls out as page items. Field values are read at the moment a
 * section is placed, so the layout must hold the right line at each call.
 */
#include "platform/report/Report.h"

#include "platform/Recordset.h"
#include "platform/Values.h"

namespace Report {

namespace {

// Lays sections out one after the other onto the pages of a document.
class Pager {
public:
    Pager(Layout& layout, Document& doc, const std::function<void(Layout&, int)>& footerHook)
        : m_layout(layout), m_doc(doc), m_footerHook(footerHook)
    {
        m_header = layout.FindSection(BandKind::PageHeader);
        m_footer = layout.FindSection(BandKind::PageFooter);
    }

    // Puts a section at the running position, first moving to a new page when it does not fit.
    // With the body's bottom at 12600, a section 300 high placed at 12300 ends exactly there and
    // stays; at 12400 it would reach 12700 and moves on.
    void Place(Section& section)
    {
        const int height = section.HeightShown();
        if (!m_open) StartPage();
        // A section taller than a whole page is placed all the same, rather than never.
        else if (m_y + height > BodyBottom() && m_y > m_bodyTop) {
            EndPage();
            StartPage();
        }
        PlaceAt(section, m_y, height);
        m_y += height;
    }

    // Ends the last page (an empty report still gets one page with its header and footer) and puts
    // the page count into its boxes.
    void Finish()
    {
        if (!m_open) StartPage();
        EndPage();
        const int count = m_doc.Pages();
        for (const auto& [page, text, format] : m_countBoxes)
            m_doc.pages[page].texts[text].text = Formatted(count, format, &m_doc.pages[page].texts[text].number);
    }

private:
    int BodyBottom() const { return m_doc.PrintableHeight() - (m_footer ? m_footer->HeightShown() : 0); }

    void StartPage()
    {
        // Pages of one report hold about as many items as the one before.
        const std::size_t texts = m_doc.pages.empty() ? 0 : m_doc.pages.back().texts.size();
        m_doc.pages.emplace_back();
        m_doc.pages.back().texts.reserve(texts);
        m_open = true;
        m_y = 0;
        if (m_header) {
            const int height = m_header->HeightShown();
            PlaceAt(*m_header, 0, height);
            m_y = height;
        }
        // Place compares with this to see whether any body space is used yet; without that check
        // an oversized section would leave a page with no body behind it.
        m_bodyTop = m_y;
    }

    void EndPage()
    {
        if (m_footer) {
            // The hook runs before the height is taken, so a control it shows or hides counts when
            // the footer is set against the bottom edge.
            if (m_footerHook) m_footerHook(m_layout, m_doc.Pages());
            const int height = m_footer->HeightShown();
            PlaceAt(*m_footer, m_doc.PrintableHeight() - height, height);
        }
        m_open = false;
    }

    void PlaceAt(const Section& section, int top, int height)
    {
        Page& page = m_doc.pages.back();
        const int band = static_cast<int>(page.bands.size());
        page.bands.push_back({section.kind, top, height});
        if (section.back.isValid()) page.fills.push_back({QRect(0, top, m_layout.printWidth, height), section.back});
        for (const Control& c : section.controls) {
            if (!c.visible) continue;
            const QRect rect(c.left, top + c.top, c.width, c.height);
            if (c.kind == Control::Kind::Line) {
                page.lines.push_back({QPoint(c.x1, top + c.y1), QPoint(c.x2, top + c.y2), c.pen});
                continue;
            }
            if (c.back.isValid()) page.fills.push_back({rect, c.back});
            if (c.border) page.boxes.push_back({rect, 15});
            if (c.kind == Control::Kind::Picture) {
                if (!c.picture.isNull()) page.pictures.push_back({rect, c.picture});
                continue;
            }
            Text t;
            switch (c.kind) {
            case Control::Kind::TextBox:
                t.text = Formatted(c.dataField.isEmpty() ? QVariant(c.text) : Value(c), c.format, &t.number);
                break;
            case Control::Kind::PageNumber:
                t.text = Formatted(m_doc.Pages(), c.format, &t.number);
                break;
            case Control::Kind::PageCount:
                // The size is the index this text gets when it is pushed below. The blank set next
                // keeps the empty check from dropping the text, which would leave the index
                // pointing elsewhere.
                m_countBoxes.push_back({m_doc.pages.size() - 1, page.texts.size(), c.format});
                t.text = QStringLiteral(" "); // until the count is known
                break;
            default:
                t.text = c.text;
            }
            // An empty text adds no item, though the control's fill and frame are already on the
            // page.
            if (t.text.isEmpty()) continue;
            t.box = rect;
            t.font = c.font;
            t.align = c.align;
            t.wrap = c.wrap;
            t.band = band;
            t.format = c.format;
            page.texts.push_back(std::move(t));
        }
    }

    QVariant Value(const Control& c) const
    {
        const int i = m_layout.FieldIndex(c.dataField);
        return i < 0 ? QVariant() : m_layout.FieldValues()[static_cast<std::size_t>(i)];
    }

    // Where a page count has to go, kept as indexes because the page and text lists may move their
    // items as they grow.
    struct CountBox {
        std::size_t page, text;
        QString format;
    };
    Layout& m_layout;
    Document& m_doc;
    const std::function<void(Layout&, int)>& m_footerHook;
    Section* m_header = nullptr;
    Section* m_footer = nullptr;
    std::vector<CountBox> m_countBoxes;
    bool m_open = false;
    int m_y = 0, m_bodyTop = 0;
};

} // namespace

const Document& BandedReport::Run()
{
    if (m_pages) return *m_pages;
    m_pages = std::make_shared<Document>();
    Document& doc = *m_pages;
    if (build) build(layout);
    if (start) start(layout);

    // Read after build and start, so either hook can still set the orientation and margins.
    doc.paper = layout.landscape ? QSize(15840, 12240) : QSize(12240, 15840);
    doc.left = layout.marginLeft;
    doc.top = layout.marginTop;
    doc.right = layout.marginRight;
    doc.bottom = layout.marginBottom;

    // Groups, outermost first; the footer after the detail closes the innermost group.
    std::vector<Section*> headers, footers;
    Section* detail = nullptr;
    // These lists keep pointers into layout.sections, so the fetch and pageFooter hooks must not
    // add or remove sections.
    for (Section& s : layout.sections) {
        if (s.kind == BandKind::GroupHeader) headers.push_back(&s);
        else if (s.kind == BandKind::GroupFooter) footers.insert(footers.begin(), &s);
        else if (s.kind == BandKind::Detail && !detail) detail = &s;
    }
    const std::size_t groups = headers.size();
    const auto footerOf = [&](std::size_t group) { return group < footers.size() ? footers[group] : nullptr; };
    const auto keys = [&] {
        std::vector<QString> k(groups);
        for (std::size_t i = 0; i < groups; ++i) k[i] = Values::Text(layout.Field(headers[i]->groupField));
        return k;
    };

    Pager pager(layout, doc, pageFooter);
    std::vector<QString> current;
    std::vector<QVariant> lastRow; // the fields of the line before, for the footers that close its groups
    bool first = true;
    while (fetch && fetch(layout)) {
        const std::vector<QString> next = keys();
        // The outermost group that breaks; it and the groups inside it restart. From (East, Oslo)
        // to (East, Rome) it is 1, so only the inner group closes and opens. From (East, Rome) to
        // (West, Rome) it is 0, and both do, although the inner text is the same. On the first
        // line it stays 0, which places all the headers.
        std::size_t changed = 0;
        if (!first) {
            while (changed < groups && next[changed] == current[changed]) ++changed;
            if (changed < groups && !footers.empty()) {
                std::vector<QVariant> thisRow = layout.FieldValues();
                // Fetch has already put the new line into the fields, so the line before is put
                // back while its footers are placed, innermost first. A page break among them
                // reads those older values too.
                layout.SetFieldValues(lastRow);
                for (std::size_t g = groups; g-- > changed;)
                    if (Section* f = footerOf(g)) pager.Place(*f);
                layout.SetFieldValues(std::move(thisRow));
            }
        }
        for (std::size_t g = changed; g < groups; ++g) pager.Place(*headers[g]);
        if (detail) pager.Place(*detail);
        current = next;
        if (!footers.empty()) lastRow = layout.FieldValues();
        first = false;
    }
    // Closes the last line's groups. No fields are put back here, since FetchFrom leaves them
    // untouched when the rows are at their end. A run without lines places no group footer.
    if (!first)
        for (std::size_t g = groups; g-- > 0;)
            if (Section* f = footerOf(g)) pager.Place(*f);
    pager.Finish();
    return doc;
}

bool FetchFrom(Recordset& rows, Layout& layout)
{
    if (rows.Eof()) return false;
    for (int i = 0; i < rows.FieldCount(); ++i) layout.SetField(rows.FieldName(i), rows.Value(i));
    rows.MoveNext();
    return true;
}

} // namespace Report
