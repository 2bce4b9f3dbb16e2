// The draw screen's print panel: "Run Order", "Run Label Summary" and "Run Label Detail".
#include "draw/DrawPrintouts.h"
#include "draw/frmDraw.h"

#include "core/ScreenErrors.h"
#include "platform/NamedWidgets.h"

#include <QLayout>
#include <QLabel>
#include <QPushButton>

void frmDraw::BuildPrints()
{
    QWidget* group = m_c.printGroup;
    m_cmdRunOrder = NamedWidgets::Button(group, "cmdRunOrder", "Run Order");
    m_cmdPrintAvery = NamedWidgets::Button(group, "cmdPrintAvery", "Run Label Summary");
    m_cmdDrawLabels = NamedWidgets::Button(group, "cmdDrawLabels", "Run Label Detail");
    for (QPushButton* b : {m_cmdRunOrder, m_cmdPrintAvery, m_cmdDrawLabels}) group->layout()->addWidget(b);
    group->show();
}

void frmDraw::ConnectPrints()
{
    frmDrawLogic& logic = *m_logic;
    connect(m_cmdRunOrder, &QPushButton::clicked, this, [this, &logic] {
        Write(QStringLiteral("frmDraw.cmdRunOrder_Click"),
              [this, &logic] { return DrawPrintouts::PrintRunOrder(logic, m_c.lblEventName->text()); });
    });
    const std::pair<QPushButton*, bool> labels[] = {{m_cmdPrintAvery, false}, {m_cmdDrawLabels, true}};
    for (const auto& [button, detail] : labels)
        connect(button, &QPushButton::clicked, this, [this, &logic, button, detail] {
            Write(QStringLiteral("frmDraw.") + button->objectName() + QStringLiteral("_Click"),
                  [&logic, detail] { return DrawPrintouts::PrintAveryLabels(logic, detail); });
        });
}
