// The setup page's lists after the user's actions: each read from its widget, each as the database
// has it.
#include "SetupPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using SetupListsTest = AppTest;

QString ListText(QWidget* page, const QString& list)
{
    QStringList texts;
    if (auto* l = page->findChild<QListWidget*>(list)) {
        for (int i = 0; i < l->count(); ++i) texts << l->item(i)->text();
    } else if (auto* grid = page->findChild<Grid::Spread*>(list)) {
        const int col = list == QLatin1String("fpGos") ? int(frmSetupLogic::ColGoName) : int(frmSetupLogic::ColName);
        for (int r = 1; r <= grid->Sheet().MaxRows(); ++r) texts << grid->Sheet().Text(col, r).trimmed();
    } else if (auto* label = page->findChild<QLabel*>(list)) {
        texts << label->text();
    }
    return texts.join(QLatin1Char('|'));
}

} // namespace

TEST_F(SetupListsTest, ListsFollowRenamedEvents)
{
    UseDatabase(FillSpringShow);
    frmFrame& f = Start();
    frmSetup* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    auto* events = Find<Grid::Spread>(page, "fpSpread1");
    auto* name = Find<QComboBox>(page, "cbxEvents");

    // Rows of the event list: 1 Barrels, 2 its go, 3 Poles. A case clicks a row, may rename its
    // event (typed, then the box is left), and reads one list.
    struct Case {
        int row;
        const char* rename;
        const char* list;
        const char* expected;
    } cases[] = {
        {1, nullptr, "cbxCarryOverEvent", "None|Poles"}, // never the event itself
        {3, nullptr, "cbxCarryOverEvent", "None|Barrels"},
        {1, "Barrels Open", "lblFirstGo", "Barrels Open"},
        {1, nullptr, "fpSpread1", "Barrels Open|Barrels Go 2|Poles"},
        {3, nullptr, "cbxCarryOverEvent", "None|Barrels Open"},
        {2, nullptr, "fpGos", "Barrels Open"},
        {2, "Barrels Go Two", "lblGoEvent", "Barrels Go Two"},
        {3, "Poles Open", "cbxCarryOverEvent", "None|Barrels Open"},
        {1, nullptr, "cbxCarryOverEvent", "None|Poles Open"},
    };
    for (const Case& c : cases) {
        ClickGridCell(events, frmSetupLogic::ColName, c.row);
        if (c.rename) {
            name->lineEdit()->selectAll();
            QTest::keyClicks(name->lineEdit(), QLatin1String(c.rename));
            LeaveBox(name);
        }
        EXPECT_EQ(ListText(page, QLatin1String(c.list)), QLatin1String(c.expected)) << c.row << " " << c.list;
    }

    // A page opened afresh on the database shows the same.
    frmSetup* fresh = OpenSetupPage(f);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(ListText(fresh, QStringLiteral("fpSpread1")), QStringLiteral("Barrels Open|Barrels Go Two|Poles Open"));
    EXPECT_EQ(ListText(fresh, QStringLiteral("cbxCarryOverEvent")), QStringLiteral("None|Poles Open"));
}
