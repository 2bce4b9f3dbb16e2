#pragma once
// The manual: its index page opened in the desktop's browser.
#include <QString>
#include <QStringList>

namespace Help {
// The installed manual beside the program (<prefix>/share/corvane/manual/index.htm); when the
// program runs from its build folder, the manual of the source tree.
QString ManualIndexPath();
// Opens the page with the opener; when it cannot, the "Info" message tells where the page is.
// The opener's answer is awaited briefly: one that fails at once (no program on the desktop
// for the page) is told, one still running by then is taken as opening it.
void OpenManual(const QString& indexPage);
// The opener's program and first arguments, the page's path following; xdg-open unless set.
void SetOpener(const QStringList& command);
} // namespace Help
