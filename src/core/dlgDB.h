#pragma once
// Shows the schema check's change log.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class dlgDB : public QDialog {
    Q_OBJECT
public:
    explicit dlgDB(QWidget* parent = nullptr);
    void SetLog(const QString& log);

    QPlainTextEdit* Text1;
    QPushButton* OKButton;
};
