#pragma once
// The manual: its index page opened in the desktop's browser.
#include <QString>

namespace Help {
// The installed manual beside the program (<prefix>/share/corvane/manual/index.htm); when the
// program runs from its build folder, the manual of the source tree.
QString ManualIndexPath();
// Opens the page; when it cannot, the "Info" message tells where the page is.
void OpenManual(const QString& indexPage);
} // namespace Help
