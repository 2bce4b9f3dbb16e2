/*
 * Builds the round-robin page's controls and ties them to m_logic, which holds the same values
 * without widgets. A user's choice or click goes through Act, which copies the controls into the
 * logic's fields, runs the handler and shows the fields again. Open goes the other way, setting
 * the field first and then the widgets.
 */
#include "results/frmResultsRoundRobin.h"

#include "core/ScreenErrors.h"
#include "platform/ChoiceWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

template <typename W> W* Named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

frmResultsRoundRobin::frmResultsRoundRobin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmResultsRoundRobin"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbxRRShow = Named(new QComboBox, "cbxRRShow");
    cbxRREvents = Named(new QComboBox, "cbxRREvents");
    cbxPositions = Named(new QComboBox, "cbxPositions");
    txtEventName = Named(new QLineEdit, "txtEventName");
    form->addRow(QStringLiteral("Shows"), cbxRRShow);
    form->addRow(QStringLiteral("Events"), cbxRREvents);
    form->addRow(QStringLiteral("Positions"), cbxPositions);
    form->addRow(QStringLiteral("New Event Name"), txtEventName);
    outer->addLayout(form);
    cmdCreate = Named(new QPushButton(QStringLiteral("Create")), "cmdCreate");
    outer->addWidget(cmdCreate, 0, Qt::AlignLeft);
    outer->addStretch();

    // The activated signal comes from the user's choice, not from a selection set in code, so
    // ShowFields cannot start these handlers again.
    connect(cbxRRShow, &QComboBox::activated, this,
            [this] { Act(QStringLiteral("frmResults.cbxRRShow_Click"), [this] { m_logic.cbxRRShow_Click(); }); });
    connect(cbxRREvents, &QComboBox::activated, this,
            [this] { Act(QStringLiteral("frmResults.cbxRREvents_Click"), [this] { m_logic.cbxRREvents_Click(); }); });
    connect(cmdCreate, &QPushButton::clicked, this,
            [this] { Act(QStringLiteral("frmResults.cmdCreate_Click"), [this] { m_logic.cmdCreate_Click(); }); });
}

void frmResultsRoundRobin::Open(const Choice& shows)
{
    m_logic.fields.cbxRRShow = shows;
    // The widgets must hold the new show list before Act runs, because Act begins with TakeFields
    // and would otherwise bring back the old selection.
    ShowFields();
    if (shows.index >= 0) Act(QStringLiteral("frmResults.cbxRRShow_Click"), [this] { m_logic.cbxRRShow_Click(); });
}

void frmResultsRoundRobin::TakeFields()
{
    frmResultsRoundRobinLogic::Fields& f = m_logic.fields;
    ChoiceWidgets::Take(*cbxRRShow, f.cbxRRShow);
    ChoiceWidgets::Take(*cbxRREvents, f.cbxRREvents);
    ChoiceWidgets::Take(*cbxPositions, f.cbxPositions);
    f.txtEventName = txtEventName->text();
}

// The typed event name is not written back, so it stays in its box after every action, Create
// included.
void frmResultsRoundRobin::ShowFields()
{
    const frmResultsRoundRobinLogic::Fields& f = m_logic.fields;
    const QSignalBlocker b1(cbxRRShow), b2(cbxRREvents), b3(cbxPositions);
    ChoiceWidgets::Show(*cbxRRShow, f.cbxRRShow);
    ChoiceWidgets::Show(*cbxRREvents, f.cbxRREvents);
    ChoiceWidgets::Show(*cbxPositions, f.cbxPositions);
}

// Handlers see only m_logic.fields, so the controls are read before the action and refreshed after
// it.
void frmResultsRoundRobin::Act(const QString& where, const std::function<void()>& action)
{
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
}
