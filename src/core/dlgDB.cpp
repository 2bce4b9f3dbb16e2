/*
 * Builds a modal box with a read-only, scrollable text and an OK button; SetLog fills the text
 * before or while it is shown.
 */
#include "core/dlgDB.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

dlgDB::dlgDB(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Database "));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    layout->addWidget(Text1);
    layout->addWidget(OKButton, 0, Qt::AlignRight);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 360);
}

// Works on a copy, since replace edits in place and log is const: "a\r\nb" becomes "a\nb".
void dlgDB::SetLog(const QString& log) { Text1->setPlainText(QString(log).replace(QLatin1String("\r\n"), QLatin1String("\n"))); }
