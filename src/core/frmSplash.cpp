/*
 * Draws the backdrop picture in code and rebuilds the shared member list when the page loads.
 * PaintPicture runs once at construction and again on every resize, so the picture is drawn at the
 * label's size instead of being stretched from an old one.
 */
#include "core/frmSplash.h"

#include "core/CoolPgBar.h"
#include "core/MemberList.h"
#include "core/Twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setMinimumSize(1, 1);
    // The pixmap's own size must not count in the layout, or the picture last painted would keep
    // the page from shrinking.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    CoolPgBar1 = new CoolPgBar(this);
    CoolPgBar1->setObjectName(QStringLiteral("CoolPgBar1"));
    CoolPgBar1->setFixedSize(Twips::ToPixels(3855), Twips::ToPixels(315));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 13, 3, 6);
    layout->addWidget(Image1, 1);
    layout->addSpacing(6);
    layout->addWidget(CoolPgBar1, 0, Qt::AlignHCenter);
    PaintPicture();
}

void frmSplash::Form_Load() { LoadMembers(); }

void frmSplash::CreateMembers()
{
    Module1::MemberList.reset(); // the old list goes first
    Module1::MemberList = MemberListOps::Create();
}

void frmSplash::LoadMembers()
{
    // Comes first because Load is handed the list itself, dereferenced from MemberList.
    CreateMembers();
    MemberListOps::Load(*Module1::MemberList, CoolPgBar1);
}

void frmSplash::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PaintPicture();
}

void frmSplash::PaintPicture()
{
    // The lower bound of 64 by 36 keeps the pixmap paintable while the label is still tiny; the
    // label scales it to fit.
    const QSize size = Image1->size().expandedTo(QSize(64, 36));
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(40, 70, 130));
    sky.setColorAt(0.65, QColor(190, 150, 100));
    sky.setColorAt(1, QColor(120, 85, 50));
    p.fillRect(picture.rect(), sky);
    QFont title = font();
    title.setBold(true);
    // A sixth of the height, but at least 12 pixels: a height of 360 gives 60, while 36 would give
    // 6 and is raised to 12.
    title.setPixelSize(std::max(12, size.height() / 6));
    p.setFont(title);
    p.setPen(QColor(250, 245, 230));
    // Raising the bottom edge by a fifth moves the centred title up by a tenth: 36 pixels at a
    // height of 360. The line below is lowered in the same way, by 45.
    p.drawText(picture.rect().adjusted(0, 0, 0, -size.height() / 5), Qt::AlignCenter, QStringLiteral("Corvane"));
    QFont sub = font();
    sub.setPixelSize(std::max(9, size.height() / 22));
    p.setFont(sub);
    p.drawText(picture.rect().adjusted(0, size.height() / 4, 0, 0), Qt::AlignCenter,
               QStringLiteral("The show office for western horse shows"));
    p.end();
    Image1->setPixmap(picture);
}
