#pragma once
// The texts of the main window's status bar panels; the window listens, tests read them.
#include <QLabel>
#include <QString>
#include <functional>

namespace StatusPanels {
// The status bar's passing message (shown over the panels for a while).
inline constexpr int Message = 0;
void Set(int panel, const QString& text); // panels 1 and 2, or Message
QString Text(int panel);
void SetListener(std::function<void(int, const QString&)> listener);
} // namespace StatusPanels

// One panel of the status bar. A long text (a database path) is shortened in the middle and
// shown whole as the tooltip: the panel never asks for more width than the window has.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(const QString& text, QWidget* parent = nullptr);
    void SetText(const QString& text);
    QString ShownText() const; // the text as it fits the panel now

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
