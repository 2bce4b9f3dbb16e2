#include "core/dlgDatabase.h"

#include "core/Module1.h"
#include "platform/Ask.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

dlgDatabase::dlgDatabase(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Show Database"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    auto* top = new QLabel(QStringLiteral("The program does not have a database associated with it.  Please select a database."), this);
    auto* below = new QLabel(QStringLiteral("Select the Show Database name "), this);
    for (QLabel* l : {top, below}) {
        l->setStyleSheet(QStringLiteral("color: blue"));
        l->setWordWrap(true);
    }
    auto* label = new QLabel(QStringLiteral("Database "), this);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setReadOnly(true);
    cmdGetPath = new QPushButton(QStringLiteral("..."), this);
    cmdGetPath->setObjectName(QStringLiteral("cmdGetPath"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    grid->addWidget(top, 0, 0, 1, 3);
    grid->addWidget(below, 1, 0, 1, 3);
    grid->addWidget(label, 2, 0);
    grid->addWidget(txtFileName, 2, 1);
    grid->addWidget(cmdGetPath, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, 3, 0, 1, 3);
    connect(cmdGetPath, &QPushButton::clicked, this, &dlgDatabase::cmdGetPath_Click);
    connect(OKButton, &QPushButton::clicked, this, &dlgDatabase::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &dlgDatabase::CancelButton_Click);
}

void dlgDatabase::cmdGetPath_Click()
{
    const QString file = Ask::OpenFileName(QStringLiteral("Specify Database"), Module1::OutputPath,
                                          QStringLiteral("CorvaneData.db (*.db)"));
    if (file.isEmpty()) return;
    m_chosen = QDir::fromNativeSeparators(file);
    txtFileName->setText(QDir::toNativeSeparators(m_chosen));
}

void dlgDatabase::OKButton_Click()
{
    // Without a chosen file, OK leaves the location as Cancel does.
    if (!m_chosen.isEmpty()) {
        const int at = m_chosen.lastIndexOf(QLatin1Char('/'));
        Module1::DbName = m_chosen.mid(at + 1);
        Module1::DbPath = m_chosen.left(at);
    }
    accept();
}

void dlgDatabase::CancelButton_Click() { reject(); }
