#pragma once
// A grid shown offscreen in a window of its own, found by its control name and driven like a user.
#include "platform/grid/Spread.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace GridTest {

// The item views finish an edit on Return in a queued call.
inline void Key(QWidget* editor, Qt::Key key)
{
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents();
}

class GridWidget : public ::testing::Test {
protected:
    QWidget window;
    Grid::Spread* grid = nullptr;
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        auto* spread = new Grid::Spread(&window, 5, 6);
        spread->setObjectName(QStringLiteral("fpSpread10"));
        layout->addWidget(spread);
        window.resize(700, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)); // an editor closes when its window has no focus
        grid = window.findChild<Grid::Spread*>(QStringLiteral("fpSpread10"));
        ASSERT_NE(grid, nullptr);
    }
    QWidget* Viewport() { return grid->View()->viewport(); }
    QPoint At(int col, int row)
    {
        const QRect r = grid->CellRect(col, row);
        return grid->View()->viewport()->mapFrom(grid, r.center());
    }
    // A user's double click: QTest's double click alone lacks the first press and release.
    void DoubleClick(int col, int row)
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(col, row));
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(col, row));
    }
    QLineEdit* OpenEditor(int col, int row)
    {
        DoubleClick(col, row);
        return OpenEditorOf<QLineEdit>();
    }
    // The open editor of a kind; a closed one lingers until deleted.
    template <typename Editor> Editor* OpenEditorOf()
    {
        for (auto* editor : grid->findChildren<Editor*>(QStringLiteral("SpreadCellEditor")))
            if (editor->isVisible()) return editor;
        return nullptr;
    }
};

} // namespace GridTest
