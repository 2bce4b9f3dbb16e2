// A combo given one list model over its Choice shows and reads back what a combo filled item by
// item shows: the entries' columns, ids and texts, the current entry and a search by id, as the
// list changes.
#include "platform/ChoiceWidgets.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

const QStringList kHeaders{QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Notes")};

// The combo filled item by item, as the member pickers were.
void UseItemModel(QComboBox& box, const QStringList& headers)
{
    if (headers.isEmpty()) return;
    auto* model = new QStandardItemModel(0, int(headers.size()), &box);
    model->setHorizontalHeaderLabels(headers);
    box.setModel(model);
}

Choice Members(int count, int current)
{
    Choice c;
    c.Add(QStringLiteral("--None--"), 0);
    c.Add(QStringLiteral("Ames, Bo\tCody\tWY\tHeads left"), 17);
    c.Add(QStringLiteral("Cruz, Al\t\t\t"), 4);  // empty columns
    c.Add(QStringLiteral("Dunn, Cy\tOcala\tFL"), 9); // fewer columns than the box
    for (int i = 0; c.Count() < count; ++i) c.Add(QStringLiteral("Last%1, First\tTown\tTX\t").arg(i), 100 + i);
    c.index = current;
    return c;
}

// Everything a reader of the box sees, cell by cell.
QStringList Seen(const QComboBox& box)
{
    QStringList seen;
    const QAbstractItemModel& m = *box.model();
    for (int c = 0; c < m.columnCount(); ++c) seen << m.headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < box.count(); ++r) {
        QStringList row{box.itemText(r), QString::number(box.itemData(r).toLongLong()), box.itemData(r, Qt::UserRole + 1).toString()};
        for (int c = 0; c < m.columnCount(); ++c) row << m.data(m.index(r, c)).toString();
        seen << row.join(QLatin1Char('|'));
    }
    seen << QString::number(box.currentIndex()) << box.currentText() << QString::number(box.findData(qint64(9)));
    return seen;
}

struct Case {
    const char* what;
    QStringList headers;
    bool editable;
};

class ChoiceWidgetsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ChoiceWidgetsTest, ListModelShowsWhatTheItemsShow)
{
    const Case& c = GetParam();
    QComboBox items, list;
    for (QComboBox* box : {&items, &list}) box->setEditable(c.editable);
    UseItemModel(items, c.headers);
    ChoiceWidgets::UseListModel(list, c.headers);
    const Choice steps[] = {Members(4, 2), Members(4, 3), Members(40, 1), Members(3, -1), Choice{}, Members(4, 0)};
    for (const Choice& shown : steps) {
        for (QComboBox* box : {&items, &list}) ChoiceWidgets::Show(*box, shown);
        EXPECT_EQ(Seen(list), Seen(items)) << c.what << ", " << shown.Count() << " entries";
        Choice taken = shown;
        taken.index = 99;
        ChoiceWidgets::Take(list, taken);
        EXPECT_EQ(taken.index, shown.index) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, ChoiceWidgetsTest,
                         ::testing::Values(Case{"four columns, editable", kHeaders, true}, Case{"four columns", kHeaders, false},
                                           Case{"one column", {}, false}),
                         [](const auto& info) { return std::string(info.index == 0 ? "FourEditable" : info.index == 1 ? "Four" : "One"); });

} // namespace
