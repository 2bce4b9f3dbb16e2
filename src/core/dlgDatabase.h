#pragma once
// Asks for the show database when the program has none, or when the server refused it: an existing
// file, a new one made where the user chooses (the choosers open in the home folder), or a
// database on a PostgreSQL server.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class dlgDatabase : public QDialog {
    Q_OBJECT
public:
    // reason: why the first start could not make the database itself, shown above the rest.
    explicit dlgDatabase(const QString& reason = QString(), QWidget* parent = nullptr);

    QLabel* lblReason;
    QLineEdit* txtFileName;
    QPushButton* cmdGetPath;
    QPushButton* cmdNew;
    QRadioButton* optSQLite;
    QRadioButton* optServer;
    QLineEdit* txtHost;
    QLineEdit* txtPort;
    QLineEdit* txtName;
    QLineEdit* txtUser;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    void cmdGetPath_Click();
    void cmdNew_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void optServer_Toggled();

private:
    void Choose(const QString& file);
    bool TakeServer(); // false, with a message, when a box holds no usable value
    QString m_chosen; // the file chosen in the open-file dialog
};
