#include "core/dlgDatabase.h"

#include "core/Module1.h"
#include "platform/Ask.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

dlgDatabase::dlgDatabase(const QString& reason, QWidget* parent) : QDialog(parent)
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
    lblReason = new QLabel(reason, this);
    lblReason->setObjectName(QStringLiteral("lblReason"));
    lblReason->setWordWrap(true);
    lblReason->setVisible(!reason.isEmpty());
    auto* label = new QLabel(QStringLiteral("Database "), this);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setReadOnly(true);
    cmdGetPath = new QPushButton(QStringLiteral("..."), this);
    cmdGetPath->setObjectName(QStringLiteral("cmdGetPath"));
    cmdNew = new QPushButton(QStringLiteral("New..."), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    grid->addWidget(lblReason, 0, 0, 1, 3);
    grid->addWidget(top, 1, 0, 1, 3);
    grid->addWidget(below, 2, 0, 1, 3);
    grid->addWidget(label, 3, 0);
    grid->addWidget(txtFileName, 3, 1);
    grid->addWidget(cmdGetPath, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, 4, 0, 1, 3);
    connect(cmdGetPath, &QPushButton::clicked, this, &dlgDatabase::cmdGetPath_Click);
    connect(cmdNew, &QPushButton::clicked, this, &dlgDatabase::cmdNew_Click);
    connect(OKButton, &QPushButton::clicked, this, &dlgDatabase::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &dlgDatabase::CancelButton_Click);
}

void dlgDatabase::cmdGetPath_Click()
{
    const QString file = Ask::OpenFileName(QStringLiteral("Specify Database"), QDir::homePath(),
                                          QStringLiteral("CorvaneData.db (*.db)"));
    if (!file.isEmpty()) Choose(file);
}

void dlgDatabase::cmdNew_Click()
{
    const QString file = Ask::SaveFileName(QStringLiteral("New Show Database"),
                                           QDir::homePath() + QLatin1Char('/') + QLatin1String(Module1::DefaultDbName),
                                           QStringLiteral("CorvaneData.db (*.db)"));
    if (file.isEmpty()) return;
    const ActionResult made = Module1::CreateShowDatabase(QDir::fromNativeSeparators(file));
    if (!made) {
        Ask::MsgBox(made.Message, Ask::Buttons::OK, QStringLiteral("Database Error"));
        return;
    }
    Choose(file);
}

void dlgDatabase::Choose(const QString& file)
{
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
