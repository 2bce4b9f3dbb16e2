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

// Works the real window with mouse clicks. SetUp stores three drawn entries, opens the reports tab
// on their event and clicks the first row of fpSpread4, so each test starts with a scope picked
// but no sheet calculated.
class DrawExportScreenTest : public DrawPageTest {
protected:
    void SetUp() override
    {
        DrawPageTest::SetUp();
        const qint64 show = AddShow("Spring Show");
        const int event = AddEvent(show, "Barrels");
        for (int id = 1; id <= 3; ++id) AddEntry(show, event, id, {{"DrawNumber", id}});
        // Both outputs land in the test's own folder, which is where Written looks for them.
        Module1::OutputPath = Folder();
        OpenReportsTab(show, event);
        OnView::ClickCell(*Find<Grid::Spread>("fpSpread4"), 1, 1);
    }
    void Click(const char* name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }
    bool Written(const char* file) const { return QFile::exists(QDir(Folder()).filePath(QLatin1String(file))); }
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

    // Excel starts out on and Html off. The boxes do not exclude each other, so it takes a click
    // on each to leave Html alone.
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

    // Turns Excel back on with Html still on, the case where both are chosen.
    Click("optAdvExcel");
    ASSERT_TRUE(excel->isChecked() && html->isChecked());
    // Removes the file of the earlier export; otherwise its presence below would say nothing about
    // this one.
    QFile::remove(QDir(Folder()).filePath("Draw.html"));
    Click("cmdExport");
    EXPECT_TRUE(Written("Draw.xlsx"));
    EXPECT_FALSE(Written("Draw.html"));
    EXPECT_EQ(count->text(), "Complete.");
    // The one message is still the refusal from before Calc.
    EXPECT_EQ(Ask::ShownMessages().size(), 1); // nothing more to say
}

} // namespace
