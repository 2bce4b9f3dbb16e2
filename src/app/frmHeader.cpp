/*
 * Builds the strip: picture and brand at the left, the title in the middle, the version above the
 * maker at the right. The main window writes the title into lblHeader and, at start-up, puts
 * VersionText into Label2. The labels are children of the frame and are destroyed with it.
 */
#include "app/frmHeader.h"

#include "app/AppIcon.h"
#include "core/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmHeader::frmHeader(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frmHeader"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedHeight(Twips::ToPixels(600));

    // At 15 twips to the pixel the strip is 40 pixels high and the picture 32, which leaves room
    // for margins and frame.
    const int picture = Twips::ToPixels(600) - 8;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(AppIcon::Picture(picture));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setText(QStringLiteral("Corvane"));
    QFont brand = Image2->font();
    brand.setBold(true);
    brand.setItalic(true);
    Image2->setFont(brand);

    lblHeader = new QLabel(this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setAlignment(Qt::AlignCenter);
    QFont big = lblHeader->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    lblHeader->setFont(big);

    Label2 = new QLabel(QStringLiteral("Ver: x.x.x"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Quennet"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(Label2);
    right->addWidget(Label1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(Image1);
    layout->addWidget(Image2);
    layout->addWidget(lblHeader, 1);
    layout->addLayout(right);
    // Fixed widths keep the title from shifting when the real version replaces "x.x.x".
    Label2->setFixedWidth(Twips::ToPixels(1500));
    Label1->setFixedWidth(Twips::ToPixels(1500));
}

QString frmHeader::VersionText()
{
    // Version numbers 2, 4 and 1 give "Ver: 2.4.1".
    return QStringLiteral("Ver: %1.%2.%3").arg(CORVANE_VERSION_MAJOR).arg(CORVANE_VERSION_MINOR).arg(CORVANE_VERSION_PATCH);
}
