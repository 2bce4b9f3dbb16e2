#pragma once
// Draws the cell kinds that Qt's item delegate does not (check boxes, buttons, pictures) and opens the
// editor of a typed cell: a line edit held to the kind's length and number range (dates typed as
// "M/d/yyyy"), or a drop-down of one or several columns. A text cell's single line is painted from a
// kept layout; what that cannot draw as Qt does goes to Qt's own painting.
#include "platform/grid/TextLines.h"

#include <QStyledItemDelegate>

namespace Grid {

class SpreadModel;
class SpreadSheet;

class SpreadDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SpreadDelegate(SpreadModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

signals:
    void EditStarted(int col, int row) const;
    void EditEnded(int col, int row, bool changed) const;
    void ComboCloseUp(int col, int row, bool selChanged) const; // the user closed a drop-down's list
    void LeaveGrid(bool forward) const; // Ctrl+Tab or Ctrl+Shift+Tab in an editor, whose edit has ended

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
    // A text cell whose text is one line within the cell, neither selected, framed as the focus nor in
    // edit, in the Fusion style: painted as Qt's item painting paints it, from the kept line. False,
    // painting nothing, for any other cell.
    bool PaintLine(QPainter* painter, const QStyleOptionViewItem& option, int col, int row) const;
    SpreadModel* Model() const { return m_model; }
    int KeptPictures() const { return m_lines.PictureCount(); }

private:
    // The picture the painter paints into, where a copy of a cell's pixels gives what painting the cell
    // gives; null elsewhere.
    static const QImage* CopyTarget(QPainter* painter);
    // A kept cell copied straight into the target at that pixel; false, copying nothing, where the
    // painter's own copy must go.
    static bool CopyInto(QPainter& painter, const QImage& target, const QImage& kept, QPoint at);
    // The cell's font as Qt's item painting takes it, the sheet's resolved against the view's; cells
    // share a few, so the last is kept.
    const QFont& CellFont(const SpreadSheet& sheet, int col, int row, const QFont& viewFont) const;

    SpreadModel* m_model;
    mutable bool m_changed = false;
    mutable TextLines m_lines;
    mutable struct {
        double size = -1;
        bool bold = false;
        QFont grid, view, resolved;
    } m_font;
};

} // namespace Grid
