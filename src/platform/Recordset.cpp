/*
 * Holds a table in memory: cells row by row in m_cells, reals and longer texts in the byte store
 * m_text, and values that fit neither in the side list m_others. Store turns a QVariant into a
 * cell and Load turns it back. A row's number is its place in m_cells; m_order keeps the stored
 * order, m_view lists the rows shown, and m_pos is a position in m_view. Fields are appended
 * before rows are filled; filtering, sorting and reordering rebuild m_view, while edits leave its
 * order alone. Both stores take their blocks from one shared pool.
 */
#include "platform/Recordset.h"

#include "platform/FilledPages.h"
#include "platform/SortOrder.h"
#include "platform/Values.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <numeric>
#include <thread>
#include <utility>

// Filters and Find compare through the same keys as sorting, so values that a filter holds equal
// also sort as equal.
int CompareValues(const QVariant& a, const QVariant& b)
{
    return SortOrder::Compare(SortOrder::FromValue(a), SortOrder::FromValue(b));
}

namespace {
constexpr std::size_t BlockBytes = 32768;

// Where the blocks come from: new ones 64 at a time, their pages filled in (FilledPages.h), the
// next batch mapped by a helper thread while the current one is used, so a large load seldom waits
// for fresh memory. Blocks of freed results, up to 64 MB (the rows of a 50,000-entry event, so
// loading it again does not fill in most of its pages anew), are kept warm for the next result;
// beyond that a block's memory goes back to the system and its place is kept, to be filled in again
// when it is next taken. Never destroyed, as recordsets in statics outlive it.
class SpareBlocks {
public:
    static SpareBlocks& Get()
    {
        static auto* spare = new SpareBlocks;
        return *spare;
    }
    void* Take()
    {
        std::unique_lock lock(m_mutex);
        if (m_warm.empty() && m_cold.empty()) {
            // Waiting for the batch already under way is better than mapping a second one beside
            // it. The helper may have failed, or another thread may have emptied the batch first,
            // so the warm list is looked at again and the caller maps for itself if need be.
            if (m_mapping) m_mapped.wait(lock, [&] { return !m_mapping; });
            if (m_warm.empty()) AddBatch(FilledPages::Map(Batch * BlockBytes));
        }
        if (!m_warm.empty()) {
            void* block = m_warm.back();
            m_warm.pop_back();
            // The test is for equality, so the helper is asked as the count passes 32 on its way
            // down. Cold blocks count as a reserve and put the request off.
            if (m_warm.size() == Batch / 2 && m_cold.empty()) MapAhead();
            return block;
        }
        void* block = m_cold.back();
        m_cold.pop_back();
        FilledPages::Refill(block, BlockBytes);
        return block;
    }
    void Give(void* block)
    {
        std::lock_guard lock(m_mutex);
        // 64 MB of 32,768-byte blocks is 2,048 blocks; one given back beyond that loses its memory
        // but keeps its address in the cold list.
        if (m_warm.size() * BlockBytes < WarmBytes) {
            m_warm.push_back(block);
            return;
        }
        FilledPages::Release(block, BlockBytes);
        m_cold.push_back(block);
    }

private:
    static constexpr std::size_t Batch = 64, WarmBytes = std::size_t(64) << 20;

    // New blocks go in below those already warm, so blocks given back lately are used first.
    // Within the batch, index 63 gets block 0 and index 0 gets block 63, and pop_back hands them
    // out in address order.
    void AddBatch(void* batch)
    {
        // Taken from the back: the batch is used from its start.
        m_warm.insert(m_warm.begin(), Batch, nullptr);
        for (std::size_t i = 0; i < Batch; ++i) m_warm[Batch - 1 - i] = static_cast<char*>(batch) + i * BlockBytes;
    }

    // Called with the lock held.
    void MapAhead()
    {
        if (m_mapping) return;
        m_mapping = true;
        // The thread is started at the first request and runs until the process ends, which is why
        // it is detached and why the pool it uses must not be destroyed.
        if (!m_helper) {
            m_helper = true;
            std::thread([this] { MapAheadLoop(); }).detach();
        }
        m_ask.notify_one();
    }
    void MapAheadLoop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // The wait tests m_mapping, so a request made before the thread gets here is not lost.
            m_ask.wait(lock, [&] { return m_mapping; });
            // Mapping is the slow part and runs without the lock, so other threads can go on
            // taking and giving blocks meanwhile.
            lock.unlock();
            void* batch = nullptr;
            try {
                // Running out of memory must not leave the thread, as that would end the program.
                // The batch stays null, m_mapping is cleared all the same, and a waiting Take then
                // maps its own.
                batch = FilledPages::Map(Batch * BlockBytes);
            } catch (const std::bad_alloc&) {
            }
            lock.lock();
            if (batch) AddBatch(batch);
            m_mapping = false;
            m_mapped.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ask, m_mapped;
    bool m_helper = false, m_mapping = false;
    std::vector<void*> m_warm; // ready to use
    std::vector<void*> m_cold; // memory given back; filled in again when taken
};
} // namespace

template <typename T>
Recordset::Chunked<T>::Chunked(const Chunked& other) : m_size(other.m_size)
{
    static_assert(std::is_trivially_copyable_v<T>);
    for (std::size_t c = 0; c < other.m_chunks.size(); ++c) {
        addBlock();
        // The last chunk is copied only up to m_size. The inner min keeps the unsigned subtraction
        // from wrapping if a chunk starts beyond the size. Elements keep their index, so offsets
        // held in cells stay valid in a copied recordset.
        std::memcpy(m_chunks.back(), other.m_chunks[c], std::min(ChunkSize, m_size - std::min(m_size, c * ChunkSize)) * sizeof(T));
    }
}

template <typename T>
void Recordset::Chunked<T>::addBlock()
{
    static_assert(Recordset::BlockBytes == ::BlockBytes);
    m_chunks.push_back(static_cast<T*>(SpareBlocks::Get().Take()));
}

// The source is left with no chunks and size 0, so it can be filled again.
template <typename T>
Recordset::Chunked<T>::Chunked(Chunked&& other) noexcept
    : m_chunks(std::move(other.m_chunks)), m_size(std::exchange(other.m_size, 0))
{
}

// The parameter is already a copy or a moved value; after the swap it holds the old chunks, and
// its destructor gives them back to the pool. Assigning an object to itself works too.
template <typename T>
Recordset::Chunked<T>& Recordset::Chunked<T>::operator=(Chunked other) noexcept
{
    std::swap(m_chunks, other.m_chunks);
    std::swap(m_size, other.m_size);
    return *this;
}

template <typename T>
Recordset::Chunked<T>::~Chunked()
{
    for (T* chunk : m_chunks) SpareBlocks::Get().Give(chunk);
}

// Growing adds a chunk and moves no element, so pointers to elements stay good.
template <typename T>
void Recordset::Chunked<T>::push_back(const T& value)
{
    if (m_size == m_chunks.size() * ChunkSize) addBlock();
    new (&m_chunks[m_size / ChunkSize][m_size % ChunkSize]) T(value);
    ++m_size;
}

// Makes room for count elements in one piece and returns the index of the first; the room is not
// initialised. The count must not exceed ChunkSize, as a piece has to lie within one chunk.
template <typename T>
std::size_t Recordset::Chunked<T>::extend(std::size_t count, std::size_t align)
{
    // Rounds up to the alignment: size 13 with align 8 gives (13 + 7) / 8 * 8 = 16, and 13 to 15
    // stay unused.
    std::size_t start = (m_size + align - 1) / align * align;
    // A piece that would cross the chunk's end starts at the next chunk instead, so callers can
    // read and write it through one pointer.
    if (start % ChunkSize + count > ChunkSize) start = (start / ChunkSize + 1) * ChunkSize;
    m_size = start + count;
    while (m_chunks.size() * ChunkSize < m_size) addBlock();
    return start;
}

template <typename T>
void Recordset::Chunked<T>::resize(std::size_t size)
{
    while (m_size < size) push_back(T());
    m_size = std::min(m_size, size);
    // The division rounds up, so a partly used chunk stays and size 0 keeps none. Without this,
    // push_back would find a spare chunk past the end and take the wrong moment for adding one.
    while (m_chunks.size() > (m_size + ChunkSize - 1) / ChunkSize) {
        SpareBlocks::Get().Give(m_chunks.back());
        m_chunks.pop_back();
    }
}

// Users of Recordset copy and destroy these.
template class Recordset::Chunked<Recordset::Cell>;
template class Recordset::Chunked<char>;

void Recordset::AppendField(const QString& name, QMetaType::Type type, int definedSize)
{
    const std::size_t width = m_fields.size();
    m_fields.push_back({name, type, definedSize});
    if (m_rowCount == 0) return;
    Chunked<Cell> wider; // the new field reads Null
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        wider.push_back(m_cells[i]);
        // With two old fields, a b c d becomes a b Null c d Null: a cell is added after indexes 1
        // and 3, where i % 2 is 1.
        if (i % width == width - 1) wider.push_back(Cell());
    }
    m_cells = std::move(wider);
}

// Picks the smallest form that gives the value back with its type. The cell may refer to the byte
// store or the side list of this recordset, so it has no meaning in another one, and its room is
// freed only through Release.
Recordset::Cell Recordset::Store(const QVariant& value)
{
    const int type = value.typeId();
    if (value.isNull() && type < QMetaType::User) return Cell::Of(Cell::Null, type); // reads back with its type
    switch (type) {
    case QMetaType::Int: return Cell::Of(Cell::Int, value.toInt());
    case QMetaType::LongLong:
        if (const qint64 v = value.toLongLong(); Cell::Holds(v)) return Cell::Of(Cell::LongLong, v);
        break; // the few that do not fit are kept whole in the side list
    case QMetaType::Double: return StoreReal(value.toDouble());
    case QMetaType::QString: {
        Cell cell;
        if (StoreText(*static_cast<const QString*>(value.constData()), cell)) return cell;
        break; // a long text is kept whole in the side list
    }
    default: break;
    }
    // Freed places are used again before the list grows; the list is never closed up, since other
    // cells hold indexes into it.
    if (m_freeOthers.empty()) {
        m_others.push_back(value);
        return Cell::Of(Cell::Other, qint64(m_others.size()) - 1);
    }
    const qint64 at = m_freeOthers.back();
    m_freeOthers.pop_back();
    m_others[std::size_t(at)] = value;
    return Cell::Of(Cell::Other, at);
}

// The cell holds only the offset; the eight bytes are copied as they are, so RealOf returns
// exactly the same value.
Recordset::Cell Recordset::StoreReal(double value)
{
    const std::size_t at = m_text.extend(sizeof value, alignof(double));
    std::memcpy(m_text.at(at), &value, sizeof value);
    return Cell::Of(Cell::Double, qint64(at));
}

double Recordset::RealOf(const Cell& cell) const
{
    double value;
    std::memcpy(&value, m_text.at(std::size_t(cell.number())), sizeof value);
    return value;
}

// Returns where the caller must write size Latin-1 bytes. For a short text that is inside the cell
// itself, so the bytes have to be written before the cell is copied anywhere. The size must not
// exceed BlockBytes.
char* Recordset::Latin1Room(std::size_t size, Cell& cell)
{
    if (size <= Cell::ShortMax) {
        cell = Cell::Of(Cell::Short, qint64(size));
        return const_cast<char*>(cell.shortText());
    }
    const std::size_t at = m_text.extend(size, 1);
    cell = Cell::Text(Cell::Latin1, size, at);
    return m_text.at(at);
}

// Returns false for a text too long for one block. The cell may then already have been changed and
// must not be used; the callers put the text in the side list instead.
bool Recordset::StoreText(QStringView text, Cell& cell)
{
    static_assert(std::endian::native == std::endian::little); // a short text follows the kind's byte
    if (text.isNull()) {
        cell = Cell::Of(Cell::NullText, 0);
        return true;
    }
    const std::size_t size = std::size_t(text.size());
    if (size > BlockBytes) return false;
    // Copied as Latin-1 while it is checked, into the cell or the byte store; a wider character
    // stores it again as UTF-16.
    char* out = Latin1Room(size, cell);
    const char16_t* in = text.utf16();
    // Or-ing the characters together replaces a test for each: é (0xE9) keeps the result below
    // 0x100, while € (0x20AC) lifts it above.
    char16_t wide = 0;
    for (std::size_t i = 0; i < size; ++i) {
        wide |= in[i];
        out[i] = char(in[i]);
    }
    if (wide < 0x100) return true;
    // The Latin-1 room was the last piece taken, so cutting the store back to its start frees just
    // that. A short text took no room there.
    if (cell.kind() == Cell::Latin1) m_text.resize(cell.at());
    // Two bytes a character: 16,384 wide characters just fill a block, and 16,385 go to the side
    // list.
    if (2 * size > BlockBytes) return false;
    const std::size_t at = m_text.extend(2 * size, 2);
    std::memcpy(m_text.at(at), in, 2 * size);
    cell = Cell::Text(Cell::Utf16, size, at);
    return true;
}

QVariant Recordset::Load(const Cell& cell) const
{
    switch (cell.kind()) {
    // The number of a Null cell is its type id, so the null comes back with the type it was stored
    // with.
    case Cell::Null: return QVariant(QMetaType(int(cell.number())));
    case Cell::Int: return QVariant(int(cell.number()));
    case Cell::LongLong: return QVariant(qlonglong(cell.number()));
    case Cell::Double: return QVariant(RealOf(cell));
    case Cell::Short:
    case Cell::Latin1:
    case Cell::Utf16: return TextOf(cell);
    case Cell::NullText: return QVariant(QString());
    case Cell::Other: return m_others[std::size_t(cell.number())];
    }
    return {};
}

QString Recordset::TextOf(const Cell& cell) const
{
    switch (cell.kind()) {
    case Cell::Utf16: return QString(reinterpret_cast<const QChar*>(m_text.at(cell.at())), qsizetype(cell.size()));
    case Cell::Latin1: return QString::fromLatin1(m_text.at(cell.at()), qsizetype(cell.size()));
    default: return QString::fromLatin1(cell.shortText(), qsizetype(cell.shortSize())); // empty, not null
    }
}

// The bytes a cell occupies in the byte store, 0 for the kinds that have none there. Release and
// CompactText both count by it, so a new kind with bytes in the store needs its case here.
std::size_t Recordset::TextBytes(const Cell& cell)
{
    switch (cell.kind()) {
    case Cell::Latin1: return cell.size();
    case Cell::Utf16: return 2 * cell.size();
    case Cell::Double: return sizeof(double);
    default: return 0;
    }
}

// Must run before a cell is overwritten or dropped: afterwards its bytes are no longer counted as
// unused and its place in the side list is lost. The bytes themselves stay until CompactText.
void Recordset::Release(Cell& cell)
{
    m_unusedText += TextBytes(cell);
    if (cell.kind() == Cell::Other) {
        m_others[std::size_t(cell.number())] = QVariant();
        m_freeOthers.push_back(cell.number());
    }
    cell = Cell();
}

// Once most of the byte store is edited or deleted values, the live ones move into a new one.
void Recordset::CompactText()
{
    // Both limits must be reached: with 10,000 bytes in the store, 4,500 unused ones stay and
    // 5,000 start the move. Small stores are thus left alone, and the cost of copying is spread
    // over many edits.
    if (m_unusedText < 4096 || m_unusedText < m_text.size() / 2) return;
    Chunked<char> text;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        Cell& cell = m_cells[i];
        const std::size_t bytes = TextBytes(cell);
        if (!bytes) continue;
        const Cell::Kind kind = cell.kind();
        const std::size_t from = kind == Cell::Double ? std::size_t(cell.number()) : cell.at();
        // Alignment is applied anew, as the offsets change. Each cell must be the only one that
        // refers to its bytes, or they would be copied twice.
        const std::size_t at = text.extend(bytes, kind == Cell::Double ? alignof(double) : kind == Cell::Utf16 ? 2 : 1);
        std::memcpy(text.at(at), m_text.at(from), bytes);
        cell = kind == Cell::Double ? Cell::Of(kind, qint64(at)) : Cell::Text(kind, cell.size(), at);
    }
    m_text = std::move(text);
    m_unusedText = 0;
}

// An index out of range gives an empty field, so the callers get an empty name instead of reading
// past the list.
const Recordset::Field& Recordset::FieldAt(int index) const
{
    static const Field none;
    return index >= 0 && index < FieldCount() ? m_fields[index] : none;
}

QString Recordset::FieldName(int index) const { return FieldAt(index).name; }

// Blanks around the name and its case do not matter; of two fields with the same name the first is
// found, and an unknown name gives -1, which the reads and SetValue accept as no field.
int Recordset::FieldIndex(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < FieldCount(); ++i)
        if (m_fields[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Recordset::MoveNext()
{
    // The position stops at RecordCount(), one past the last row, and in MovePrevious at -1, one
    // before the first; Move clamps to the same range.
    if (m_pos < RecordCount()) ++m_pos;
    // A sorted or reordered view walks the store out of order: the row after this one is fetched
    // while this one is read.
    if (m_pos + 1 < RecordCount()) __builtin_prefetch(m_cells.at(std::size_t(m_view[std::size_t(m_pos) + 1]) * m_fields.size()));
}

void Recordset::MovePrevious()
{
    if (m_pos >= 0) --m_pos;
}

void Recordset::Move(int position) { m_pos = std::clamp(position, -1, RecordCount()); }

QVariant Recordset::Value(int field) const
{
    if (Bof() || Eof() || field < 0 || field >= FieldCount()) return {};
    return ValueAt(m_view[m_pos], field);
}

QVariant Recordset::Value(const QString& field) const { return Value(FieldIndex(field)); }

// The typed reads and IsNull share this check; off the rows or for an unknown field it gives
// nullptr, which they turn into empty, 0, false or null.
const Recordset::Cell* Recordset::CurrentCell(int field) const
{
    if (Bof() || Eof() || field < 0 || field >= FieldCount()) return nullptr;
    return m_cells.at(std::size_t(m_view[m_pos]) * m_fields.size() + std::size_t(field));
}

bool Recordset::IsNull(int field) const
{
    const Cell* c = CurrentCell(field);
    if (!c) return true;
    switch (c->kind()) {
    case Cell::Null: return true;
    case Cell::Other: return Load(*c).isNull();
    default: return false; // a null text's QVariant is not null
    }
}

// The typed reads give what Values gives for the QVariant that Value would make.
QString Recordset::Text(int field) const
{
    const Cell* c = CurrentCell(field);
    if (!c) return QString();
    switch (c->kind()) {
    case Cell::Null:
    case Cell::NullText: return QString();
    case Cell::Int:
    case Cell::LongLong: return QString::number(c->number());
    case Cell::Double: return Values::TextOfDouble(RealOf(*c));
    case Cell::Short:
    case Cell::Latin1:
    case Cell::Utf16: return TextOf(*c);
    case Cell::Other: break;
    }
    return Values::Text(Load(*c));
}

double Recordset::Number(int field) const
{
    const Cell* c = CurrentCell(field);
    if (!c) return 0.0;
    switch (c->kind()) {
    case Cell::Null:
    case Cell::NullText: return 0.0;
    case Cell::Int:
    case Cell::LongLong: return double(c->number());
    case Cell::Double: return RealOf(*c);
    case Cell::Short:
    case Cell::Latin1:
    case Cell::Utf16: return Values::Val(TextOf(*c));
    case Cell::Other: break;
    }
    return Values::Val(Load(*c));
}

int Recordset::IntValue(int field) const { return Values::IntOfNumber(Number(field)); }

qint64 Recordset::LongValue(int field) const { return Values::RoundHalfEven(Number(field)); }

bool Recordset::BoolValue(int field) const
{
    const Cell* c = CurrentCell(field);
    if (!c) return false;
    switch (c->kind()) {
    case Cell::Null:
    case Cell::NullText: return false;
    case Cell::Int:
    case Cell::LongLong: return c->number() != 0;
    case Cell::Double: return RealOf(*c) != 0.0;
    case Cell::Short:
    case Cell::Latin1:
    case Cell::Utf16: return Values::ToBool(TextOf(*c));
    case Cell::Other: break;
    }
    return Values::ToBool(Load(*c));
}

QString Recordset::Text(const QString& field) const { return Values::Text(Value(field)); }

// The new row is all Null cells, goes to the end of the view whatever the filter and sort say, and
// becomes the current one, ready for SetValue.
void Recordset::AddNew()
{
    m_cells.resize(m_cells.size() + m_fields.size());
    RowAdded();
    m_pos = RecordCount() - 1;
}

// The row keeps its place in the view even if the new value no longer fits the filter or the sort;
// that is settled at the next Rebuild.
void Recordset::SetValue(int field, const QVariant& value)
{
    if (Bof() || Eof() || field < 0 || field >= FieldCount()) return;
    Cell& cell = m_cells[std::size_t(m_view[m_pos]) * m_fields.size() + field];
    // Releasing first lets Store use the same place in the side list again.
    Release(cell);
    cell = Store(value);
    CompactText();
}

void Recordset::SetValue(const QString& field, const QVariant& value) { SetValue(FieldIndex(field), value); }

void Recordset::Delete()
{
    if (Bof() || Eof()) return;
    const int row = m_view[m_pos];
    const std::size_t width = m_fields.size(), first = std::size_t(row) * width;
    // All cells of the row are released before the shift below writes over them.
    for (std::size_t i = first; i < first + width; ++i) Release(m_cells[i]);
    for (std::size_t i = first; i + width < m_cells.size(); ++i) m_cells[i] = m_cells[i + width];
    // The shift leaves a second copy of the last row at the end; it has to go before CompactText
    // walks the cells.
    m_cells.resize(m_cells.size() - width);
    --m_rowCount;
    // The position stays, so the row that followed is now the current one, or the end is reached.
    // Rows behind the deleted one have moved down by one: deleting row 1 from the view 2 1 0
    // leaves 2 0, renumbered to 1 0.
    m_view.erase(m_view.begin() + m_pos);
    for (int& r : m_view)
        if (r > row) --r;
    if (!m_order.empty()) {
        m_order.erase(std::find(m_order.begin(), m_order.end(), row));
        for (int& r : m_order)
            if (r > row) --r;
    }
    CompactText();
}

// Missing values at the end become Null and surplus ones are ignored, so the row always has one
// cell for each field. The current position does not move.
void Recordset::AppendRow(const std::vector<QVariant>& values)
{
    const std::size_t width = m_fields.size();
    for (std::size_t i = 0; i < width; ++i) m_cells.push_back(i < values.size() ? Store(values[i]) : Cell());
    RowAdded();
}

void Recordset::AppendText(QStringView text)
{
    Cell cell = Cell::Of(Cell::Null, QMetaType::QString); // a null view: as the database's Null reads
    // StoreText would keep a null view as a null text, so it is not asked; a text it refuses goes
    // through Store to the side list.
    if (!text.isNull() && !StoreText(text, cell)) cell = Store(text.toString());
    m_cells.push_back(cell);
    CellAppended();
}

void Recordset::AppendInt(int value)
{
    m_cells.push_back(Cell::Of(Cell::Int, value));
    CellAppended();
}

void Recordset::AppendLongLong(qint64 value)
{
    if (Cell::Holds(value)) {
        m_cells.push_back(Cell::Of(Cell::LongLong, value));
        CellAppended();
    } else {
        // AppendValue counts the cell itself, so CellAppended must not be called here as well.
        AppendValue(QVariant(qlonglong(value)));
    }
}

void Recordset::AppendReal(double value)
{
    m_cells.push_back(StoreReal(value));
    CellAppended();
}

void Recordset::AppendNull(QMetaType::Type type)
{
    m_cells.push_back(type < QMetaType::User ? Cell::Of(Cell::Null, type) : Store(QVariant(QMetaType(type))));
    CellAppended();
}

void Recordset::AppendValue(const QVariant& value)
{
    m_cells.push_back(Store(value));
    CellAppended();
}

void Recordset::AppendLatin1(const char* text, qsizetype size)
{
    const std::size_t n = std::size_t(size);
    Cell cell;
    if (n <= BlockBytes) std::memcpy(Latin1Room(n, cell), text, n);
    else cell = Store(QString::fromLatin1(text, size)); // kept whole in the side list, as Store keeps it
    m_cells.push_back(cell);
    CellAppended();
}

// The single-cell appends must come in field order. With three fields and two rows, the third row
// is counted and shown once there are 9 cells; before that the view does not reach its cells.
void Recordset::CellAppended()
{
    if (m_cells.size() == (std::size_t(m_rowCount) + 1) * m_fields.size()) RowAdded(); // no division a cell
}

void Recordset::RowAdded()
{
    m_view.push_back(m_rowCount);
    // An empty m_order means that the rows stand as they were appended; once it is filled, it must
    // list each row, so new ones are added here.
    if (!m_order.empty()) m_order.push_back(m_rowCount);
    ++m_rowCount;
}

// The row counts in stored order, regardless of filter, sort and position. Numbers and nulls give
// a null view. The text is not copied, so the view must not be kept across a change to the
// recordset, which can move or free the bytes.
QAnyStringView Recordset::StoredText(int row, int field) const
{
    if (row < 0 || row >= m_rowCount || field < 0 || field >= FieldCount()) return {};
    const Cell& cell = m_cells[std::size_t(StoredRow(row)) * m_fields.size() + std::size_t(field)];
    switch (cell.kind()) {
    case Cell::Short: return QLatin1StringView(cell.shortText(), qsizetype(cell.shortSize())); // empty, not null
    case Cell::Latin1: return QLatin1StringView(m_text.at(cell.at()), qsizetype(cell.size()));
    case Cell::Utf16: return QStringView(reinterpret_cast<const char16_t*>(m_text.at(cell.at())), qsizetype(cell.size()));
    case Cell::Other: {
        const QVariant& value = m_others[std::size_t(cell.number())];
        if (value.typeId() == QMetaType::QString) return *static_cast<const QString*>(value.constData());
        return {};
    }
    default: return {};
    }
}

// Only the view is reserved; the cells grow by whole blocks and are not moved.
void Recordset::Reserve(int rows)
{
    m_view.reserve(std::size_t(rows));
}

// Each entry says which of the last n rows comes at that place, counted from 0 in their present
// order. Anything but a permutation changes nothing.
void Recordset::OrderLastRows(std::vector<int> order)
{
    const std::size_t n = order.size();
    if (n > std::size_t(m_rowCount)) return;
    std::vector<bool> seen(n);
    for (int r : order) {
        if (r < 0 || std::size_t(r) >= n || seen[std::size_t(r)]) return; // not an order of those rows
        seen[std::size_t(r)] = true;
    }
    // Only the order changes; the rows' cells stay where they are.
    const std::size_t first = std::size_t(m_rowCount) - n;
    if (m_order.empty() && first == 0) {
        m_order = std::move(order);
    } else {
        if (m_order.empty()) {
            m_order.resize(std::size_t(m_rowCount));
            std::iota(m_order.begin(), m_order.end(), 0);
        }
        // Copied, because the loop overwrites the places it reads from. With five rows and the
        // order 2 0 1, first is 2, last is 2 3 4, and m_order becomes 0 1 4 2 3.
        const std::vector<int> last(m_order.begin() + std::ptrdiff_t(first), m_order.end());
        for (std::size_t i = 0; i < n; ++i) m_order[first + i] = last[std::size_t(order[i])];
    }
    const int pos = m_pos;
    Rebuild();
    if (m_filter.isEmpty() && m_sort.isEmpty()) m_pos = pos; // the view is in stored order, as before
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
            // The loop's own step then lands on the first character after the separator.
            i = start - 1;
        }
    }
    parts << expression.mid(start);
    // An empty expression thus yields no condition, and Matches accepts every row.
    parts.removeIf([](const QString& p) { return p.isEmpty(); });
    return parts;
}
} // namespace

// Equality is the one comparison known. A part without an equals sign or with an unknown field
// rejects the whole expression: Rebuild then shows no rows, and Find goes to the end.
std::vector<Recordset::Condition> Recordset::ParseConditions(const QString& expression, bool* ok) const
{
    std::vector<Condition> out;
    *ok = true;
    for (const QString& part : SplitAtAnd(expression)) {
        // The first equals sign divides, so the value may contain more of them.
        const int eq = part.indexOf('=');
        if (eq < 0) { *ok = false; return {}; }
        const int field = FieldIndex(part.left(eq));
        QString value = part.mid(eq + 1).trimmed();
        if (field < 0) { *ok = false; return {}; }
        // Outer quotes are dropped and doubled ones inside become single: 'O''Brien' is read as
        // O'Brien. The length test keeps a lone quote, which both starts and ends the text, from
        // being cut.
        if (value.size() >= 2 && value.startsWith('\'') && value.endsWith('\''))
            value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        out.push_back({field, value});
    }
    return out;
}

bool Recordset::Matches(int row, const std::vector<Condition>& conditions) const
{
    for (const auto& c : conditions)
        if (CompareValues(ValueAt(row, c.field), c.value) != 0) return false;
    return true;
}

// SortOrder::FromValue of the cell's value; a null or a finite number without making its QVariant.
SortOrder::Key Recordset::SortKeyOf(const Cell& cell) const
{
    switch (cell.kind()) {
    case Cell::Null: return SortOrder::NullKey();
    case Cell::Int:
    case Cell::LongLong: return {SortOrder::Key::Number, double(cell.number()), QString()};
    case Cell::Double:
        // Infinities and NaN are left to SortOrder::FromValue, so this shortcut makes no rule of
        // its own for them.
        if (const double v = RealOf(cell); std::isfinite(v)) return {SortOrder::Key::Number, v, QString()};
        break;
    default: break;
    }
    return SortOrder::FromValue(Load(cell));
}

void Recordset::Rebuild()
{
    m_view.clear();
    bool ok = true;
    const auto conditions = ParseConditions(m_filter, &ok);
    if (ok) {
        // The view starts from the stored order each time, so a new sort does not build on the one
        // before, and clearing both filter and sort brings the stored order back.
        for (int i = 0; i < m_rowCount; ++i)
            if (const int r = StoredRow(i); Matches(r, conditions)) m_view.push_back(r);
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
        // Indexed by row number, not by place in the view, because the sort moves the view's
        // entries while the keys stay put. Rows that the filter left out keep unused keys.
        std::vector<SortOrder::Key> sortKeys(std::size_t(m_rowCount) * k);
        for (int r : m_view)
            for (std::size_t j = 0; j < k; ++j)
                sortKeys[std::size_t(r) * k + j] = SortKeyOf(m_cells[std::size_t(r) * m_fields.size() + std::size_t(keys[j].first)]);
        // Stable, so rows equal in all keys keep their stored order. The first key that differs
        // decides, and a descending one turns only its own comparison round.
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (std::size_t j = 0; j < k; ++j) {
                const int c = SortOrder::Compare(sortKeys[std::size_t(a) * k + j], sortKeys[std::size_t(b) * k + j]);
                if (c != 0) return keys[j].second ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // With no rows shown, 0 equals RecordCount() and is already the end.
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

// Searches the view forwards from the current row, or from the next one with skipCurrent, without
// wrapping round. A caller that walks through all matches must skip the current one, or it would
// find the same row again.
bool Recordset::Find(const QString& criteria, bool skipCurrent)
{
    bool ok = true;
    const auto conditions = ParseConditions(criteria, &ok);
    int start = std::max(0, m_pos + (skipCurrent ? 1 : 0));
    if (ok) {
        for (int i = start; i < RecordCount(); ++i)
            if (Matches(m_view[i], conditions)) { m_pos = i; return true; }
    }
    // A failed search loses the old position; a caller that needs it must save it first.
    m_pos = RecordCount();
    return false;
}

Recordset Recordset::Fallback(const QString& firstField)
{
    Recordset rs;
    rs.AppendField(firstField, QMetaType::Int, 0);
    rs.AppendField(QStringLiteral("CustId"), QMetaType::QString, 5);
    // AddNew makes the row current, which SetValue needs; the first field is left Null.
    rs.AddNew();
    rs.SetValue(1, QStringLiteral("Err"));
    rs.MoveNext(); // one row past the only row: EOF, not BOF, count 1
    return rs;
}
