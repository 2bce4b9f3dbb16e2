#include "platform/grid/SpreadDelegate.h"

#include "platform/grid/SpreadModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QPainter>

namespace Grid {

void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const SpreadSheet* sheet = m_model->Sheet();
    if (!sheet) return;
    const int col = index.column() + 1, row = index.row() + 1;
    const CellType& type = sheet->TypeOf(col, row);
    if (type.kind != CellKind::CheckBox && type.kind != CellKind::Button && type.kind != CellKind::Picture) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    painter->fillRect(option.rect, ToQColor(sheet->BackColor(col, row)));
    if (type.kind == CellKind::CheckBox) {
        QStyleOptionButton box;
        box.state = QStyle::State_Enabled | (sheet->IsChecked(col, row) ? QStyle::State_On : QStyle::State_Off);
        const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
        const bool centred = type.caption.isEmpty() && sheet->HAlignOf(col, row) != HAlign::Left;
        const int x = centred ? option.rect.center().x() - indicator.width() / 2 : option.rect.left() + 2;
        box.rect = QRect(QPoint(x, option.rect.center().y() - indicator.height() / 2), indicator.size());
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
        if (!type.caption.isEmpty()) {
            painter->setPen(ToQColor(sheet->ForeColor(col, row)));
            painter->setFont(sheet->FontOf(col, row));
            painter->drawText(option.rect.adjusted(indicator.width() + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              type.caption);
        }
    } else if (type.kind == CellKind::Button) {
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.text = type.caption;
        button.state = sheet->IsEditable(col, row) ? QStyle::State_Enabled | QStyle::State_Raised : QStyle::State_Raised;
        button.palette = option.palette;
        button.palette.setColor(QPalette::ButtonText, ToQColor(sheet->ForeColor(col, row)));
        if (!type.picture.isNull()) {
            button.icon = QIcon(type.picture);
            button.iconSize = type.picture.size();
            if (type.pictureAlign == 2) button.direction = Qt::RightToLeft;
        }
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    } else if (!type.picture.isNull()) {
        QPixmap pm = type.picture;
        if (pm.width() > option.rect.width() || pm.height() > option.rect.height())
            pm = pm.scaled(option.rect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter->drawPixmap(option.rect.center() - QPoint(pm.width() / 2, pm.height() / 2), pm);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(option.palette.highlight().color(), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
}

QWidget* SpreadDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const SpreadSheet* sheet = m_model->Sheet();
    if (!sheet) return nullptr;
    const int col = index.column() + 1, row = index.row() + 1;
    const CellType& type = sheet->TypeOf(col, row);
    if (!type.IsTyped() || !sheet->IsEditable(col, row)) return nullptr;
    m_changed = false;
    QWidget* editor = nullptr;
    if (type.kind == CellKind::ComboBox) {
        auto* combo = new QComboBox(parent);
        combo->addItems(type.items);
        combo->setEditable(type.editable);
        if (type.editable && type.maxLength > 0) combo->lineEdit()->setMaxLength(type.maxLength);
        editor = combo;
    } else {
        auto* edit = new QLineEdit(parent);
        if (type.maxLength > 0) edit->setMaxLength(type.maxLength);
        if (type.IsNumeric()) {
            auto* validator = new QDoubleValidator(type.min, type.max, type.kind == CellKind::Integer ? 0 : type.decimals, edit);
            validator->setNotation(QDoubleValidator::StandardNotation);
            validator->setLocale(QLocale::c());
            edit->setValidator(validator);
        }
        editor = edit;
    }
    editor->setObjectName(QStringLiteral("SpreadCellEditor"));
    emit EditStarted(col, row);
    return editor;
}

void SpreadDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const SpreadSheet* sheet = m_model->Sheet();
    if (!sheet) return;
    const QString value = sheet->Value(index.column() + 1, index.row() + 1);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int i = combo->findText(value);
        if (i >= 0) combo->setCurrentIndex(i);
        else if (combo->isEditable()) combo->setEditText(value);
        else combo->setCurrentIndex(-1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(value);
    }
}

void SpreadDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const SpreadSheet* sheet = m_model->Sheet();
    if (!sheet) return;
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor)) text = edit->text();
    const QString before = sheet->Value(index.column() + 1, index.row() + 1);
    if (text == before) return;
    m_changed = true;
    model->setData(index, text, Qt::EditRole);
}

void SpreadDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    const bool changed = m_changed;
    m_changed = false;
    QStyledItemDelegate::destroyEditor(editor, index);
    emit EditEnded(index.column() + 1, index.row() + 1, changed);
}

} // namespace Grid
