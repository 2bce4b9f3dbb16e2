/*
 * Keeps one date behind an editable line and lets the user change it by typing or from a calendar
 * popup. Both ways store the new date in m_date before dateChanged goes out, so a handler that
 * calls date() already reads the new one.
 */
#include "platform/DateBox.h"

#include "platform/Values.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace Platform {

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("M/d/yyyy"));
    QAction* pick = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("calendar"));
    connect(pick, &QAction::triggered, this, &DateBox::ShowCalendar);
    connect(this, &QLineEdit::editingFinished, this, &DateBox::Commit);
}

void DateBox::setDate(const QDate& date)
{
    m_date = date.isValid() ? date : QDate();
    setText(Values::ShortDate(m_date));
}

void DateBox::Commit()
{
    const QString typed = text().trimmed();
    // Leaving the box unchanged also ends editing, so text that still matches the stored date
    // stops here without a signal.
    if (typed == Values::ShortDate(m_date)) return;
    if (typed.isEmpty() && m_allowEmpty) {
        m_date = QDate();
        emit dateChanged(m_date);
        return;
    }
    const QDate d = Values::TypedDate(typed);
    if (!d.isValid()) {
        // The stored text goes back before Refused is sent, so the next end of editing passes the
        // check at the top and the same text is not refused twice.
        setText(Values::ShortDate(m_date));
        emit Refused(typed);
        return;
    }
    m_date = d;
    setText(Values::ShortDate(m_date)); // "06/20/2027" shows as the box shows dates
    emit dateChanged(m_date);
}

void DateBox::ShowCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calendarPopup"));
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setMinimumDate(QDate(1900, 1, 1));
        m_calendar->setMaximumDate(QDate(2100, 12, 31));
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            m_calendar->hide();
            if (d == m_date) return;
            m_date = d;
            setText(Values::ShortDate(d));
            emit dateChanged(d);
        });
    }
    m_calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    m_calendar->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        const QSize size = m_calendar->sizeHint();
        // The inner max keeps the upper bound from falling below the lower, which std::clamp
        // requires. On a screen running from 0 to 1919, a calendar 300 wide asked for at 1800
        // opens at 1619.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        if (at.y() + size.height() > room.bottom()) at.setY(std::max(room.top(), mapToGlobal(QPoint(0, 0)).y() - size.height()));
    }
    m_calendar->move(at);
    m_calendar->show();
}

} // namespace Platform
