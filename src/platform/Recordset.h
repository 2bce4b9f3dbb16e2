#pragma once
// A detached, client-side table: the result of a query, or an in-memory table with appended fields.
// Walked with Move*, narrowed with Filter, ordered with a stable Sort; never tied to a connection.
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class Recordset {
public:
    struct Field {
        QString name;
        QMetaType::Type type = QMetaType::QString;
        int definedSize = 0;
    };

    Recordset() = default;

    // The table's shape; an in-memory recordset is built by appending fields, then rows.
    void AppendField(const QString& name, QMetaType::Type type = QMetaType::QString, int definedSize = 0);
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    const Field& FieldAt(int index) const;
    QString FieldName(int index) const;
    int FieldIndex(const QString& name) const; // case-insensitive; -1 when absent
    bool IsOpen() const { return !m_fields.empty(); }

    // Rows of the current view (filtered and sorted).
    int RecordCount() const { return static_cast<int>(m_view.size()); }
    bool Bof() const { return m_pos < 0 || m_view.empty(); }
    bool Eof() const { return m_pos >= RecordCount() || m_view.empty(); }
    int AbsolutePosition() const { return m_pos; }

    void MoveFirst() { m_pos = m_view.empty() ? 0 : 0; }
    void MoveLast() { m_pos = m_view.empty() ? 0 : RecordCount() - 1; }
    void MoveNext();
    void MovePrevious();
    void Move(int position); // absolute row of the view; past the end means Eof

    // Values of the current row; outside the rows or an unknown field reads Null.
    QVariant Value(int field) const;
    QVariant Value(const QString& field) const;
    QString Text(int field) const;          // Null reads as empty text
    QString Text(const QString& field) const;
    bool IsNull(const QString& field) const { return Value(field).isNull(); }

    // In-memory editing: AddNew appends a row and moves to it, SetValue writes into the current row.
    void AddNew();
    void SetValue(int field, const QVariant& value);
    void SetValue(const QString& field, const QVariant& value);
    void Update() {} // rows are saved as they are written; kept for callers that mirror the original flow
    void Delete();   // removes the current row

    // "col = value [and col = value ...]", a quoted value may hold " and "; empty text clears it.
    // An unknown column yields no rows.
    void SetFilter(const QString& expression);
    QString Filter() const { return m_filter; }
    // "col [asc|desc], col2 ..."; stable, in the one order of platform/SortOrder.h.
    void SetSort(const QString& expression);
    QString Sort() const { return m_sort; }
    // "col = value" from the current row on (or the next row); Eof when not found.
    bool Find(const QString& criteria, bool skipCurrent = false);

    // Rows built by the runner: every row has FieldCount values.
    void AppendRow(std::vector<QVariant> values);
    void Reserve(int rows) { m_rows.reserve(rows); m_view.reserve(rows); }

    static Recordset Fallback(const QString& firstField);

private:
    struct Condition { int field; QVariant value; };
    bool Matches(int row, const std::vector<Condition>& conditions) const;
    std::vector<Condition> ParseConditions(const QString& expression, bool* ok) const;
    void Rebuild();

    std::vector<Field> m_fields;
    std::vector<std::vector<QVariant>> m_rows; // every row ever added; deleted rows are removed
    std::vector<int> m_view;                   // indexes into m_rows, after filter and sort
    int m_pos = 0;
    QString m_filter;
    QString m_sort;
};

// Compares two stored values as the sort and filter do (platform/SortOrder.h).
int CompareValues(const QVariant& a, const QVariant& b);
