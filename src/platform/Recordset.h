#pragma once
// A detached, client-side table: the result of a query, or an in-memory table with appended fields.
// Walked with Move*, narrowed with Filter, ordered with a stable Sort; never tied to a connection.
#include "platform/FilledPages.h"
#include "platform/SortOrder.h"

#include <QAnyStringView>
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
    // The current row's value read by the rules of Values::Val, ToInt, ToLong and ToBool, without
    // a QVariant for it.
    double Number(int field) const;
    int IntValue(int field) const;
    qint64 LongValue(int field) const;
    bool BoolValue(int field) const;
    bool IsNull(const QString& field) const { return Value(field).isNull(); }
    bool IsNull(int field) const; // as Value(field).isNull(), without the QVariant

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

    // Rows built by the runner: every row has FieldCount values (missing ones are invalid, extra
    // ones dropped).
    void AppendRow(const std::vector<QVariant>& values);
    // The same value by value, in field order, without a QVariant for each; the row is added once its
    // last field is in. A null view stores a Null text, as the database's Null reads.
    void AppendText(QStringView text);
    void AppendInt(int value);
    // As Store would keep QVariant(value), QVariant(QMetaType(type)) (a typed Null) and any value.
    void AppendLongLong(qint64 value);
    void AppendReal(double value);
    void AppendNull(QMetaType::Type type);
    void AppendValue(const QVariant& value);
    // A text of Latin-1 characters (a non-null one, empty when size is 0).
    void AppendLatin1(const char* text, qsizetype size);
    void Reserve(int rows);
    // A row's text as stored (rows in stored order, before filter and sort, as OrderLastRows counts
    // them): Latin-1 or UTF-16. A null view when the value is no text or a null one.
    QAnyStringView StoredText(int row, int field) const;
    int StoredRowCount() const { return m_rowCount; }
    // Puts the last order.size() rows appended in the given order, as if they had been appended
    // so: order[i] is the one (0 for the first of them) that comes i-th. A filter or sort is applied
    // again. The rows' cells stay where they are; the order is kept beside them.
    void OrderLastRows(std::vector<int> order);

    static Recordset Fallback(const QString& firstField);

private:
    // A growing array of plain values held in blocks of 32 KB: a large result is not copied as it
    // grows, and freed blocks are kept for the next result (see Recordset.cpp).
    static constexpr std::size_t BlockBytes = 32768;
    template <typename T>
    class Chunked {
    public:
        static constexpr std::size_t ChunkSize = BlockBytes / sizeof(T);
        Chunked() = default;
        Chunked(const Chunked& other);
        Chunked(Chunked&& other) noexcept;
        Chunked& operator=(Chunked other) noexcept;
        ~Chunked();

        std::size_t size() const { return m_size; }
        T& operator[](std::size_t i) { return m_chunks[i / ChunkSize][i % ChunkSize]; }
        const T& operator[](std::size_t i) const { return m_chunks[i / ChunkSize][i % ChunkSize]; }
        void push_back(const T& value);
        // Room for count elements in one block at a multiple of align; returns where it starts.
        std::size_t extend(std::size_t count, std::size_t align);
        T* at(std::size_t i) { return &(*this)[i]; }
        const T* at(std::size_t i) const { return &(*this)[i]; }
        void resize(std::size_t size); // new elements are T()

    private:
        void addBlock();
        std::vector<T*> m_chunks; // blocks; the last one filled up to m_size
        std::size_t m_size = 0;
    };

    // One stored value in 8 bytes: its kind in the low four bits, then what the kind needs. Rows
    // live in one flat store, FieldCount cells a row. An integer that fits is in the cell, and so
    // is a text of up to 7 Latin-1 characters; longer texts and fractional numbers are in one shared
    // byte store (a text one byte a character when every character is Latin-1), any other value in
    // a side list. Loading and freeing a large result then costs a few allocations instead of one
    // for every value, and touches little more memory than its values.
    struct Cell {
        enum Kind : quint8 { Null, Int, LongLong, Double, Short, Latin1, Utf16, NullText, Other };
        static constexpr std::size_t ShortMax = 7;
        quint64 bits = 0; // a Null of no type

        Kind kind() const { return Kind(bits & 0xF); }
        // Null: the null value's type id; Int, LongLong: the value; Double: its start in m_text;
        // Other: its index in m_others.
        qint64 number() const { return qint64(bits) >> 4; }
        static Cell Of(Kind kind, qint64 number) { return {quint64(number) << 4 | kind}; }
        static bool Holds(qint64 value) { return value >= -(qint64(1) << 59) && value < (qint64(1) << 59); }
        // Short: the text is the cell's last seven bytes.
        std::size_t shortSize() const { return (bits >> 4) & 0xF; }
        const char* shortText() const { return reinterpret_cast<const char*>(&bits) + 1; }
        // Latin1, Utf16: the text's length and its start in m_text.
        std::size_t size() const { return (bits >> 4) & 0xFFFF; }
        std::size_t at() const { return std::size_t(bits >> 20); }
        static Cell Text(Kind kind, std::size_t size, std::size_t at) { return {quint64(at) << 20 | quint64(size) << 4 | kind}; }
    };
    struct Condition { int field; QVariant value; };

    Cell Store(const QVariant& value);
    Cell StoreReal(double value);
    double RealOf(const Cell& cell) const; // a Double cell's value
    bool StoreText(QStringView text, Cell& cell); // false when the text is too long for the store
    // Where a Latin-1 text of size characters (at most BlockBytes) goes: the cell itself when it fits,
    // else the byte store; cell is set to refer to it.
    char* Latin1Room(std::size_t size, Cell& cell);
    void CellAppended();
    QVariant Load(const Cell& cell) const;
    SortOrder::Key SortKeyOf(const Cell& cell) const;
    QString TextOf(const Cell& cell) const; // a Short, Latin1 or Utf16 cell's text
    const Cell* CurrentCell(int field) const; // null outside the rows or fields
    static std::size_t TextBytes(const Cell& cell); // its bytes in m_text
    void Release(Cell& cell); // the cell's text or side value is no longer used
    void CompactText();
    QVariant ValueAt(int row, int field) const { return Load(m_cells[std::size_t(row) * m_fields.size() + std::size_t(field)]); }
    bool Matches(int row, const std::vector<Condition>& conditions) const;
    std::vector<Condition> ParseConditions(const QString& expression, bool* ok) const;
    void Rebuild();
    void RowAdded(); // the last row's cells are in
    int StoredRow(int index) const { return m_order.empty() ? index : m_order[std::size_t(index)]; }

    std::vector<Field> m_fields;
    int m_rowCount = 0;            // every row ever added; deleted rows are removed
    Chunked<Cell> m_cells;         // m_rowCount rows of FieldCount cells
    Chunked<char> m_text;          // the texts of the Latin1 and Utf16 cells
    std::size_t m_unusedText = 0;  // bytes of m_text no cell refers to any more
    std::vector<QVariant> m_others;
    std::vector<qint64> m_freeOthers; // indexes of m_others no cell refers to
    std::vector<int> m_order;      // the stored order, as rows of m_cells; empty while it is theirs
    std::vector<int, FilledPages::Allocator<int>> m_view; // rows of m_cells, after filter and sort
    int m_pos = 0;
    QString m_filter;
    QString m_sort;
};

// Compares two stored values as the sort and filter do (platform/SortOrder.h).
int CompareValues(const QVariant& a, const QVariant& b);
