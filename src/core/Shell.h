#pragma once
// What pages and lower subsystems may ask of the main window without knowing it:
// the header title, the caption, and the splash page that rebuilds the member list.
#include <QString>
#include <functional>

namespace Shell {

struct Hooks {
    std::function<void(const QString&)> setHeaderTitle;
    std::function<void(const QString&)> setCaption;
    std::function<void()> showSplash;
};

// The main window registers itself; with nothing registered the calls do nothing.
void SetHooks(Hooks hooks);
void ClearHooks();

void SetHeaderTitle(const QString& title); // frmHeader.lblHeader
void SetCaption(const QString& caption);   // the main window's caption
void ShowSplash();                          // shows the splash page again, rebuilding MemberList

} // namespace Shell
