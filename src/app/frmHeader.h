#pragma once
// The header strip along the top: the page title, the version and the maker.
#include <QFrame>

class QLabel;

class frmHeader : public QFrame {
    Q_OBJECT
public:
    explicit frmHeader(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Image2;
    QLabel* lblHeader; // each page sets its title here
    QLabel* Label2;    // the version
    QLabel* Label1;    // the maker

    // "Ver: " and the program's major.minor.revision.
    static QString VersionText();
};
