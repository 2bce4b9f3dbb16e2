/*
 * Builds the member page's widgets and hands back a struct of plain pointers to them. Build makes
 * the outer tabs first, then fills the detail tab from top to bottom and the merge tab after it,
 * and last puts the outer tabs into a scroll area that fills the page. Qt's parent widgets own
 * what is made here, so the struct may be copied, but its pointers are good only while the page
 * lives. The record band's one-line boxes have no field of their own: Build enters them in a table
 * by name, and Text looks them up there.
 */
#include "members/frmContestantControls.h"

#include "platform/DateBox.h"
#include "platform/NamedWidgets.h"
#include "platform/OpeningCombo.h"
#include "platform/grid/Spread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using NamedWidgets::Button;
using NamedWidgets::Named;

// Read-only stops typing alone: code can still set the text, and the user can still select and
// copy it.
QLineEdit* ReadOnly(QWidget* parent, const QString& name)
{
    auto* box = Named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    return box;
}

// A plain child widget leaves its background to its parent, so without the auto-fill the Window
// colour would not be painted.
QWidget* Band(QWidget* parent, const QColor& colour)
{
    auto* band = new QWidget(parent);
    band->setAutoFillBackground(true);
    // palette() gives a copy for changing, so the new colour counts only once it is set back on
    // the band.
    QPalette p = band->palette();
    p.setColor(QPalette::Window, colour);
    band->setPalette(p);
    return band;
}

// With blue set the caption becomes a bold blue heading. The text is read as Latin-1, so a caption
// here can't hold UTF-8 characters.
QLabel* Caption(QWidget* parent, const char* text, bool blue = false)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    if (blue) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->setStyleSheet(QStringLiteral("color: blue"));
    }
    return label;
}

// The page's logic gives the grids their columns.
Grid::Spread* MakeGrid(QWidget* parent, const char* name)
{
    return Named(new Grid::Spread(parent), QLatin1String(name));
}

} // namespace

// Compares the names one by one, case included, and gives null for a name that Build did not
// enter, so a caller must use the exact control name. The date boxes come back as line edits too.
QLineEdit* frmContestantControls::Text(const QString& name) const
{
    for (const auto& [n, box] : texts)
        if (n == name) return box;
    return nullptr;
}

frmContestantControls frmContestantControls::Build(QWidget* page)
{
    frmContestantControls c;
    // The page is only the first parent of these tabs; the scroll area takes them over at the end
    // of Build.
    c.vaTabPro2 = Named(new QTabWidget(page), QStringLiteral("vaTabPro2"));
    auto* detail = new QWidget(c.vaTabPro2);
    auto* mergeTab = new QWidget(c.vaTabPro2);
    c.vaTabPro2->addTab(detail, QStringLiteral("Member Detail"));
    c.vaTabPro2->addTab(mergeTab, QStringLiteral("Member Merge"));

    // The filter and selection band.
    QWidget* filter = Band(detail, QColor(192, 192, 255));
    c.chkAll = Named(new QCheckBox(QStringLiteral("All"), filter), QStringLiteral("chkAll"));
    c.chkRenew = Named(new QCheckBox(QStringLiteral("Renew"), filter), QStringLiteral("chkRenew"));
    c.chkRegion = Named(new QCheckBox(QStringLiteral("Region"), filter), QStringLiteral("chkRegion"));
    c.chkState = Named(new QCheckBox(QStringLiteral("State"), filter), QStringLiteral("chkState"));
    c.cbxRegion = Named(new QComboBox(filter), QStringLiteral("cbxRegion"));
    c.cbxState = Named(new QComboBox(filter), QStringLiteral("cbxState"));
    c.cmdFilterGo = Button(filter, "cmdFilterGo", "Go");
    // The field is a plain QComboBox pointer, so code that needs something of OpeningCombo itself
    // has to cast it.
    c.cbxName = Named(new OpeningCombo(filter), QStringLiteral("cbxName"));
    c.cbxName->setMinimumWidth(260);
    // The lists keep their width whatever they hold; their drop-downs widen to their texts instead.
    for (QComboBox* list : {c.cbxRegion, c.cbxState, c.cbxName}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The name list already has its minimum of 260 pixels and asks for no characters on top;
        // the region and state lists ask for room for ten.
        list->setMinimumContentsLength(list == c.cbxName ? 0 : 10);
    }
    c.cbxName->setMaxVisibleItems(25);
    c.txtTotMembers = ReadOnly(filter, QStringLiteral("txtTotMembers"));
    // Room for seven digits however the row is crowded: a line edit gives up all but two otherwise.
    {
        QLineEdit* box = c.txtTotMembers;
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        // The least width is the seven digits, the frame on both sides and 6 pixels more. With
        // digits 49 pixels wide and a frame of 2 it is 49 + 4 + 4 + 2 = 59.
        const int least = box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 2 * frame + 4 + 2;
        box->setMinimumWidth(least);
        // The maximum must not fall below the minimum: a least width of 59 gives a maximum of 80,
        // but with a large font a least width of 100 gives 100.
        box->setMaximumWidth(std::max(80, least));
    }
    c.cmdPrev = Button(filter, "cmdPrev", "<");
    c.cmdNext = Button(filter, "cmdNext", ">");
    c.cmdCreateNew = Button(filter, "cmdCreateNew", "Create New");
    c.txtMemberId = Named(new QLineEdit(filter), QStringLiteral("txtMemberId"));
    c.chkDivision = Named(new QCheckBox(QStringLiteral("Div"), filter), QStringLiteral("chkDivision"));
    c.cbxDivision = Named(new QComboBox(filter), QStringLiteral("cbxDivision"));
    c.chkRating = Named(new QCheckBox(QStringLiteral("Rating"), filter), QStringLiteral("chkRating"));
    c.cbxRating = Named(new QComboBox(filter), QStringLiteral("cbxRating"));
    c.mskEarnings = Named(new QLineEdit(filter), QStringLiteral("mskEarnings"));
    c.cbxAssoc = Named(new QComboBox(filter), QStringLiteral("cbxAssoc"));
    c.cbxRatingDesc = Named(new QComboBox(filter), QStringLiteral("cbxRatingDesc"));
    // These boxes are in no layout. Unless hidden they would appear with the band, piled up in its
    // top left corner. The list type is written out because the pointers are of different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{c.txtMemberId, c.chkDivision, c.cbxDivision, c.chkRating, c.cbxRating,
                                                      c.mskEarnings, c.cbxAssoc, c.cbxRatingDesc})
        w->hide();
    {
        auto* grid = new QGridLayout(filter);
        grid->addWidget(Caption(filter, "Filter", true), 0, 0);
        grid->addWidget(c.chkAll, 1, 0);
        grid->addWidget(c.chkRenew, 2, 0);
        grid->addWidget(c.chkRegion, 1, 1);
        grid->addWidget(c.cbxRegion, 1, 2);
        grid->addWidget(c.chkState, 2, 1);
        grid->addWidget(c.cbxState, 2, 2);
        // The button spans rows 1 and 2, beside both lines of filter boxes.
        grid->addWidget(c.cmdFilterGo, 1, 3, 2, 1);
        // Column 4 holds nothing and takes the spare width, which keeps the filter at the left and
        // the name list at the right.
        grid->setColumnStretch(4, 1);
        grid->addWidget(Caption(filter, "Select Members", true), 0, 5);
        grid->addWidget(c.cbxName, 1, 5, 1, 3);
        auto* count = new QHBoxLayout;
        count->addWidget(Caption(filter, "Total # of Members"));
        count->addWidget(c.txtTotMembers);
        count->addWidget(c.cmdPrev);
        count->addWidget(c.cmdNext);
        grid->addLayout(count, 2, 5, 1, 3);
        grid->addWidget(c.cmdCreateNew, 1, 8, 2, 1);
    }

    // The record band.
    QWidget* record = Band(detail, QColor(255, 224, 192));
    c.record = record;
    // Makes a box and enters it in the table that Text searches. Qt's default tab order is the
    // order of creation, so the order of these calls is also the order in which the Tab key visits
    // the boxes.
    auto text = [&](const char* name) {
        auto* box = Named(new QLineEdit(record), QLatin1String(name));
        c.texts.emplace_back(QLatin1String(name), box);
        return box;
    };
    // A member may have no date of birth, start or renewal date.
    auto date = [&](const char* name) {
        auto* box = Named(new Platform::DateBox(record), QLatin1String(name));
        box->SetAllowEmpty(true);
        // The table holds line edits and a date box is one, so code that walks the table meets the
        // dates among the other texts.
        c.texts.emplace_back(QLatin1String(name), box);
        return box;
    };
    auto* grid = new QGridLayout(record);
    // Puts the caption in column col and the box in the column after it; span widens the box
    // alone. The Team row, with column 4 and span 3, has its caption in column 4 and its list
    // across columns 5 to 7.
    auto row = [&](int r, int col, const char* caption, QWidget* box, int span = 1) {
        grid->addWidget(Caption(record, caption), r, col);
        grid->addWidget(box, r, col + 1, 1, span);
    };
    QLineEdit* last = text("txtLastName");
    QLineEdit* first = text("txtFirstName");
    // Both name boxes take the same bold font, copied from the first so that family and size stay
    // as they were.
    QFont bold = last->font();
    bold.setBold(true);
    last->setFont(bold);
    first->setFont(bold);
    row(0, 0, "Last Name", last);
    row(0, 2, "First Name", first);
    row(1, 0, "Other Name", text("txtOther"));
    row(2, 0, "Date of Birth", date("txtDob"));
    const std::pair<const char*, const char*> left[] = {
        {"SSN", "txtSSN"}, {"Address", "txtAddress"}, {"Mail Address", "txtMailAddress"}, {"City", "txtCity"}};
    // The left side counts its rows from 3, below the name, other name and birth date rows. SSN to
    // City take rows 3 to 6, State and Zip share row 7, and Email to Region take rows 8 to 12. The
    // right side uses fixed row numbers, so a field added on the left does not move it.
    int r = 3;
    for (const auto& [caption, name] : left) row(r++, 0, caption, text(name));
    {
        auto* line = new QHBoxLayout;
        line->addWidget(Caption(record, "State"));
        line->addWidget(text("txtState"));
        line->addWidget(Caption(record, "Zip"));
        line->addWidget(text("txtZip"));
        // The two captions and boxes sit in a row of their own that spans both left columns, so
        // they need not line up with the boxes above.
        grid->addLayout(line, r++, 0, 1, 2);
    }
    const std::pair<const char*, const char*> contact[] = {
        {"Email", "txtEmail"}, {"Phone1", "txtPhone1"}, {"Phone2", "txtPhone2"}, {"Fax", "txtFax"}, {"Region", "txtRegion"}};
    for (const auto& [caption, name] : contact) row(r++, 0, caption, text(name));
    row(1, 2, "Grade", text("txtGrade"));
    row(2, 2, "Back No", text("txtBackNo"));

    c.txtNotes = Named(new QPlainTextEdit(record), QStringLiteral("txtNotes"));
    c.txtBio = Named(new QPlainTextEdit(record), QStringLiteral("txtBio"));
    // This box is kept in its own field and is not in the table, so Text gives null for its name.
    c.txtAssoc = ReadOnly(record, QStringLiteral("txtAssoc"));
    // Radio buttons with the same parent exclude each other, which makes these two a pair without
    // a button group. Another radio button placed directly in the record band would join them.
    c.optMailYes = Named(new QRadioButton(QStringLiteral("Yes"), record), QStringLiteral("optMailYes"));
    c.optMailNo = Named(new QRadioButton(QStringLiteral("No"), record), QStringLiteral("optMailNo"));
    c.cbxTeam = Named(new QComboBox(record), QStringLiteral("cbxTeam"));
    c.cbxTeam->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A fixed room for 16 characters keeps a long team name from widening the record band.
    c.cbxTeam->setMinimumContentsLength(16);
    grid->addWidget(Caption(record, "Notes"), 0, 4);
    // Notes covers rows 0 to 2 and columns 5 to 7, so the Membership row can start at 3.
    grid->addWidget(c.txtNotes, 0, 5, 3, 3);
    row(3, 4, "Membership", text("txtMembership"));
    grid->addWidget(Caption(record, "Association"), 3, 6);
    grid->addWidget(c.txtAssoc, 3, 7);
    row(4, 4, "Status", text("txtMembershipStatus"));
    row(4, 6, "Start Date", date("txtMembershipStart"));
    {
        auto* mail = new QHBoxLayout;
        mail->addWidget(Caption(record, "Mail"));
        mail->addWidget(c.optMailYes);
        mail->addWidget(c.optMailNo);
        grid->addLayout(mail, 5, 4, 1, 2);
    }
    row(5, 6, "Renewal Date", date("txtMembershipRenew"));
    grid->addWidget(Caption(record, "Bio"), 6, 4);
    // Bio covers rows 6 to 9, which is why Team comes at row 10.
    grid->addWidget(c.txtBio, 6, 5, 4, 3);
    row(10, 4, "Team", c.cbxTeam, 3);

    // The inner tabs.
    c.vaTabPro1 = Named(new QTabWidget(detail), QStringLiteral("vaTabPro1"));
    auto* history = new QWidget(c.vaTabPro1);
    c.grdMem = MakeGrid(history, "grdMem");
    c.txtTotEventsEntered = ReadOnly(history, QStringLiteral("txtTotEventsEntered"));
    c.txtTotEarnings = ReadOnly(history, QStringLiteral("txtTotEarnings"));
    c.txtTotEventPaid = ReadOnly(history, QStringLiteral("txtTotEventPaid"));
    {
        auto* v = new QVBoxLayout(history);
        // The stretch gives the grid the spare height and leaves the totals one line high.
        v->addWidget(c.grdMem, 1);
        auto* totals = new QHBoxLayout;
        totals->addWidget(Caption(history, "Total # of Events"));
        totals->addWidget(c.txtTotEventsEntered);
        totals->addWidget(Caption(history, "Total Earnings"));
        totals->addWidget(c.txtTotEarnings);
        totals->addWidget(Caption(history, "Total Event Fee"));
        totals->addWidget(c.txtTotEventPaid);
        v->addLayout(totals);
    }
    auto* ratings = new QWidget(c.vaTabPro1);
    c.grdRating = MakeGrid(ratings, "grdRating");
    c.cmdAddRow = Button(ratings, "cmdAddRow", "Add Row");
    c.cmdDelRow = Button(ratings, "cmdDelRow", "Delete Row");
    {
        auto* h = new QHBoxLayout(ratings);
        h->addWidget(c.grdRating, 1);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(c.cmdAddRow);
        buttons->addWidget(c.cmdDelRow);
        // The stretch below the buttons holds them at the top, beside the first rows of the grid.
        buttons->addStretch(1);
        h->addLayout(buttons);
    }
    // These two grids are tab pages by themselves; the other three share a page with buttons or
    // totals and so need a widget around them.
    c.grdPoints = MakeGrid(c.vaTabPro1, "grdPoints");
    c.grdFees = MakeGrid(c.vaTabPro1, "grdFees");
    auto* horses = new QWidget(c.vaTabPro1);
    c.fpSpread1 = MakeGrid(horses, "fpSpread1");
    c.cmdAddHorse = Button(horses, "cmdAddHorse", "Add Horse");
    c.cmdRemoveHorse = Button(horses, "cmdRemoveHorse", "Remove Horse");
    {
        auto* h = new QHBoxLayout(horses);
        h->addWidget(c.fpSpread1, 1);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(c.cmdAddHorse);
        buttons->addWidget(c.cmdRemoveHorse);
        buttons->addStretch(1);
        h->addLayout(buttons);
    }
    c.vaTabPro1->addTab(history, QStringLiteral("Member History"));
    // A tab title takes a single ampersand as the mark of a shortcut key, so it is doubled to show
    // one.
    c.vaTabPro1->addTab(ratings, QStringLiteral("Ratings && Divisions"));
    c.vaTabPro1->addTab(c.grdPoints, QStringLiteral("Points && Earnings"));
    c.vaTabPro1->addTab(c.grdFees, QStringLiteral("Fees"));
    c.vaTabPro1->addTab(horses, QStringLiteral("Horses"));

    c.cmdMemberList = Button(detail, "cmdMemberList", "Print Member List");
    c.cmdMemberLabels = Button(detail, "cmdMemberLabels", "Member Labels");
    c.cmdExport1 = Button(detail, "cmdExport1", "Fees/Earnings Export");
    c.cmdMemberDetail = Button(detail, "cmdMemberDetail", "Print Member Detail");
    c.cmdExport = Button(detail, "cmdExport", "Export Members to Excel");
    c.cmdRemove = Button(detail, "cmdRemove", "Remove Member");
    {
        auto* v = new QVBoxLayout(detail);
        v->addWidget(filter);
        v->addWidget(record);
        // The inner tabs take the spare height, and the two bands above keep to what their boxes
        // need.
        v->addWidget(c.vaTabPro1, 1);
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {c.cmdMemberList, c.cmdMemberLabels, c.cmdExport1, c.cmdMemberDetail, c.cmdExport, c.cmdRemove})
            buttons->addWidget(b);
        v->addLayout(buttons);
    }

    // "Member Merge".
    c.cmdMerge = Button(mergeTab, "cmdMerge", "Merge Member #2 data into Member #1");
    c.lblName3 = Named(new QLabel(mergeTab), QStringLiteral("lblName3"));
    c.lblMemId3 = Named(new QLabel(mergeTab), QStringLiteral("lblMemId3"));
    // The label is in no layout and would otherwise show in the corner of the tab.
    c.lblMemId3->hide();
    c.cmdSelect = Button(mergeTab, "cmdSelect", "Select");
    // Makes the panel of member n, stores its widgets in p and gives back the widget to lay out.
    // The number ends or sits inside the control names: for 2 they are lblName2, txtAddr2,
    // optAddr2 and txtM2Pay. Any n but 1 gets the caption and the grid of member #2.
    auto panel = [&](int n, MergePanel& p) {
        const QString k = QString::number(n);
        auto* box = new QWidget(mergeTab);
        auto* g = new QGridLayout(box);
        g->addWidget(Caption(box, n == 1 ? "Member #1" : "Member #2", true), 0, 0);
        p.lblName = Named(new QLabel(box), QStringLiteral("lblName") + k);
        p.lblMemId = Named(new QLabel(box), QStringLiteral("lblMemId") + k);
        p.lblMemId->hide();
        g->addWidget(p.lblName, 0, 1, 1, 2);
        const std::pair<const char*, const char*> fields[] = {
            {"Address", "Addr"}, {"City", "City"}, {"State", "State"}, {"Zip", "Zip"}, {"Phone", "Ph"}};
        // The four arrays run side by side, so one index must mean the same field in each. The
        // ticks have names of their own because the phone box is txtPh but its tick is optPhone.
        QLineEdit** boxes[] = {&p.txtAddr, &p.txtCity, &p.txtState, &p.txtZip, &p.txtPh};
        QCheckBox** ticks[] = {&p.optAddr, &p.optCity, &p.optState, &p.optZip, &p.optPhone};
        const char* tickNames[] = {"optAddr", "optCity", "optState", "optZip", "optPhone"};
        // Field i goes in row i + 1, under the heading: for i = 4 and member 1, txtPh1 and
        // optPhone1 land in row 5. A sixth field would need row 6, so the Entries caption, the
        // grid and the sums would have to move down.
        for (int i = 0; i < 5; ++i) {
            *boxes[i] = ReadOnly(box, QStringLiteral("txt") + QLatin1String(fields[i].second) + k);
            *ticks[i] = Named(new QCheckBox(QStringLiteral("Use selected"), box), QLatin1String(tickNames[i]) + k);
            g->addWidget(Caption(box, fields[i].first), i + 1, 0);
            g->addWidget(*boxes[i], i + 1, 1);
            g->addWidget(*ticks[i], i + 1, 2);
        }
        g->addWidget(Caption(box, "Entries"), 6, 0);
        p.entries = MakeGrid(box, n == 1 ? "fpSpread2" : "fpSpread3");
        g->addWidget(p.entries, 7, 0, 1, 3);
        g->setRowStretch(7, 1);
        p.txtPay = ReadOnly(box, QStringLiteral("txtM%1Pay").arg(n));
        p.txtPayAmt = ReadOnly(box, QStringLiteral("txtM%1PayAmt").arg(n));
        p.txtFee = ReadOnly(box, QStringLiteral("txtM%1Fee").arg(n));
        p.txtFeeAmt = ReadOnly(box, QStringLiteral("txtM%1FeeAmt").arg(n));
        auto* sums = new QHBoxLayout;
        sums->addWidget(Caption(box, "Pymts"));
        sums->addWidget(p.txtPay);
        sums->addWidget(p.txtPayAmt);
        sums->addWidget(Caption(box, "Fees"));
        sums->addWidget(p.txtFee);
        sums->addWidget(p.txtFeeAmt);
        g->addLayout(sums, 8, 0, 1, 3);
        return box;
    };
    // Member n belongs at index n - 1. Member #2 is made first because it stands at the left, and
    // the Tab key follows the order of creation.
    QWidget* panel2 = panel(2, c.merge[1]);
    QWidget* panel1 = panel(1, c.merge[0]);
    c.cmdAdd2 = Button(mergeTab, "cmdAdd2", "Add Member 2");
    c.cmdAdd1 = Button(mergeTab, "cmdAdd1", "Add Member 1");
    c.cbxName2 = Named(new OpeningCombo(mergeTab), QStringLiteral("cbxName2"));
    c.cbxName2->setMinimumWidth(260);
    // The 260 pixels above set the least width, so long names do not stretch the bottom row.
    c.cbxName2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c.cmdLoadM = Button(mergeTab, "cmdLoadM", "Load Members");
    {
        auto* v = new QVBoxLayout(mergeTab);
        auto* top = new QHBoxLayout;
        top->addWidget(c.cmdMerge);
        top->addWidget(Caption(mergeTab, "Member #1", true));
        top->addWidget(c.lblName3, 1);
        top->addWidget(c.cmdSelect);
        v->addLayout(top);
        auto* panels = new QHBoxLayout;
        panels->addWidget(panel2);
        panels->addWidget(panel1);
        v->addLayout(panels, 1);
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(c.cmdAdd2);
        bottom->addWidget(c.cmdAdd1);
        bottom->addWidget(c.cbxName2);
        bottom->addWidget(c.cmdLoadM);
        bottom->addStretch(1);
        v->addLayout(bottom);
    }

    // On a small screen the page scrolls inside its area rather than widen the main window.
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // The tabs fill the area while there is room; scroll bars come only when it is smaller than
    // their minimum size.
    scroll->setWidgetResizable(true);
    scroll->setWidget(c.vaTabPro2);
    auto* layout = new QVBoxLayout(page);
    // Without margins the scroll area reaches the edges of the page.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return c;
}
