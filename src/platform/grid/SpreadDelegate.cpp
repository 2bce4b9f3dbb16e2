#include "platform/grid/SpreadDelegate.h"

#include "platform/grid/GridKeys.h"
#include "platform/grid/SpreadModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace Grid {

namespace {
// A drop-down editor that tells when the user closes its list (a pick, Escape, a click elsewhere) and
// whether the pick changed.
class SpreadCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void(bool)> closedUp;

    void showPopup() override
    {
        m_openIndex = currentIndex();
        QComboBox::showPopup();
        QWidget* list = view()->window();
        if (!list->isVisible()) return;
        m_open = true;
        list->installEventFilter(this); // Escape closes the list without passing hidePopup
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_open && event->type() == QEvent::Hide && watched == view()->window()) {
            m_open = false;
            // The list hides before it hands over the pick; read the pick once that is done. Escape may
            // close the editor meanwhile, so the grid's viewport holds the call, not the editor.
            QTimer::singleShot(0, parentWidget(), [self = QPointer<SpreadCombo>(this), report = closedUp, before = m_openIndex] {
                if (report) report(self && self->currentIndex() != before);
            });
        }
        return QComboBox::eventFilter(watched, event);
    }

private:
    bool m_open = false;
    int m_openIndex = -1;
};

// Several columns: a table as the list, the shown column as the combo's text.
void FillColumns(QComboBox* combo, const CellType& type)
{
    int width = 0;
    for (const auto& item : type.columns) width = std::max(width, int(item.size()));
    auto* model = new QStandardItemModel(int(type.columns.size()), width, combo);
    for (int r = 0; r < int(type.columns.size()); ++r)
        for (int c = 0; c < type.columns[r].size(); ++c) model->setItem(r, c, new QStandardItem(type.columns[r][c]));
    auto* list = new QTableView(combo);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(false);
    combo->setModel(model);
    combo->setView(list);
    combo->setModelColumn(std::min(type.shownColumn, std::max(0, width - 1)));
    list->resizeColumnsToContents();
    int total = 0;
    for (int c = 0; c < width; ++c) total += list->columnWidth(c);
    list->setMinimumWidth(total + list->frameWidth() * 2);
}
} // namespace

void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const SpreadSheet* sheet = m_model->Sheet();
    if (!sheet) return;
    const int col = index.column() + 1, row = index.row() + 1;
    const CellType& type = sheet->TypeOf(col, row);
    if (type.kind != CellKind::CheckBox && type.kind != CellKind::Button && type.kind != CellKind::Picture) {
        if (!PaintLine(painter, option, col, row)) QStyledItemDelegate::paint(painter, option, index);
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

bool SpreadDelegate::PaintLine(QPainter* painter, const QStyleOptionViewItem& option, int col, int row) const
{
    // Selection, the focus frame and an open edit are drawn from rectangles Qt measures anew; those
    // few cells keep its own painting. So does another style, which may draw items its own way.
    constexpr QStyle::State kOwnPaint = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing;
    if ((option.state & kOwnPaint) || option.direction != Qt::LeftToRight
        || (option.decorationPosition != QStyleOptionViewItem::Left && option.decorationPosition != QStyleOptionViewItem::Right))
        return false;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0) return false;
    const SpreadSheet& sheet = *m_model->Sheet();
    const QString text = displayText(sheet.Text(col, row), option.locale);
    // The text inside the item's margins, as the style draws it.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    const Qt::Alignment alignment = m_model->AlignmentOf(col, row);
    const QFont& font = CellFont(sheet, col, row, option.font);
    TextLines::Line* line = nullptr;
    if (!text.isEmpty()) {
        line = &m_lines.Find(text, font, textRect.width(), QStyle::visualAlignment(Qt::LeftToRight, alignment),
                             option.features & QStyleOptionViewItem::WrapText);
        if (!line->whole) return false;
    }
    // As Fusion paints an unselected item: its background (here always a plain colour), then the text
    // clipped to the cell. The view paints its cells unclipped, so the clip is switched off again and
    // the pen put back, without saving the painter's whole state. A line whose glyphs lie a pixel
    // inside the cell draws nothing the clip would cut: it goes unclipped.
    const int top = line ? QStyle::alignedRect(Qt::LayoutDirectionAuto, alignment, line->size, textRect).top() : 0;
    const Bgr back = sheet.BackColor(col, row), fore = sheet.ForeColor(col, row);
    // A line painted before in a cell of this look is copied from the pixels it left.
    const QImage* target = line ? CopyTarget(painter) : nullptr;
    TextLines::Look look;
    if (target) {
        look = {option.rect.size(), QPoint(textRect.x(), top) - option.rect.topLeft(), ToQColor(back).rgba(), ToQColor(fore).rgba(),
                target->format(), painter->renderHints()};
        if (const QImage* kept = m_lines.Kept(*line, look)) {
            if (!painter->hasClipping() && CopyInto(*painter, *target, *kept, painter->deviceTransform().map(option.rect.topLeft())))
                return true;
            // Opaque: copied as it is, it lands as painted over.
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->drawImage(option.rect.topLeft(), *kept);
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            return true;
        }
    }
    // The cell's pixels, all to be painted now, are kept when the whole cell lies in the painted part:
    // inside the painter's clip (a view with spans clips its other cells) and the region being painted.
    const bool unclipped = !painter->hasClipping();
    QRect pixels;
    bool keep = target && (unclipped || QRegion(option.rect).subtracted(painter->clipRegion()).isEmpty());
    if (keep) {
        pixels = painter->deviceTransform().mapRect(option.rect);
        const QRegion painted = painter->paintEngine()->systemClip();
        keep = target->rect().contains(pixels) && (painted.isEmpty() || QRegion(pixels).subtracted(painted).isEmpty());
    }
    // A kept cell is painted clipped, which costs less than measuring its glyphs once.
    const bool inside = !keep && (!line || QRectF(option.rect).adjusted(1, 1, -1, -1).contains(line->Ink().translated(textRect.x(), top)));
    const QPen pen = painter->pen();
    const auto paintCell = [&] {
        painter->fillRect(option.rect, ToQColor(back));
        if (!line) return;
        painter->setPen(ToQColor(fore));
        line->layout.draw(painter, QPointF(textRect.x(), top));
    };
    if (inside) {
        paintCell();
        painter->setPen(pen);
    } else if (!unclipped) {
        painter->save();
        painter->setClipRect(option.rect);
        paintCell();
        painter->restore();
    } else {
        painter->setClipRect(option.rect);
        paintCell();
        painter->setClipping(false);
        painter->setPen(pen);
    }
    if (keep) m_lines.Keep(*line, look, target->copy(pixels));
    return true;
}

const QImage* SpreadDelegate::CopyTarget(QPainter* painter)
{
    // A copy of a cell's pixels lands as painting them does only on a raster picture of one of the
    // grids' formats, at whole pixels, opaque, and where nothing below shows through.
    QPaintEngine* engine = painter->paintEngine();
    QPaintDevice* device = engine && engine->type() == QPaintEngine::Raster ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) return nullptr;
    const QTransform& place = painter->deviceTransform();
    if (place.type() > QTransform::TxTranslate || place.dx() != std::round(place.dx()) || place.dy() != std::round(place.dy()))
        return nullptr;
    if (painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver) return nullptr;
    return image;
}

bool SpreadDelegate::CopyInto(QPainter& painter, const QImage& target, const QImage& kept, QPoint at)
{
    // Row by row into the picture itself, where the whole cell lies in the one rectangle being painted:
    // what the painter's copy does, without its cost a cell. The picture is the painter's own, unshared.
    const QRect pixels(at, kept.size());
    const QRegion painted = painter.paintEngine()->systemClip();
    if (!target.rect().contains(pixels) || !target.isDetached() || kept.format() != target.format()) return false;
    if (!painted.isEmpty() && !(painted.rectCount() == 1 && painted.boundingRect().contains(pixels))) return false;
    uchar* bits = const_cast<QImage&>(target).bits();
    const qsizetype line = target.bytesPerLine(), bytes = qsizetype(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(bits + (pixels.y() + y) * line + qsizetype(pixels.x()) * 4, kept.constScanLine(y), std::size_t(bytes));
    return true;
}

const QFont& SpreadDelegate::CellFont(const SpreadSheet& sheet, int col, int row, const QFont& viewFont) const
{
    // Keyed by what the sheet's FontOf is made of.
    const double size = sheet.FontSize(col, row);
    const bool bold = sheet.FontBold(col, row);
    const QFont grid = sheet.DefaultFont();
    if (m_font.size != size || m_font.bold != bold || m_font.grid != grid || m_font.view != viewFont)
        m_font = {size, bold, grid, viewFont, sheet.FontOf(col, row).resolve(viewFont)};
    return m_font.resolved;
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
        auto* combo = new SpreadCombo(parent);
        if (type.columns.empty()) combo->addItems(type.items);
        else FillColumns(combo, type);
        combo->closedUp = [this, combo = QPointer<QComboBox>(combo), cell = QPersistentModelIndex(index)](bool changed) {
            if (!cell.isValid()) return;
            if (changed && combo) emit const_cast<SpreadDelegate*>(this)->commitData(combo); // the handler reads the new text
            emit ComboCloseUp(cell.column() + 1, cell.row() + 1, changed);
        };
        combo->setEditable(type.editable);
        // Return in an editable combo would add the typed text as an item of the editor's own list; its
        // index, beyond the cell's items, would then clear the cell. The typed text is the cell's.
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (type.editable && type.maxLength > 0) combo->lineEdit()->setMaxLength(type.maxLength);
        editor = combo;
    } else {
        auto* edit = new QLineEdit(parent);
        if (type.maxLength > 0) edit->setMaxLength(type.maxLength);
        if (type.kind == CellKind::Date) edit->setMaxLength(10);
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
    const int col = index.column() + 1, row = index.row() + 1;
    const QString value = sheet->Value(col, row);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int i = sheet->ComboIndex(col, row);
        if (i >= 0) combo->setCurrentIndex(i);
        else if (combo->isEditable()) combo->setEditText(value);
        else combo->setCurrentIndex(-1);
        // Typing on the cell replaces its text, as in a text cell.
        if (combo->isEditable()) combo->lineEdit()->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(sheet->TypeOf(col, row).kind == CellKind::Date ? sheet->Text(col, row) : value);
    }
}

void SpreadDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    SpreadSheet* sheet = m_model->Sheet();
    if (!sheet) return;
    const int col = index.column() + 1, row = index.row() + 1;
    const QString before = sheet->Value(col, row);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString text = combo->currentText();
        int picked = combo->currentIndex();
        if (picked >= 0 && combo->itemText(picked) != text) picked = -1; // typed over the pick
        if (text == before && picked == sheet->ComboIndex(col, row)) return;
        m_changed = true;
        if (picked >= 0) sheet->SetComboIndex(col, row, picked);
        else model->setData(index, text, Qt::EditRole);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return;
    QString text = edit->text();
    if (sheet->TypeOf(col, row).kind == CellKind::Date) {
        bool ok = false;
        text = DateToStore(text, &ok);
        if (!ok) return; // not a date: the cell keeps its value
    }
    if (text == before) return;
    m_changed = true;
    model->setData(index, text, Qt::EditRole);
}

// Qt's own filter takes Ctrl+Tab for Tab and opens the next cell: the keys that leave the grid end the
// edit, keeping what was typed, and then leave.
bool SpreadDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        if (const int way = LeaveKey(*static_cast<QKeyEvent*>(event))) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit LeaveGrid(way > 0);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void SpreadDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    const bool changed = m_changed;
    m_changed = false;
    QStyledItemDelegate::destroyEditor(editor, index);
    emit EditEnded(index.column() + 1, index.row() + 1, changed);
}

} // namespace Grid
