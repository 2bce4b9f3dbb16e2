/*
 * Builds a narrow tool window that stacks captions and bold fields in one column, and closes it
 * when a key is let go. The constructor leaves the labels and lists empty, so their content has to
 * be set from outside through the public pointers. Letting go of F10 hides the window and then
 * runs the callback.
 */
#include "run/frmRunRaceView.h"

#include "platform/NamedWidgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

void Large(QWidget* w, double points)
{
    QFont f = w->font();
    f.setBold(true);
    f.setPointSizeF(points);
    w->setFont(f);
}

} // namespace

frmRunRaceView::frmRunRaceView(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) // no control box, no minimise or maximise
{
    using NamedWidgets::Named;
    setObjectName(QStringLiteral("frmRunRaceView"));
    setWindowTitle(QStringLiteral("Running"));
    auto* box = new QVBoxLayout(this);
    auto caption = [&](const char* text) {
        auto* label = new QLabel(QLatin1String(text), this);
        Large(label, 14.25);
        box->addWidget(label);
    };
    caption("Running");
    lblDrawNumber = Named(new QLabel(this), QStringLiteral("lblDrawNumber"));
    Large(lblDrawNumber, 18);
    box->addWidget(lblDrawNumber);
    caption("Name");
    lstName = Named(new QListWidget(this), QStringLiteral("lstName"));
    Large(lstName, 14.25);
    box->addWidget(lstName);
    caption("Stock");
    lstStock = Named(new QListWidget(this), QStringLiteral("lstStock"));
    Large(lstStock, 14.25);
    box->addWidget(lstStock);
    caption("-- Bio --");
    lblBio = Named(new QLabel(this), QStringLiteral("lblBio"));
    lblBio->setWordWrap(true);
    Large(lblBio, 14.25);
    // The stretch of 1 gives spare height to the bio, as the other widgets have none.
    box->addWidget(lblBio, 1);
    resize(420, 480);
}

void frmRunRaceView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send repeated releases, which would hide the window while F10 is still down.
    if (event->key() == Qt::Key_F10 && !event->isAutoRepeat()) {
        hide();
        // Calling an empty std::function throws, so an unset callback is skipped.
        if (Released) Released();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
