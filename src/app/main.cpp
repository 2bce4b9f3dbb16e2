// Starts the program: the main window's load is the start-up.
#include "app/frmFrame.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "platform/PopupClickThrough.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(CORVANE_VERSION_MAJOR).arg(CORVANE_VERSION_MINOR).arg(CORVANE_VERSION_PATCH));
    QApplication::setDesktopFileName(QStringLiteral("corvane"));
    PopupClickThrough::Install(); // a press that closes a drop-down list also reaches what it was made on

    int rc = 0;
    {
        frmFrame frame;
        if (frame.MDIForm_Load()) rc = app.exec();
    }
    // Released while the application (and its database driver) still exists.
    Module1::MemberList.reset();
    Module1::DbConnection.reset();
    return rc;
}
