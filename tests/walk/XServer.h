#pragma once
// A display of the walk's own: an Xvfb started before the application, which tells its display
// number itself (-displayfd), so walks side by side never share one. Ends with the object.
#include <QProcess>
#include <QString>

class XServer {
public:
    // Starts the server and points DISPLAY and the Qt platform at it; false with the reason in Error().
    bool Start();
    ~XServer();
    QString Error() const { return m_error; }

private:
    QProcess m_xvfb;
    QString m_error;
};
