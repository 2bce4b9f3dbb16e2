/*
 * Builds a pair of captioned lists with two move buttons between them, and ties their clicks and
 * double clicks to one handler. It moves no items itself: the handler does that. Build comes
 * first, since Connect reads the widgets and their object names.
 */
#include "platform/ListChooser.h"

#include "platform/NamedWidgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using NamedWidgets::Named;

ListChooser ListChooser::Build(QBoxLayout& row, const Names& names, const QString& availableCaption, const QString& chosenCaption)
{
    ListChooser c;
    // A captioned list in a column of its own.
    const auto column = [&row](const QString& caption, const char* name, QLabel*& label, QListWidget*& list) {
        // Made without a parent: addLayout below hands the column to the row, and the widgets get
        // their parent from the widget that the row is laid out on.
        auto* box = new QVBoxLayout;
        label = new QLabel(caption);
        box->addWidget(label);
        list = Named(new QListWidget, name);
        box->addWidget(list);
        row.addLayout(box);
    };
    column(availableCaption, names.available, c.availableCaption, c.available);
    auto* moves = new QVBoxLayout;
    c.add = Named(new QPushButton(QStringLiteral(">")), names.add);
    c.remove = Named(new QPushButton(QStringLiteral("<")), names.remove);
    moves->addStretch();
    moves->addWidget(c.add);
    moves->addWidget(c.remove);
    moves->addStretch();
    row.addLayout(moves);
    column(chosenCaption, names.chosen, c.chosenCaption, c.chosen);
    return c;
}

void ListChooser::Connect(QObject* context, const std::function<void(bool add, const QString& handler)>& handler) const
{
    // Each name is put together once, while connecting, and kept in the connection, so renaming a
    // control later does not change what the handler receives. The connections end when context is
    // destroyed.
    const auto click = [](const QPushButton* b) { return b->objectName() + QStringLiteral("_Click"); };
    const auto dblClick = [](const QListWidget* l) { return l->objectName() + QStringLiteral("_DblClick"); };
    QObject::connect(add, &QPushButton::clicked, context, [handler, name = click(add)] { handler(true, name); });
    QObject::connect(available, &QListWidget::itemDoubleClicked, context, [handler, name = dblClick(available)] { handler(true, name); });
    QObject::connect(remove, &QPushButton::clicked, context, [handler, name = click(remove)] { handler(false, name); });
    QObject::connect(chosen, &QListWidget::itemDoubleClicked, context, [handler, name = dblClick(chosen)] { handler(false, name); });
}
