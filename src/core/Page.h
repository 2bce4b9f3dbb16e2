#pragma once
// A working page of the menu. The menu creates it (its load), shows it beside the menu, gives it
// the focus and then activates it; to close it the menu runs its unload, then deletes it.
// Exit ends the program without unloading the page, after the database is closed: the
// destructor must not need the database.
#include <QWidget>

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(QWidget* parent = nullptr) : QWidget(parent)
    {
        // A window of its own, not the workspace colour of the area it stands in.
        setBackgroundRole(QPalette::Window);
        setForegroundRole(QPalette::WindowText);
        setAutoFillBackground(true);
    }
    // Runs when the page becomes the active page; most pages set the header title here.
    virtual void Form_Activate() {}
    // Runs when the menu closes the page, and when the main window closes.
    virtual void Form_Unload() {}
};
