/*
 * Makes the controls for sizing and naming a new event and copies their values in and out.
 * BuildSelection and BuildName must both have run, and the window must have set its three filter
 * boxes, before Read, which dereferences each of those pointers. Write leaves the filter boxes and
 * the date as they are.
 */
#include "sheets/GoChoices.h"

#include "platform/DateBox.h"
#include "platform/NamedWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

using NamedWidgets::Named;

QGroupBox* GoChoices::BuildSelection()
{
    auto* selection = new QGroupBox(QStringLiteral("Selection"));
    auto* row = new QHBoxLayout(selection);
    optTopN = Named(new QRadioButton(QStringLiteral("Top n")), "optTopN");
    optPercent = Named(new QRadioButton(QStringLiteral("Top n %")), "optPercent");
    txtNumber = Named(new QLineEdit, "txtNumber");
    // The validator limits typing only: text set by Write is not checked against the range, and
    // Read returns the text unconverted.
    txtNumber->setValidator(new QIntValidator(-99999, 99999, txtNumber));
    row->addWidget(optTopN);
    row->addWidget(optPercent);
    row->addWidget(txtNumber);
    return selection;
}

QHBoxLayout* GoChoices::BuildName(const QString& caption)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption));
    txtGoName = Named(new QLineEdit, "txtGoName");
    row->addWidget(txtGoName, 1);
    dtPicker1 = Named(new Platform::DateBox, "dtPicker1");
    row->addWidget(dtPicker1);
    return row;
}

GoChoices::Values GoChoices::Read() const
{
    return {chkStatus->isChecked(), chkInEachEvent->isChecked(), chkEntry->isChecked(), optPercent->isChecked(),
            txtNumber->text(),      txtGoName->text(),           dtPicker1->date()};
}

void GoChoices::Write(bool percent, const QString& number, const QString& goName) const
{
    // Checking one radio button can uncheck the other, so both are blocked, not just the one being
    // set.
    const QSignalBlocker b1(txtNumber), b2(txtGoName), b3(optTopN), b4(optPercent);
    txtNumber->setText(number);
    if (txtGoName->text() != goName) txtGoName->setText(goName);
    (percent ? optPercent : optTopN)->setChecked(true);
}
