#include "core/Module1.h"
#include "core/Module2.h"
#include "core/StatusPanels.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvane"));
    auto* panel1 = new QLabel(&window);
    window.statusBar()->addWidget(panel1, 1);
    StatusPanels::SetListener([panel1](int panel, const QString& text) {
        if (panel == 1) panel1->setText(text);
    });
    window.resize(1024, 729);
    window.show();

    Module1::ShowSqlErrors = false;
    Module1::ConnectDatabase();
    Module1::LoadShowConfig();
    if (!Module1::VenueName.isEmpty()) window.setWindowTitle(QStringLiteral("Corvane for ") + Module1::VenueName);
    Module1::WorkstationName = Module2::GetWorkstationName();
    return app.exec();
}
