/*
 * Turns a value and a maximum into a percentage and shows it on an inner frame, either painted
 * there or by moving a child label. Setting the value drives the display: DrawBar fixes what is to
 * be shown in m_shownPercent, m_shownCaption and m_cleared, Refresh asks for a repaint, and the
 * surface widget calls back into PaintSurface, which draws from that stored state. Most other
 * setters only store and signal, so range, style and caption settings belong before the value.
 */
#include "core/CoolPgBar.h"

#include "platform/Values.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>

// The bar's own surface (Picture1): draws what the control last drew, over the back picture.
class CoolPgBarSurface : public QFrame {
public:
    CoolPgBarSurface(CoolPgBar* owner) : QFrame(owner), m_owner(owner) {}

protected:
    // The base class draws the border first; the owner then paints only inside contentsRect, so
    // the border stays visible. The owner is also the Qt parent, so the pointer stays valid as
    // long as this child lives.
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        m_owner->PaintSurface(p, contentsRect());
    }

private:
    CoolPgBar* m_owner;
};

namespace {

// The sixteen two-operand raster operations, by their numbers.
QPainter::CompositionMode RasterMode(int drawMode)
{
    // setDrawMode and ReadProperties keep the number within 1 to 16, so the default branch serves
    // 13 alone. Mode 11 leaves the destination as it is, which makes the bar itself invisible.
    switch (drawMode) {
    case 1: return QPainter::RasterOp_ClearDestination;
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3: return QPainter::RasterOp_NotSourceAndDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 5: return QPainter::RasterOp_SourceAndNotDestination;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    case 11: return QPainter::CompositionMode_Destination;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;
    case 14: return QPainter::RasterOp_SourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    case 16: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_Source; // 13 copies the pen
    }
}

QFont AmbientFont(const QWidget* w) { return w->parentWidget() ? w->parentWidget()->font() : QApplication::font(); }

QColor DefaultForeColor() { return QColor(50, 50, 150); }
// Asked for at each call, so WriteProperties compares with the palette in force at saving, not the
// one at construction.
QColor DefaultBackColor() { return QApplication::palette().color(QPalette::Button); }

} // namespace

CoolPgBar::CoolPgBar(QWidget* parent) : QWidget(parent)
{
    m_foreColor = DefaultForeColor();
    m_backColor = DefaultBackColor();
    m_picture1 = new CoolPgBarSurface(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picture1->setLineWidth(1);
    m_font = m_picture1->font();
    m_picCover = new QLabel(m_picture1);
    m_picCover->setObjectName(QStringLiteral("picCover"));
    m_picCover->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Both child widgets must exist by now, because setStyle works on the cover and the surface
    // without checking them.
    setStyle(m_style); // hides the cover, removes both pictures
    PlacePicture1();
}

// Value 1 of Max 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38. The early return also
// keeps a zero Max out of the division. A negative Value gives a negative percentage, which
// PaintSurface clamps.
int CoolPgBar::Percent(int value, int max)
{
    if (max <= 0) return 100;
    // Worked out in 64 bits: a large Value cannot overflow the product.
    return static_cast<int>(Values::RoundHalfEven(static_cast<double>(static_cast<qint64>(value) * 100) / max));
}

QString CoolPgBar::PercentCaption(int percent)
{
    // Zero shows as a bare percent sign without a digit.
    return (percent == 0 ? QString() : QString::number(percent)) + QLatin1Char('%');
}

void CoolPgBar::setValue(int value)
{
    m_value = value;
    emit PropertyChanged(QStringLiteral("Value"));
    // A Value equal to Max still draws, as 100 percent; only one beyond it blanks the bar. In that
    // case Drawn is not emitted and m_shownPercent keeps its last figure.
    if (m_max < m_value) {
        ClearPicture();
        return;
    }
    UpdateBar();
}

void CoolPgBar::setMax(int max)
{
    m_max = max;
    emit PropertyChanged(QStringLiteral("Max"));
}

void CoolPgBar::setForeColor(const QColor& color)
{
    m_foreColor = color;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void CoolPgBar::setBackColor(const QColor& color)
{
    m_backColor = color;
    m_picture1->update();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void CoolPgBar::setDrawMode(int mode)
{
    // The check comes before the assignment, so a refused mode leaves the old one in force and
    // sends no signal. The other setters that throw follow the same order.
    if (mode < 1 || mode > 16) throw CoolPgBarError(ErrInvalidValue, QStringLiteral("Invalid property value"));
    m_drawMode = mode;
    emit PropertyChanged(QStringLiteral("DrawMode"));
}

void CoolPgBar::setFont(const QFont& font)
{
    m_font = font;
    m_picture1->setFont(font);
    emit PropertyChanged(QStringLiteral("Font"));
}

void CoolPgBar::setBorderStyle(int style)
{
    if (style != 0 && style != 1) throw CoolPgBarError(ErrInvalidValue, QStringLiteral("Invalid property value"));
    m_borderStyle = style;
    m_picture1->setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void CoolPgBar::setCaption(const QString& caption)
{
    m_caption = caption;
    emit PropertyChanged(QStringLiteral("Caption"));
}

void CoolPgBar::setOrientation(int orientation)
{
    if (orientation != 0 && orientation != 1)
        throw CoolPgBarError(ErrOrientation, QStringLiteral("Invalid Style value (0 or 1 only)"));
    m_orientation = orientation;
    emit PropertyChanged(QStringLiteral("Orientation"));
}

void CoolPgBar::setCaptionStyle(int style)
{
    if (style < 0 || style > 2) throw CoolPgBarError(ErrCaptionStyle, QStringLiteral("Invalid Style value (0, 1, or 2 only)"));
    m_captionStyle = style;
    emit PropertyChanged(QStringLiteral("CaptionStyle"));
}

void CoolPgBar::setStyle(int style)
{
    // Style 0 drops both pictures and style 1 wipes the caption and its style, so going back to
    // the earlier style does not bring the old settings back. The cover is not placed by progress
    // here; the next DrawBar does that.
    if (style != 0 && style != 1) throw CoolPgBarError(ErrStyle, QStringLiteral("Invalid Style value (0 or 1 only)"));
    m_style = style;
    if (style == 0) {
        m_picCover->hide();
        m_backPicture = QPixmap();
        m_coverPicture = QPixmap();
        m_picCover->setPixmap(QPixmap());
    } else {
        m_caption.clear();
        m_captionStyle = 0;
        m_picCover->move(0, 0);
        m_picCover->resize(m_picCover->width(), m_picture1->contentsRect().height());
        m_picCover->show();
    }
    m_picture1->update();
    emit PropertyChanged(QStringLiteral("Style"));
}

void CoolPgBar::setBackPicture(const QPixmap& picture)
{
    m_backPicture = picture;
    emit PropertyChanged(QStringLiteral("Picture"));
    // A null picture returns to the drawn bar, and setStyle(0) then discards the cover picture
    // too.
    if (picture.isNull()) {
        setStyle(0);
        return;
    }
    setStyle(1);
    // The control grows by the border on both sides so that the picture fits inside it: with a 1
    // pixel frame, a 200 by 20 picture makes the control 202 by 22.
    const int frame = m_picture1->frameWidth() * 2;
    resize(picture.width() + frame, picture.height() + frame);
    PlacePicture1(); // at once: a hidden control gets its resize event only when shown
}

void CoolPgBar::setCoverPicture(const QPixmap& picture)
{
    m_coverPicture = picture;
    m_picCover->setPixmap(picture);
    emit PropertyChanged(QStringLiteral("Picture"));
    setStyle(picture.isNull() ? 0 : 1);
}

void CoolPgBar::ReadProperties(const QVariantMap& bag)
{
    // Value and Max go straight into their fields, so loading draws no progress; the next setValue
    // does.
    m_value = bag.value(QStringLiteral("Value"), 1).toInt();
    m_max = bag.value(QStringLiteral("Max"), 100).toInt();
    setCaption(bag.value(QStringLiteral("Caption"), QString()).toString());
    m_foreColor = bag.value(QStringLiteral("ForeColor"), DefaultForeColor()).value<QColor>();
    m_backColor = bag.value(QStringLiteral("BackColor"), DefaultBackColor()).value<QColor>();
    const int drawMode = bag.value(QStringLiteral("DrawMode"), 10).toInt();
    // An unknown mode falls back to 10 here instead of throwing, unlike in setDrawMode.
    m_drawMode = drawMode >= 1 && drawMode <= 16 ? drawMode : 10;
    m_font = bag.value(QStringLiteral("Font"), AmbientFont(this)).value<QFont>();
    m_picture1->setFont(m_font);
    m_backPicture = bag.value(QStringLiteral("BackPicture")).value<QPixmap>();
    m_coverPicture = bag.value(QStringLiteral("CoverPicture")).value<QPixmap>();
    m_picCover->setPixmap(m_coverPicture);
    // A saved code out of range is refused by its setter; the control keeps its current value.
    const auto tryCode = [](auto set) { try { set(); } catch (const CoolPgBarError&) {} };
    tryCode([&] { setBorderStyle(bag.value(QStringLiteral("BorderStyle"), 1).toInt()); });
    // Style comes after the pictures, since style 0 must clear them, and before CaptionStyle,
    // which style 1 would otherwise reset to 0.
    tryCode([&] { setStyle(bag.value(QStringLiteral("Style"), 0).toInt()); });
    tryCode([&] { setOrientation(bag.value(QStringLiteral("Orientation"), 0).toInt()); });
    tryCode([&] { setCaptionStyle(bag.value(QStringLiteral("CaptionStyle"), 0).toInt()); });
}

QVariantMap CoolPgBar::WriteProperties() const
{
    QVariantMap bag;
    // An omitted entry comes back as the fallback in ReadProperties, so the defaults given here
    // and there must stay equal.
    const auto put = [&bag](const char* name, const QVariant& value, const QVariant& fallback) {
        if (value != fallback) bag.insert(QLatin1String(name), value);
    };
    put("Value", m_value, 1);
    put("Max", m_max, 100);
    put("ForeColor", m_foreColor, DefaultForeColor());
    put("BackColor", m_backColor, DefaultBackColor());
    put("DrawMode", m_drawMode, 10);
    put("Font", m_font, AmbientFont(this));
    put("BorderStyle", m_borderStyle, 1);
    put("Style", m_style, 0);
    if (!m_backPicture.isNull()) bag.insert(QStringLiteral("BackPicture"), m_backPicture);
    if (!m_coverPicture.isNull()) bag.insert(QStringLiteral("CoverPicture"), m_coverPicture);
    put("Orientation", m_orientation, 0);
    put("Caption", m_caption, QString());
    put("CaptionStyle", m_captionStyle, 0);
    return bag;
}

void CoolPgBar::UpdateBar() { DrawBar(Percent(m_value, m_max)); }

void CoolPgBar::DrawBar(int percent)
{
    m_shownPercent = percent;
    if (m_style == 0) {
        // Caption style 0 empties the stored caption itself, style 1 overwrites it with the
        // percentage, and style 2 leaves the text that was set. The result is copied to
        // m_shownCaption, so a later setCaption does not alter what is on screen.
        if (m_captionStyle == 0) m_caption.clear();
        else if (m_captionStyle == 1) m_caption = PercentCaption(percent);
        m_shownCaption = m_caption;
        m_cleared = false;
    } else {
        m_cleared = true; // the drawn bar is cleared; the cover shows the progress
        const QRect area = m_picture1->contentsRect();
        if (m_orientation == 0) {
            m_picCover->resize(area.size());
            // The cover slides right and uncovers the back picture from the left: at 25 percent of
            // a 200 pixel area it moves 50 pixels. In the vertical case it slides up, uncovering
            // from the bottom. The surface clips the part that leaves it.
            m_picCover->move(area.left() + percent * area.width() / 100, area.top());
        } else {
            m_picCover->move(area.left(), area.top() - percent * area.height() / 100);
        }
    }
    Refresh();
    emit Drawn(m_caption, percent);
}

void CoolPgBar::ClearPicture()
{
    m_cleared = true;
    Refresh();
}

void CoolPgBar::Refresh()
{
    // The bar shows each change at once; a loop that sets it thousands of times a second is
    // repainted at most every 40 ms and the last change shows at the next paint.
    m_picture1->update();
    if (!m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= 40) {
        m_picture1->repaint();
        m_sinceRepaint.restart();
    }
}

void CoolPgBar::PaintSurface(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, m_backColor);
    if (!m_backPicture.isNull()) painter.drawPixmap(area.topLeft(), m_backPicture);
    // In style 1 the background and back picture are all that is painted here; the cover label
    // paints itself on top.
    if (m_cleared || m_style != 0 || area.isEmpty()) return;
    // Raster operations need a raster surface: draw into an image, then show it.
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(m_backColor);
    {
        // This painter lives in an inner block so that it has finished with the image before
        // drawImage reads it.
        QPainter p(&image);
        p.setFont(m_font);
        p.setPen(m_foreColor);
        const QFontMetrics fm(m_font);
        const int tw = fm.horizontalAdvance(m_shownCaption), th = fm.height();
        p.drawText(QPoint((image.width() - tw) / 2, (image.height() - th) / 2 + fm.ascent()), m_shownCaption);
        // Set only after the text, so the caption is drawn normally and the bar is then combined
        // with it. With the default mode 10 on a white background, the bar takes the fore colour
        // and the caption pixels under it, being that same colour, turn white.
        p.setCompositionMode(RasterMode(m_drawMode));
        const int w = image.width(), h = image.height();
        const int pct = std::clamp(m_shownPercent, 0, 100);
        // The vertical bar grows from the bottom: 30 percent of a height of 50 is 15 pixels,
        // starting at y 35. Integer division rounds down, so a small percentage of a short side
        // can give no bar.
        const QRect bar = m_orientation == 0 ? QRect(0, 0, pct * w / 100, h)
                                             : QRect(0, h - pct * h / 100, w, pct * h / 100);
        if (!bar.isEmpty()) p.fillRect(bar, m_foreColor);
    }
    painter.drawImage(area.topLeft(), image);
}

void CoolPgBar::PlacePicture1()
{
    // The surface is sized first because FitCover measures its contents rectangle.
    m_picture1->setGeometry(rect());
    FitCover();
}

void CoolPgBar::FitCover()
{
    // Only the size is adjusted; the cover's offset follows at the next DrawBar.
    if (m_style == 1) m_picCover->resize(m_picture1->contentsRect().size());
}

void CoolPgBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlacePicture1();
}
