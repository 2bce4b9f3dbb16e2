// How an edit ends: Return, Enter and Tab keep the typed text and report the change, Escape throws
// it away; the same for every typed kind of cell, opened by a double click or by typing on the cell.
#include "GridWidget.h"

#include <QApplication>
#include <QSignalSpy>

using namespace Grid;

namespace {

using GridTest::GridWidget;

// Keys reach whatever has the focus, as a user's do: the grid first, then the editor it opens.
void TypeToFocus(const QString& text)
{
    for (const QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

void KeyToFocus(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents(); // the item views finish an edit on Return in a queued call
}

TEST_F(GridWidget, EndingAnEditKeepsOrDiscardsTheTypedTextAlikeInEveryKindOfCell)
{
    SpreadSheet& s = grid->Sheet();
    struct Kind {
        const char* name;
        CellTypePtr type;
        const char* before; // stored
        const char* typed;
        const char* stored;
    } kinds[] = {
        {"text", CellType::Edit(), "Old", "Stall Fee", "Stall Fee"},
        {"integer", CellType::Integer(0, 999), "5", "12", "12"},
        {"number", CellType::Number(2), "1.5", "3.25", "3.25"},
        {"date", CellType::Date(), "2024-03-04", "6/20/2027", "2027-06-20"},
        {"drop-down typed over", CellType::ComboBox(QStringLiteral("Entry Fee\tOffice Fee\t"), true, 50), "Entry Fee",
         "Stall Fee", "Stall Fee"},
        {"drop-down item typed", CellType::ComboBox(QStringLiteral("Entry Fee\tOffice Fee\t"), true, 50), "Entry Fee",
         "Office Fee", "Office Fee"},
    };
    struct End {
        const char* name;
        Qt::Key key;
        bool keeps;
    } ends[] = {{"Return", Qt::Key_Return, true}, {"Enter", Qt::Key_Enter, true}, {"Tab", Qt::Key_Tab, true},
                {"Escape", Qt::Key_Escape, false}};
    QSignalSpy mode(grid, &Spread::EditMode), change(grid, &Spread::Change);
    for (const bool byTyping : {false, true})
        for (const auto& k : kinds)
            for (const auto& e : ends) {
                const QString what = QStringLiteral("%1, %2, %3").arg(k.name, e.name, byTyping ? "typed on" : "double click");
                s.SetCellType(Block::Cell(2, 2), k.type);
                s.SetText(2, 2, QString::fromLatin1(k.before));
                grid->SetActiveCell(2, 2);
                grid->View()->setFocus();
                mode.clear();
                change.clear();
                if (byTyping) {
                    TypeToFocus(QString::fromLatin1(k.typed));
                } else {
                    DoubleClick(2, 2);
                    auto* editor = OpenEditorOf<QLineEdit>();
                    if (auto* combo = OpenEditorOf<QComboBox>()) editor = combo->lineEdit();
                    ASSERT_NE(editor, nullptr) << what.toStdString();
                    editor->selectAll();
                    TypeToFocus(QString::fromLatin1(k.typed));
                }
                KeyToFocus(e.key);
                EXPECT_EQ(s.Value(2, 2), QString::fromLatin1(e.keeps ? k.stored : k.before)) << what.toStdString();
                // Tab goes on to edit the next cell: only this cell's events count.
                QList<QVariantList> here;
                for (const QVariantList& m : mode)
                    if (m[0].toInt() == 2 && m[1].toInt() == 2) here << m;
                ASSERT_EQ(here.size(), 2) << what.toStdString();
                EXPECT_EQ(here[0][2].toInt(), 1);
                EXPECT_EQ(here[1][2].toInt(), 0);
                EXPECT_EQ(here[1][3].toBool(), e.keeps) << what.toStdString();
                EXPECT_EQ(change.count(), e.keeps ? 1 : 0) << what.toStdString();
                if (OpenEditorOf<QWidget>()) KeyToFocus(Qt::Key_Escape);
            }
}

} // namespace
