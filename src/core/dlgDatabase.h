#pragma once
// Asks for the show database when the program has none: an existing file, or a new one made
// where the user chooses. The choosers open in the home folder.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class dlgDatabase : public QDialog {
    Q_OBJECT
public:
    // reason: why the first start could not make the database itself, shown above the rest.
    explicit dlgDatabase(const QString& reason = QString(), QWidget* parent = nullptr);

    QLabel* lblReason;
    QLineEdit* txtFileName;
    QPushButton* cmdGetPath;
    QPushButton* cmdNew;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    void cmdGetPath_Click();
    void cmdNew_Click();
    void OKButton_Click();
    void CancelButton_Click();

private:
    void Choose(const QString& file);
    QString m_chosen; // the file chosen in the open-file dialog
};
