/*
 * Paints the logo afresh on each call, with every measure a fraction of size, so the picture keeps
 * its proportions at any size.
 */
#include "platform/report/Brand.h"

#include <QPainter>
#include <QPainterPath>

namespace Report::Brand {

QImage Logo(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(139, 90, 43));
    p.drawRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.18, s * 0.18);
    // The horseshoe: an open arc, heels down.
    QPen shoe(QColor(245, 235, 215), s * 0.13, Qt::SolidLine, Qt::FlatCap);
    p.setPen(shoe);
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: from -30
    // through 240 to 210 degrees, which leaves the lower 120 open.
    p.drawArc(QRectF(s * 0.24, s * 0.2, s * 0.52, s * 0.56), -30 * 16, 240 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(139, 90, 43));
    for (const qreal a : {0.33, 0.5, 0.67}) p.drawEllipse(QPointF(s * a, s * (a == 0.5 ? 0.24 : 0.29)), s * 0.022, s * 0.022);
    return image;
}

} // namespace Report::Brand
