#pragma once
// Asks for the show database when the program has none.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class dlgDatabase : public QDialog {
    Q_OBJECT
public:
    explicit dlgDatabase(QWidget* parent = nullptr);

    QLineEdit* txtFileName;
    QPushButton* cmdGetPath;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    void cmdGetPath_Click();
    void OKButton_Click();
    void CancelButton_Click();

private:
    QString m_chosen; // the file chosen in the open-file dialog
};
