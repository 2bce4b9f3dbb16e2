/*
 * Keeps the latest text of each panel number and passes it to a single listener; separately, a
 * label widget draws its text shortened to its width. Set stores the text before it calls the
 * listener, so a listener that reads Text gets the new one.
 */
#include "core/StatusPanels.h"

#include "platform/ProgramState.h"

#include <QMap>
#include <QPainter>

namespace StatusPanels {
namespace {
QMap<int, QString>& Texts()
{
    static QMap<int, QString> texts;
    return texts;
}
std::function<void(int, const QString&)>& Listener()
{
    static std::function<void(int, const QString&)> listener;
    return listener;
}
const ProgramState::Registrar reset{[] {
    Texts().clear();
    Listener() = nullptr;
}};
} // namespace

void Set(int panel, const QString& text)
{
    Texts()[panel] = text;
    if (Listener()) Listener()(panel, text);
}

QString Text(int panel) { return Texts().value(panel); }

// Texts set earlier are not replayed to a new listener.
void SetListener(std::function<void(int, const QString&)> listener) { Listener() = std::move(listener); }
} // namespace StatusPanels

StatusPanel::StatusPanel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    SetText(text);
}

void StatusPanel::SetText(const QString& text)
{
    setText(text);
    setToolTip(text);
}

QString StatusPanel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize StatusPanel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }
QSize StatusPanel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void StatusPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    // Drawn here because QLabel would cut off a long text; text() keeps it whole, so a wider panel
    // shows more.
    p.drawText(contentsRect(), int(alignment()), ShownText());
}
