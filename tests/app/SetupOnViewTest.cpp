// What the user sees of the setup page at its default size: every control reachable by the mouse,
// no header or value cut off, no scroll bar on a list that fits.
#include "SetupPage.h"

#include "support/OnView.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>

namespace {

using SetupOnViewTest = AppTest;

// Opens the setup page once the window is exposed, since sizes and covered areas mean little
// before it is laid out. EXPECT is used because ASSERT needs a function that returns void.
frmSetup* ShownPage(frmFrame& f)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
    frmSetup* page = OpenSetupPage(f);
    QCoreApplication::processEvents();
    return page;
}

QStringList TabCaptions(QWidget* page)
{
    QStringList captions;
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("vaTabPro1"));
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    return captions;
}

// The show list's columns as its drop-down shows them: each header and value within its column.
QStringList CutShowListColumns(QComboBox* race)
{
    QStringList cut;
    auto* view = qobject_cast<QTableView*>(race->view());
    // The popup has to be open before the widths and the scroll bar are read, as they belong to
    // the view it shows.
    race->showPopup();
    QCoreApplication::processEvents();
    const QFontMetrics font(view->font());
    const QFontMetrics headerFont(view->horizontalHeader()->font());
    QAbstractItemModel* model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = view->columnWidth(c);
        const QString header = model->headerData(c, Qt::Horizontal).toString();
        // Eight pixels are kept free beside a header and four beside a value: a header 60 wide
        // needs a column of at least 68, and 67 is reported as cut.
        if (headerFont.horizontalAdvance(header) + 8 > width) cut << QStringLiteral("header '%1'").arg(header);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            if (font.horizontalAdvance(text) + 4 > width) cut << QStringLiteral("column %1 '%2'").arg(c).arg(text);
        }
    }
    // A bar whose maximum is 0 has nothing to scroll; one with a larger range is not reported.
    if (view->horizontalScrollBar()->isVisible() && view->horizontalScrollBar()->maximum() == 0) cut << QStringLiteral("idle scroll bar");
    race->hidePopup();
    return cut;
}

} // namespace

TEST_F(SetupOnViewTest, EveryControlOnViewIsReachableOnEachTab)
{
    UseDatabase(FillSpringShow);
    frmFrame& f = Start();
    frmSetup* page = ShownPage(f);
    ASSERT_TRUE(page);
    for (const QString& tab : TabCaptions(page)) {
        ShowTab(page, tab);
        // Joined into one string, so a failure lists the covered controls, one to a line.
        EXPECT_EQ(OnView::CoveredControls(page).join(QLatin1Char(10)).toStdString(), "") << tab.toStdString();
    }
}

TEST_F(SetupOnViewTest, NoHeaderOrValueIsCutAndListsThatFitDoNotScroll)
{
    UseDatabase(FillSpringShow);
    frmFrame& f = Start();
    frmSetup* page = ShownPage(f);
    ASSERT_TRUE(page);
    for (const QString& tab : TabCaptions(page)) {
        ShowTab(page, tab);
        for (Grid::Spread* grid : page->findChildren<Grid::Spread*>()) {
            // The search finds grids on the other tabs too; those are hidden now and get their
            // turn when their tab is shown.
            if (!grid->isVisible()) continue;
            EXPECT_EQ(OnView::CutColumns(*grid).join(QLatin1Char(10)).toStdString(), "") << tab.toStdString() << " " << grid->objectName().toStdString();
        }
        for (QListWidget* list : page->findChildren<QListWidget*>()) {
            if (!list->isVisible()) continue;
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << list->objectName().toStdString();
            // Item rectangles are in viewport coordinates, so a right edge past the viewport's
            // width means the item is wider than the list shows.
            for (int i = 0; i < list->count(); ++i)
                EXPECT_LE(list->visualItemRect(list->item(i)).right(), list->viewport()->width()) << list->item(i)->text().toStdString();
        }
    }
    EXPECT_EQ(CutShowListColumns(Find<QComboBox>(page, "cbxRace")).join(QLatin1Char(10)).toStdString(), "");
}
