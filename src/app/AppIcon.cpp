#include "app/AppIcon.h"

#include "platform/report/Brand.h"

namespace AppIcon {

// Drawn where the report footers draw their logo, so both stay one picture.
QPixmap Picture(int size) { return QPixmap::fromImage(Report::Brand::Logo(size)); }

QIcon Icon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(Picture(size));
    return icon;
}

} // namespace AppIcon
