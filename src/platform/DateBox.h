#pragma once
// A date box: typed as "M/d/yyyy" (the whole text, checked when the box is left or Return is
// pressed) or picked on the calendar. A text that is no date is refused: the box shows its date
// again and says so through Refused, so the screen can give its message. An empty box is a date of
// its own only where the screen allows it.
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace Platform {

class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    QDate date() const { return m_date; }  // invalid when the box is empty
    void setDate(const QDate& date);       // shows it; emits nothing
    void SetAllowEmpty(bool allow) { m_allowEmpty = allow; }
    void ShowCalendar();                   // the calendar of the box's date, inside the screen

signals:
    void dateChanged(const QDate& date);   // the user typed or picked another date (invalid: emptied)
    void Refused(const QString& typed);    // the typed text was no date; the stored one is shown again

private:
    void Commit();

    QDate m_date;
    bool m_allowEmpty = false;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace Platform
