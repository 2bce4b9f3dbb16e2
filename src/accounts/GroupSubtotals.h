#pragma once
// The rows of a detail list grouped by member: each group's items, its subtotal, one empty row; after
// the last group one empty row and the grand total. The detail grids of the accounting page lay out
// their rows from this walk and fill the cells themselves.
//
//     GroupSubtotals walk;
//     for (const Item& item : items) walk.Add(item.memberId, item.amount);
//     for (const GroupSubtotals::Row& row : walk.Finish()) ...
//
// Items come in group order; a group is a run of equal keys, so two members of the same name stay
// apart when their keys differ. With no item at all there is still a subtotal of 0, the empty row
// and a total of 0. Money is added up in whole cents.
#include "platform/Values.h"

#include <vector>

class GroupSubtotals {
public:
    enum class Kind { Item, Subtotal, Blank, Total };
    struct Row {
        Kind kind = Kind::Item;
        int item = -1;          // Item: the index of the Add call, from 0
        bool first = false;     // Item: the first row of its group
        qint64 cents = 0;       // Item: its amount; Subtotal: the group's sum; Total: the sum of all
    };

    void Add(qint64 group, double amount)
    {
        const qint64 cents = Values::Cents(amount);
        const bool first = m_count == 0 || group != m_group;
        if (first && m_count > 0) CloseGroup();
        if (first) m_groupCents = 0;
        m_rows.push_back({Kind::Item, m_count++, first, cents});
        m_group = group;
        m_groupCents += cents;
        m_totalCents += cents;
    }

    // The rows, with the last group's subtotal and the closing rows; the walk is spent afterwards.
    std::vector<Row> Finish()
    {
        CloseGroup();
        m_rows.push_back({Kind::Total, -1, false, m_totalCents});
        return std::move(m_rows);
    }

    qint64 TotalCents() const { return m_totalCents; }

private:
    void CloseGroup()
    {
        m_rows.push_back({Kind::Subtotal, -1, false, m_groupCents});
        m_rows.push_back({Kind::Blank, -1, false, 0});
    }

    std::vector<Row> m_rows;
    int m_count = 0;
    qint64 m_group = 0;
    qint64 m_groupCents = 0;
    qint64 m_totalCents = 0;
};
