#pragma once
// The program's picture: a horseshoe on a saddle-brown square, drawn at any size.
#include <QIcon>
#include <QPixmap>

namespace AppIcon {
QPixmap Picture(int size);
QIcon Icon();
} // namespace AppIcon
