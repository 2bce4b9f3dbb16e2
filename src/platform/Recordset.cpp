#include "platform/Recordset.h"

#include "platform/SortOrder.h"
#include "platform/Values.h"

#include <algorithm>
#include <numeric>

int CompareValues(const QVariant& a, const QVariant& b)
{
    return SortOrder::Compare(SortOrder::FromValue(a), SortOrder::FromValue(b));
}

void Recordset::AppendField(const QString& name, QMetaType::Type type, int definedSize)
{
    m_fields.push_back({name, type, definedSize});
    for (auto& row : m_rows) row.emplace_back();
}

const Recordset::Field& Recordset::FieldAt(int index) const
{
    static const Field none;
    return index >= 0 && index < FieldCount() ? m_fields[index] : none;
}

QString Recordset::FieldName(int index) const { return FieldAt(index).name; }

int Recordset::FieldIndex(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < FieldCount(); ++i)
        if (m_fields[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Recordset::MoveNext()
{
    if (m_pos < RecordCount()) ++m_pos;
}

void Recordset::MovePrevious()
{
    if (m_pos >= 0) --m_pos;
}

void Recordset::Move(int position) { m_pos = std::clamp(position, -1, RecordCount()); }

QVariant Recordset::Value(int field) const
{
    if (Bof() || Eof() || field < 0 || field >= FieldCount()) return {};
    return m_rows[m_view[m_pos]][field];
}

QVariant Recordset::Value(const QString& field) const { return Value(FieldIndex(field)); }

QString Recordset::Text(int field) const { return Values::Text(Value(field)); }

QString Recordset::Text(const QString& field) const { return Values::Text(Value(field)); }

void Recordset::AddNew()
{
    m_rows.emplace_back(m_fields.size());
    m_view.push_back(static_cast<int>(m_rows.size()) - 1);
    m_pos = RecordCount() - 1;
}

void Recordset::SetValue(int field, const QVariant& value)
{
    if (Bof() || Eof() || field < 0 || field >= FieldCount()) return;
    m_rows[m_view[m_pos]][field] = value;
}

void Recordset::SetValue(const QString& field, const QVariant& value) { SetValue(FieldIndex(field), value); }

void Recordset::Delete()
{
    if (Bof() || Eof()) return;
    const int row = m_view[m_pos];
    m_rows.erase(m_rows.begin() + row);
    m_view.erase(m_view.begin() + m_pos);
    for (int& r : m_view)
        if (r > row) --r;
}

void Recordset::AppendRow(std::vector<QVariant> values)
{
    values.resize(m_fields.size());
    m_rows.push_back(std::move(values));
    m_view.push_back(static_cast<int>(m_rows.size()) - 1);
}

namespace {
// The conditions of a filter: split at " and " outside quoted values, so 'Smith and Sons' stays one value.
QStringList SplitAtAnd(const QString& expression)
{
    static const QString separator = QStringLiteral(" and ");
    QStringList parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        if (expression[i] == '\'') quoted = !quoted; // a doubled quote inside a value toggles twice
        else if (!quoted && QStringView(expression).mid(i, separator.size()).compare(separator, Qt::CaseInsensitive) == 0) {
            parts << expression.mid(start, i - start);
            start = i + separator.size();
            i = start - 1;
        }
    }
    parts << expression.mid(start);
    parts.removeIf([](const QString& p) { return p.isEmpty(); });
    return parts;
}
} // namespace

std::vector<Recordset::Condition> Recordset::ParseConditions(const QString& expression, bool* ok) const
{
    std::vector<Condition> out;
    *ok = true;
    for (const QString& part : SplitAtAnd(expression)) {
        const int eq = part.indexOf('=');
        if (eq < 0) { *ok = false; return {}; }
        const int field = FieldIndex(part.left(eq));
        QString value = part.mid(eq + 1).trimmed();
        if (field < 0) { *ok = false; return {}; }
        if (value.size() >= 2 && value.startsWith('\'') && value.endsWith('\''))
            value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        out.push_back({field, value});
    }
    return out;
}

bool Recordset::Matches(int row, const std::vector<Condition>& conditions) const
{
    for (const auto& c : conditions)
        if (CompareValues(m_rows[row][c.field], c.value) != 0) return false;
    return true;
}

void Recordset::Rebuild()
{
    m_view.clear();
    bool ok = true;
    const auto conditions = ParseConditions(m_filter, &ok);
    if (ok) {
        for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
            if (Matches(r, conditions)) m_view.push_back(r);
    }
    // Sort keys: "col [asc|desc]" separated by commas; unknown columns are ignored.
    std::vector<std::pair<int, bool>> keys;
    for (const QString& piece : m_sort.split(',', Qt::SkipEmptyParts)) {
        QStringList words = piece.simplified().split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const bool desc = words.size() > 1 && words[1].compare(QStringLiteral("desc"), Qt::CaseInsensitive) == 0;
        const int field = FieldIndex(words[0]);
        if (field >= 0) keys.emplace_back(field, desc);
    }
    if (!keys.empty()) {
        // Each value's key is read once, not at every comparison.
        const std::size_t k = keys.size();
        std::vector<SortOrder::Key> sortKeys(m_rows.size() * k);
        for (int r : m_view)
            for (std::size_t j = 0; j < k; ++j) sortKeys[std::size_t(r) * k + j] = SortOrder::FromValue(m_rows[r][keys[j].first]);
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (std::size_t j = 0; j < k; ++j) {
                const int c = SortOrder::Compare(sortKeys[std::size_t(a) * k + j], sortKeys[std::size_t(b) * k + j]);
                if (c != 0) return keys[j].second ? c > 0 : c < 0;
            }
            return false;
        });
    }
    m_pos = 0;
}

void Recordset::SetFilter(const QString& expression)
{
    m_filter = expression.trimmed();
    Rebuild();
}

void Recordset::SetSort(const QString& expression)
{
    m_sort = expression;
    Rebuild();
}

bool Recordset::Find(const QString& criteria, bool skipCurrent)
{
    bool ok = true;
    const auto conditions = ParseConditions(criteria, &ok);
    int start = std::max(0, m_pos + (skipCurrent ? 1 : 0));
    if (ok) {
        for (int i = start; i < RecordCount(); ++i)
            if (Matches(m_view[i], conditions)) { m_pos = i; return true; }
    }
    m_pos = RecordCount();
    return false;
}

Recordset Recordset::Fallback(const QString& firstField)
{
    Recordset rs;
    rs.AppendField(firstField, QMetaType::Int, 0);
    rs.AppendField(QStringLiteral("CustId"), QMetaType::QString, 5);
    rs.AddNew();
    rs.SetValue(1, QStringLiteral("Err"));
    rs.MoveNext(); // one row past the only row: EOF, not BOF, count 1
    return rs;
}
