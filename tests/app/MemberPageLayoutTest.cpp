// What the member page shows at the frame's default size: every control within reach of the mouse,
// columns and lists that show their texts whole, lists that keep their width, and a main window
// that the page never widens.
#include "MemberPage.h"

#include "support/OnView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>

namespace {

using MemberPageLayoutTest = AppTest;

// A team and a member whose names are wider than their lists.
void FillWide()
{
    FillMembers();
    Module1::ExecSql(QStringLiteral("insert into Teams (TeamId, TeamName) values (1, 'Rockin R Ranch Team Roping Club of Northern Nevada')"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, State, Deactivated) "
                                    "values (3, 'Featherstonehaugh-Cholmondeley', 'Maximiliana Josephine', 'Newfoundland', 0)"));
}

QSize DefaultFrameSize(const frmFrame& f) { return QSize(1024, 729).boundedTo(f.screen()->availableGeometry().size()); }

} // namespace

TEST_F(MemberPageLayoutTest, EveryControlOnViewIsTheWidgetUnderItsCentre)
{
    UseDatabase(FillWide);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    EXPECT_EQ(f.size(), DefaultFrameSize(f)) << "the page does not grow the main window";
    auto* outer = Find<QTabWidget>(page, "vaTabPro2");
    auto* inner = Find<QTabWidget>(page, "vaTabPro1");
    for (int t = 0; t < inner->count(); ++t) {
        inner->setCurrentIndex(t);
        QApplication::processEvents();
        EXPECT_EQ(OnView::CoveredControls(page), QStringList()) << inner->tabText(t).toStdString();
    }
    outer->setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>(page, "cmdLoadM"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(page, "cmdAdd1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(OnView::CoveredControls(page), QStringList()) << "Member Merge";
    EXPECT_EQ(f.size(), DefaultFrameSize(f));
}

// The grids' columns widen to their heading and widest value in the grid layer; until they do,
// this names what is cut.
TEST_F(MemberPageLayoutTest, GridColumnsCutNoHeadingAndNoValue)
{
    UseDatabase(FillWide);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    auto* inner = Find<QTabWidget>(page, "vaTabPro1");
    const struct {
        int tab;
        const char* grid;
    } grids[] = {{0, "grdMem"}, {1, "grdRating"}, {2, "grdPoints"}, {3, "grdFees"}, {4, "fpSpread1"}};
    QStringList cut;
    for (const auto& g : grids) {
        inner->setCurrentIndex(g.tab);
        QApplication::processEvents();
        auto* grid = Find<Grid::Spread>(page, g.grid);
        ASSERT_GT(grid->Sheet().MaxRows(), 0) << g.grid;
        for (const QString& c : OnView::CutColumns(*grid)) cut << QLatin1String(g.grid) + QStringLiteral(" ") + c;
        QTableView* view = grid->View();
        if (view->horizontalHeader()->length() <= view->viewport()->width()) {
            EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << g.grid << ": a scroll bar across columns that fit";
        }
    }
    EXPECT_EQ(cut, QStringList());
}

// The drop-down lists of the page show each text whole, with no scroll bar across, inside the
// screen, and leave the main window as it was.
TEST_F(MemberPageLayoutTest, ListsShowTheirTextsWholeInsideTheScreen)
{
    UseDatabase(FillWide);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    Find<QTabWidget>(page, "vaTabPro2")->setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>(page, "cmdLoadM"), Qt::LeftButton);
    const QRect screen = f.screen()->availableGeometry();
    for (const char* name : {"cbxName", "cbxRegion", "cbxState", "cbxTeam", "cbxName2"}) {
        SCOPED_TRACE(name);
        auto* list = Find<QComboBox>(page, name);
        Find<QTabWidget>(page, "vaTabPro2")->setCurrentIndex(QLatin1String(name) == QLatin1String("cbxName2") ? 1 : 0);
        QApplication::processEvents();
        ASSERT_GT(list->count(), 0);
        list->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(view->isVisible());
        const QRect popup(view->window()->geometry());
        EXPECT_TRUE(screen.contains(popup)) << popup.x() << "," << popup.y() << " " << popup.width() << "x" << popup.height();
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        const QFontMetrics metrics(view->font());
        for (int i = 0; i < list->count(); ++i)
            EXPECT_LE(metrics.horizontalAdvance(list->itemText(i)), view->viewport()->width()) << list->itemText(i).toStdString();
        list->hidePopup();
        QApplication::processEvents();
        EXPECT_EQ(f.size(), DefaultFrameSize(f));
    }
    EXPECT_FALSE(Find<QPlainTextEdit>(page, "txtNotes")->verticalScrollBar()->isVisible()) << "an empty Notes box needs no scroll bar";
}

TEST_F(MemberPageLayoutTest, TheListsKeepTheirWidthWhenThePageIsReopened)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    const char* lists[] = {"cbxRegion", "cbxState", "cbxName", "cbxTeam"};
    QList<int> widths;
    for (const char* name : lists) widths << Find<QComboBox>(page, name)->width();
    // Longer texts than any before, which the next page lists.
    TypeInto(Find<QLineEdit>(page, "txtState"), QStringLiteral("British Columbia CAN"), Qt::Key_Tab);
    TypeInto(Find<QLineEdit>(page, "txtRegion"), QStringLiteral("123456789"), Qt::Key_Tab);
    TypeInto(Find<QLineEdit>(page, "txtLastName"), QStringLiteral("Featherstonehaugh-Cholmondeley"), Qt::Key_Tab);
    Module1::ExecSql(QStringLiteral("insert into Teams (TeamId, TeamName) values (1, 'Rockin R Ranch Team Roping Club of Northern Nevada')"));

    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdSetup")), Qt::LeftButton);
    page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    QApplication::processEvents();
    ASSERT_GE(Find<QComboBox>(page, "cbxState")->findText(QStringLiteral("British Columbia CAN")), 0);
    for (int i = 0; i < widths.size(); ++i) EXPECT_EQ(Find<QComboBox>(page, lists[i])->width(), widths[i]) << lists[i];
}

// A large club's count shows whole, not its last digits.
TEST_F(MemberPageLayoutTest, TheMemberCountShowsEveryDigit)
{
    UseDatabase([] {
        Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) "
                                        "with recursive c(x) as (select 1 union all select x + 1 from c where x < 50000) "
                                        "select x, 'Last' || x, 'First', 0 from c"));
    });
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    auto* count = Find<QLineEdit>(page, "txtTotMembers");
    EXPECT_EQ(count->text(), QStringLiteral("50000"));
    // At the frame's default size and on a narrow screen, where the row's other controls crowd it.
    for (const int width : {f.width(), 640}) {
        f.resize(width, f.height());
        QApplication::processEvents();
        // The room a line edit gives its text: its contents, less its own margin of 2 pixels a side.
        QStyleOptionFrame option;
        option.initFrom(count);
        option.rect = count->rect();
        option.lineWidth = count->hasFrame() ? count->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, count) : 0;
        const QRect room = count->style()->subElementRect(QStyle::SE_LineEditContents, &option, count) - count->textMargins();
        EXPECT_GE(room.width() - 4, count->fontMetrics().horizontalAdvance(count->text()))
            << "frame " << width << " px, box " << count->width() << " px";
    }
}
