/*
 * Keeps a list of names in case-blind order and judges last names and renewal dates. Sort puts a
 * whole list in order; Insert relies on that order to place one more entry without sorting again.
 * RenewalDue builds on RenewalDate.
 */
#include "members/MemberNames.h"

#include "platform/Values.h"

#include <algorithm>

namespace MemberNames {

QString EntryText(const QString& lastName, const QString& firstName) { return lastName + QStringLiteral(", ") + firstName; }

QString LastNameRefusal(const QString& lastName)
{
    return lastName.trimmed().isEmpty() ? QStringLiteral("A member needs a last name.") : QString();
}

void Sort(Choice& list)
{
    // The in-memory member list comes in name order: most of the time there is nothing to sort.
    const auto before = [](const ListItem& a, const ListItem& b) { return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0; };
    if (std::is_sorted(list.items.begin(), list.items.end(), before)) return;
    // Fold each text once: a list of tens of thousands of members is sorted on every Go.
    std::vector<std::pair<QString, std::size_t>> keys;
    keys.reserve(list.items.size());
    for (std::size_t i = 0; i < list.items.size(); ++i) keys.emplace_back(list.items[i].text.toCaseFolded(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ListItem> sorted;
    sorted.reserve(keys.size());
    // Each index occurs once in keys, so no item is moved from twice.
    for (const auto& k : keys) sorted.push_back(std::move(list.items[k.second]));
    list.items = std::move(sorted);
}

int Insert(Choice& list, const QString& text, qint64 memberId)
{
    const QString key = text.toCaseFolded();
    // The binary search needs a list that is already in order; in an unsorted one the place found
    // would mean nothing.
    const auto at = std::upper_bound(list.items.begin(), list.items.end(), key,
                                     [](const QString& k, const ListItem& item) { return k < item.text.toCaseFolded(); });
    const int index = static_cast<int>(at - list.items.begin());
    list.items.insert(at, ListItem{text, memberId});
    // Keeps the index on the same item: with index 2, an insert at 1 makes it 3. A negative index
    // stays as it is.
    if (list.index >= index) ++list.index;
    return index;
}

QDate RenewalDate(const QString& text)
{
    const QString t = text.trimmed();
    // The month comes first: 3/7/2024 is March 7. A text that does not fit goes on to DateOfIso.
    const QDate us = QDate::fromString(t, QStringLiteral("M/d/yyyy"));
    return us.isValid() ? us : Values::DateOfIso(t);
}

bool RenewalDue(const QString& text, const QDate& today)
{
    const QDate date = RenewalDate(text);
    return !date.isValid() || date < today;
}

} // namespace MemberNames
