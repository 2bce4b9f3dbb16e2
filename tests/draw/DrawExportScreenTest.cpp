// The export on "Draw Reports" as the user meets it: the two outputs, Export after Calc, the caption.
#include "DrawFixture.h"

#include "draw/frmDraw.h"
#include "platform/grid/Spread.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DrawExportScreenTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        const qint64 show = AddShow("Spring Show");
        const int event = AddEvent(show, "Barrels");
        for (int id = 1; id <= 3; ++id) AddEntry(show, event, id, {{"DrawNumber", id}});
        Module1::SetLastShow(show);
        Module1::OutputPath = Folder();
        page = std::make_unique<frmDraw>();
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        auto* events = Find<Grid::Spread>("fpSpread9");
        ClickCell(*events, 1, events->Sheet().FindRowByTag(frmDrawLogic::ColEventName, event));
        page->findChild<QTabWidget*>("vaTabPro2")->setCurrentWidget(page->Controls().reportsTab);
        QApplication::processEvents();
        ClickCell(*Find<Grid::Spread>("fpSpread4"), 1, 1);
    }
    void TearDown() override
    {
        page.reset();
        DrawTest::TearDown();
    }
    template <typename W> W* Find(const char* name) const
    {
        W* w = page->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void ClickCell(Grid::Spread& grid, int col, int row)
    {
        QTableView* view = grid.View();
        QApplication::processEvents();
        const QModelIndex index = view->model()->index(row - 1, col - 1);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    void Click(const char* name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }
    bool Written(const char* file) const { return QFile::exists(QDir(Folder()).filePath(QLatin1String(file))); }

    std::unique_ptr<frmDraw> page;
};

TEST_F(DrawExportScreenTest, HtmlAfterCalcThenExcelWinsWhenBothAreOn)
{
    auto* excel = Find<QCheckBox>("optAdvExcel");
    auto* html = Find<QCheckBox>("optHtml");
    auto* count = Find<QLabel>("lblExpCnt");
    EXPECT_EQ(Find<QWidget>("cmdExport")->property("text").toString(), "Export");
    EXPECT_EQ(excel->text(), "Excel");
    EXPECT_EQ(html->text(), "Html (Draw.html)");
    EXPECT_TRUE(excel->isChecked());
    EXPECT_FALSE(html->isChecked());
    EXPECT_EQ(count->frameShape(), QFrame::Box);
    EXPECT_EQ(count->alignment(), Qt::AlignCenter);
    EXPECT_EQ(count->text(), "");

    Click("optAdvExcel");
    Click("optHtml");
    Click("cmdExport"); // no sheet yet
    EXPECT_EQ(Ask::ShownMessages(), QStringList({"There is no draw sheet to export yet: press Calc first."}));
    EXPECT_FALSE(Written("Draw.html"));

    Click("cmdDrawCalc");
    Click("cmdExport");
    EXPECT_EQ(count->text(), "Complete.");
    EXPECT_TRUE(Written("Draw.html"));
    EXPECT_FALSE(Written("Draw.xlsx"));

    Click("optAdvExcel");
    ASSERT_TRUE(excel->isChecked() && html->isChecked());
    QFile::remove(QDir(Folder()).filePath("Draw.html"));
    Click("cmdExport");
    EXPECT_TRUE(Written("Draw.xlsx"));
    EXPECT_FALSE(Written("Draw.html"));
    EXPECT_EQ(count->text(), "Complete.");
    EXPECT_EQ(Ask::ShownMessages().size(), 1); // nothing more to say
}

} // namespace
