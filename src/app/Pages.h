#pragma once
// The ten working pages of the menu, in the menu's order. This table is the one place where a
// subsystem plugs its page in: replace the row's placeholder factory by one that creates the page.
#include "core/Page.h"

#include <QPointer>
#include <functional>
#include <vector>

struct PageDef {
    QString button;    // the menu button's object name
    QString key;       // what the menu records as the open page
    QString caption;   // the button's text
    QString className; // the page's class, also its object name
    QString title;     // the header title the page shows
    int top;           // the button's design top in twips
    std::function<Page*()> create;
    QPointer<Page> reference; // the open instance, or null
};

std::vector<PageDef>& PageTable();
PageDef* FindPage(const QString& key);

