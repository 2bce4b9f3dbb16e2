/*
 * Shows the button column and manages the life of the open page. The page buttons come from
 * PageTable; a press runs OpenPage, which unloads the old page, creates the new one from its row,
 * hands it to the host for display and activates it. m_sCurrentPage names the row opened last and
 * that row's reference holds the page, so together they tell UnloadCurrentForm what to close. The
 * page buttons start disabled, and the main window enables them during start-up.
 */
#include "app/frmMenu.h"

#include "app/Help.h"
#include "app/Pages.h"
#include "core/Page.h"
#include "core/Compact.h"
#include "core/ScreenErrors.h"
#include "core/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace {
// In twips, like the tops in PageTable.
constexpr int PageButtonHeight = 630, HelpTop = 9180, HelpHeight = 525, ExitTop = 9750, ExitHeight = 465;
} // namespace

frmMenu::frmMenu(Host host, QWidget* parent) : QFrame(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("frmMenu"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedWidth(Twips::ToPixels(2160));

    // The buttons scroll when the window is made lower than the menu, so Exit stays reachable.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // Keeps the scroll area's own minimum height from limiting how low the window can be made.
    scroll->setMinimumHeight(1);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes from button to button, with no stop that shows nothing
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Menu"), this);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    // The design's gaps between buttons are kept: they group the buttons.
    int previousBottom = 0;
    const auto add = [&](const QString& name, const QString& caption, int top, int height) {
        // Rows must come in order of their tops. Results ends at 3315 + 630 = 3945 and Reports
        // starts at 4395, so 450 twips part them; the first button gets no gap.
        if (previousBottom > 0) layout->addSpacing(Twips::ToPixels(top - previousBottom));
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFixedHeight(Twips::ToPixels(height));
        layout->addWidget(b);
        previousBottom = top + height;
        return b;
    };
    for (const PageDef& page : PageTable()) {
        QPushButton* b = add(page.button, page.caption, page.top, PageButtonHeight);
        const QString key = page.key;
        connect(b, &QPushButton::clicked, this, [this, key] { OpenPage(key); });
        m_pageButtons.append(b);
    }
    popButton2 = add(QStringLiteral("popButton2"), QStringLiteral("Help"), HelpTop, HelpHeight);
    popButton6 = add(QStringLiteral("popButton6"), QStringLiteral("Exit"), ExitTop, ExitHeight);
    layout->addStretch(1);
    connect(popButton2, &QPushButton::clicked, this, &frmMenu::popButton2_Click);
    connect(popButton6, &QPushButton::clicked, this, &frmMenu::popButton6_Click);
    // Runs after the loop has filled the list. Help and Exit are not in it, so they stay usable
    // without a login.
    SetPagesEnabled(false);
    Form_Load();
}

void frmMenu::Form_Load() { m_sCurrentPage.clear(); }

void frmMenu::SetPagesEnabled(bool enabled)
{
    for (QPushButton* b : m_pageButtons) b->setEnabled(enabled);
}

void frmMenu::UnloadCurrentForm()
{
    PageDef* page = FindPage(m_sCurrentPage);
    if (!page) return;
    if (Page* open = page->reference.data()) {
        // Cleared before the unload runs, so a nested call finds no page and cannot delete it
        // twice. m_sCurrentPage keeps its key, which does no harm while the reference is null.
        page->reference = nullptr;
        // a failing unload still closes the page
        ScreenErrors::Run(QStringLiteral("Form_Unload ") + m_sCurrentPage, [open] { open->Form_Unload(); });
        delete open;
    }
}

void frmMenu::OpenPage(const QString& key)
{
    PageDef* page = FindPage(key);
    if (!page) return;
    // Comes after the key check, so an unknown key leaves the open page alone. Pressing the open
    // page's own button closes it and loads it anew.
    UnloadCurrentForm();
    m_sCurrentPage = key;
    if (!page->reference) {
        Page* created = nullptr;
        // a page that fails to load is told once; the next button unloads nothing
        if (!ScreenErrors::Run(QStringLiteral("Form_Load ") + key, [&] { created = page->create(); })) return;
        page->reference = created;
        if (created && m_host.showPage) m_host.showPage(created);
    }
    // Read again through the QPointer, which is null if the page was deleted while being shown.
    if (Page* p = page->reference.data()) {
        p->setFocus();
        p->Form_Activate();
    }
}

void frmMenu::popButton2_Click() { Help::OpenManual(Help::ManualIndexPath()); }

void frmMenu::popButton6_Click()
{
    // The host's endProgram skips the close road and its compaction, so the database is compacted
    // here first.
    Module1::CompactDatabase();
    if (m_host.endProgram) m_host.endProgram();
}
