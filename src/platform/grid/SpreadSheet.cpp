/*
 * Holds a grid of cells in memory and answers what each one contains, how it looks and how wide
 * its text is. Row 0 and column 0 are the headers, so data starts at 1. A cell carries its text
 * and the number of a shared look; what the look leaves unset comes from a data cell's column,
 * then from the sheet. Setters change the cells, mark text widths or the span index for renewal by
 * the next reader, and notify the observer. Value setters then recalculate formulas while
 * automatic calculation is on. Cell notices can be batched, but notices about structure go out at
 * once.
 */
#include "platform/grid/SpreadSheet.h"

#include "platform/SortOrder.h"
#include "platform/Values.h"
#include "platform/grid/SpreadFormula.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Grid {

namespace {
constexpr Bgr kHeaderBack = 0xE0E0E0;

// Counts in base 26 without a zero digit, hence the minus one in both steps: 26 gives "Z", 27
// gives "AA", and 28 gives "B" and then, from the remaining 1, "A", so "AB". Zero or less gives an
// empty text.
QString ColumnLetters(int col)
{
    QString s;
    while (col > 0) {
        const int d = (col - 1) % 26;
        s.prepend(QChar('A' + d));
        col = (col - 1) / 26;
    }
    return s;
}

// The text of a whole number. Small ones (row numbers, ids, counts) fill most number cells and tags
// of a large sheet: each is made once and shared.
QString WholeNumberText(qint64 value)
{
    // Numbers from 0 to 16383 are shared. The table is per thread, so no lock is needed, and a
    // null entry means that its text has not been made yet.
    constexpr qint64 kShared = 1 << 14;
    if (value < 0 || value >= kShared) return QString::number(value);
    thread_local std::vector<QString> shared(kShared);
    QString& text = shared[std::size_t(value)];
    if (text.isNull()) text = QString::number(value);
    return text;
}

} // namespace

// Fills in the sheet-wide style, which is the last place a style lookup goes. Its type in
// particular must never be null, because TypeOf dereferences it without a test.
SpreadSheet::SpreadSheet(const QString& name, int maxCols, int maxRows) : m_name(name)
{
    static_assert(sizeof(Cell) <= 40, "a row of twenty cells stays under a kilobyte");
    m_default.type = CellType::Edit();
    m_default.back = kWhite;
    m_default.fore = kBlack;
    m_default.bold = 0;
    m_default.locked = 0;
    m_font = QFont();
    m_font.setPointSizeF(9);
    m_default.fontSize = 9;
    // The blank look takes id 0, and ForgetUnusedLooks keeps it there even when no cell uses it.
    m_looks.emplace_back();
    m_lookIds.emplace(m_looks.front(), 0);
    // One more than the count, because index 0 is the header column or row.
    m_cols.resize(std::max(0, maxCols) + 1);
    m_rows.resize(std::max(0, maxRows) + 1);
}

// ---- counts ------------------------------------------------------------------------------------

void SpreadSheet::SetMaxRows(int rows)
{
    // Shrinking drops the rows at the bottom with their spans. Growing leaves the span index
    // alone: SpanAt treats rows past the index's end as having no span.
    m_picked = false;
    rows = std::max(0, rows);
    const int old = MaxRows();
    if (rows == old) return;
    m_rows.resize(rows + 1);
    m_rowsFrozen = std::min(m_rowsFrozen, rows);
    if (rows < old) {
        RowsMoved();
        std::erase_if(m_spans, [rows](const Span& s) { return s.row > rows; });
        // A span that crosses the new end is cut to fit: one of 5 rows from row 8 in a sheet cut
        // to 10 rows keeps 10 - 8 + 1 = 3. Spans that start below the end must be gone by now, or
        // their count would come out as zero or less.
        for (auto& s : m_spans) s.rows = std::min(s.rows, rows - s.row + 1);
        SpansChanged();
        if (m_observer) Notified()->RowsRemoved(rows + 1, old - rows);
    } else if (m_observer) {
        Notified()->RowsInserted(old + 1, rows - old);
    }
}

void SpreadSheet::SetMaxCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == MaxCols()) return;
    m_cols.resize(cols + 1);
    // Rows that hold fewer cells stay short; WritableCell lengthens them when one of their cells
    // is written.
    for (auto& r : m_rows)
        if (static_cast<int>(r.cells.size()) > cols + 1) r.cells.resize(cols + 1);
    std::erase_if(m_spans, [cols](const Span& s) { return s.col > cols; });
    for (auto& s : m_spans) s.cols = std::min(s.cols, cols - s.col + 1);
    m_colsFrozen = std::min(m_colsFrozen, cols);
    SpansChanged();
    if (m_observer) Notified()->SheetReset();
}

// The last data row with a text, searched from the bottom. Tags, looks and row header texts do not
// count, and a sheet without texts gives 0.
int SpreadSheet::DataRowCnt() const
{
    for (int r = MaxRows(); r >= 1; --r)
        for (std::size_t c = 1; c < m_rows[r].cells.size(); ++c)
            if (!m_rows[r].cells[c].text.isEmpty()) return r;
    return 0;
}

// Each row is read from its right end, but only down to the widest column found so far, since
// nothing left of that can change the result.
int SpreadSheet::DataColCnt() const
{
    int last = 0;
    for (int r = 1; r <= MaxRows(); ++r) {
        const auto& cells = m_rows[r].cells;
        for (int c = static_cast<int>(cells.size()) - 1; c > last; --c)
            if (!cells[c].text.isEmpty()) {
                last = c;
                break;
            }
    }
    return last;
}

// ---- cells -------------------------------------------------------------------------------------

const SpreadSheet::Cell* SpreadSheet::CellPtr(int col, int row) const
{
    // Null means outside the sheet or a cell its row does not store yet. Readers treat the second
    // case as a blank cell that takes its style from the column or the sheet.
    if (!Inside(col, row)) return nullptr;
    const auto& cells = m_rows[row].cells;
    return col < static_cast<int>(cells.size()) ? &cells[col] : nullptr;
}

// Lengthens a short row to the full column count in one step. That may move the row's cells, so a
// pointer to one of them taken earlier must not be used afterwards.
SpreadSheet::Cell* SpreadSheet::WritableCell(int col, int row)
{
    if (!Inside(col, row)) return nullptr;
    auto& cells = m_rows[row].cells;
    if (col >= static_cast<int>(cells.size())) cells.resize(std::max(col, MaxCols()) + 1);
    return &cells[col];
}

// Reports a block of changed cells, cut to the sheet; a negative end means the last column or row.
// Inside a batch the block is only merged into the pending one.
void SpreadSheet::Changed(int col, int row, int col2, int row2)
{
    if (!m_observer) return;
    col = std::max(0, col);
    row = std::max(0, row);
    col2 = std::min(col2 < 0 ? MaxCols() : col2, MaxCols());
    row2 = std::min(row2 < 0 ? MaxRows() : row2, MaxRows());
    if (col > col2 || row > row2) return;
    if (m_batches == 0) {
        m_observer->CellsChanged(col, row, col2, row2);
        return;
    }
    // The pending notice is the smallest rectangle around all the blocks, so it can name cells
    // that did not change: (2,3) and then (5,1) give columns 2 to 5, rows 1 to 3.
    if (!m_batched) m_batchedCells = {col, row, col2, row2};
    else m_batchedCells = {std::min(col, m_batchedCells.col), std::min(row, m_batchedCells.row),
                           std::max(col2, m_batchedCells.col2), std::max(row2, m_batchedCells.row2)};
    m_batched = true;
}

// Works only while m_batches is 0; otherwise Changed would just put the block back into the batch.
// The flag is cleared first so that the notice goes out once.
void SpreadSheet::FlushBatch()
{
    if (!m_batched) return;
    m_batched = false;
    const Block b = m_batchedCells;
    Changed(b.col, b.row, b.col2, b.row2); // held to the sheet's size now
}

SheetObserver* SpreadSheet::Notified()
{
    // A batched notice goes first, while its cells still stand where it names them.
    if (m_batched) {
        // The batch count is set to 0 for the flush, so that Changed really sends, and put back
        // afterwards, so that the caller's batch goes on.
        const int batches = std::exchange(m_batches, 0);
        FlushBatch();
        m_batches = batches;
    }
    return m_observer;
}

// A header without a text shows its letters or its row number. Only a null text counts as none: a
// header set to an empty but non-null text stays blank.
QString SpreadSheet::Value(int col, int row) const
{
    const Cell* c = CellPtr(col, row);
    if (row == 0 && col >= 1 && (!c || c->text.isNull())) return Inside(col, row) ? ColumnLetters(col) : QString();
    if (col == 0 && row >= 1 && (!c || c->text.isNull())) return Inside(col, row) ? QString::number(row) : QString();
    return c ? c->text : QString();
}

QString SpreadSheet::Text(int col, int row) const
{
    const QString raw = Value(col, row);
    if (row == 0 || col == 0) return raw;
    return FormatValue(TypeOf(col, row), raw);
}

// ParseNumber gets the first try, and Values::Val reads the text only when that fails, so this
// returns a number even for a text that is not one.
double SpreadSheet::Number(int col, int row) const
{
    const QString raw = Value(col, row);
    bool ok = false;
    const double v = ParseNumber(raw, &ok);
    return ok ? v : Values::Val(raw);
}

bool SpreadSheet::IsChecked(int col, int row) const { return Values::ToBool(Value(col, row)); }

// The stored index counts only while the item at that place still equals the cell's text;
// otherwise the first equal item is taken. With items "A", "B", "A" and index 2 stored, the answer
// is 2, where a search by text alone would give 0.
int SpreadSheet::ComboIndex(int col, int row) const
{
    const CellType& type = TypeOf(col, row);
    if (type.kind != CellKind::ComboBox || row < 1 || col < 1) return -1;
    const Cell* c = CellPtr(col, row);
    if (!c) return -1;
    const int picked = c->ComboIndex();
    if (picked >= 0 && picked < type.items.size() && type.items[picked] == c->text) return picked;
    return c->text.isEmpty() ? -1 : int(type.items.indexOf(c->text));
}

void SpreadSheet::SetComboIndex(int col, int row, int index)
{
    const CellType& type = TypeOf(col, row);
    if (type.kind != CellKind::ComboBox || row < 1 || col < 1) return;
    const bool inList = index >= 0 && index < type.items.size();
    SetText(col, row, inList ? type.items[index] : QString());
    // Must come after SetText, which resets the stored index to -1.
    if (Cell* c = WritableCell(col, row)) c->SetComboIndex(inList ? index : -1);
}

// A type without separate columns has a single one, column 0, which is the item's own text.
QString SpreadSheet::ComboColumnText(int col, int row, int column) const
{
    const int index = ComboIndex(col, row);
    if (index < 0) return QString();
    const CellType& type = TypeOf(col, row);
    if (type.columns.empty()) return column == 0 ? type.items[index] : QString();
    return type.columns[std::size_t(index)].value(column);
}

// The central way to write a text: SetValue, SetNumber and SetComboIndex all end here. It keeps
// the column's longest texts, the combo index, the observer and the formulas in step with the new
// text.
void SpreadSheet::SetText(int col, int row, const QString& text)
{
    Cell* c = WritableCell(col, row);
    if (!c) return;
    Column& column = m_cols[col];
    // If the text being replaced may be among the longest ones kept, the list can no longer be
    // trusted and WidestTextPixels collects it anew. This must be asked before the text is
    // overwritten.
    if (row > 0 && column.longest.MayHold(c->text)) column.longest.stale = true;
    c->text = TypeOf(col, row).kind == CellKind::Date ? DateToStore(text) : text;
    c->SetComboIndex(-1);
    if (row > 0) column.longest.Note(c->text, row);
    else column.longest.headerPixels = -1;
    Changed(col, row, col, row);
    AfterValueChange();
}

void SpreadSheet::SetValue(int col, int row, const QVariant& value)
{
    switch (value.typeId()) {
    // Stored as digits, because QVariant would turn a bool into "true" or "false".
    case QMetaType::Bool: SetText(col, row, value.toBool() ? QStringLiteral("1") : QStringLiteral("0")); break;
    case QMetaType::Double:
    case QMetaType::Float: SetNumber(col, row, value.toDouble()); break;
    case QMetaType::QDate: SetText(col, row, Values::IsoDate(value.toDate())); break;
    default: SetText(col, row, value.isNull() ? QString() : value.toString());
    }
}

void SpreadSheet::SetNumber(int col, int row, double value)
{
    // Whole numbers, the common case, share the texts of the small ones.
    if (Values::IsWholeText(value))
        SetText(col, row, WholeNumberText(qint64(value)));
    else
        SetText(col, row, Values::NumberText(value));
}

SpreadSheet::Cell::Rare& SpreadSheet::Cell::Rares()
{
    if (!m_rare) m_rare = std::make_unique<Rare>();
    return *m_rare;
}

// Frees the block of seldom used fields once none of them holds anything, so that plain cells pay
// only for a pointer. A field added to Rare needs its own test here, or its value would be lost.
void SpreadSheet::Cell::DropEmptyRare()
{
    if (m_rare && m_rare->formula.isEmpty() && m_rare->tag.isNull() && m_rare->comboIndex < 0) m_rare.reset();
}

// A tag is held either as a number in m_tag or as a text in Rare, and the text wins. The setters
// keep just one of the two filled.
QString SpreadSheet::Cell::Tag() const
{
    if (m_rare && !m_rare->tag.isNull()) return m_rare->tag;
    return m_tag == kNoTag ? QString() : WholeNumberText(m_tag);
}

// A cell without a tag reads as 0, the same as a cell tagged 0. The block searches below rely on
// this to treat 0 as untagged.
qint64 SpreadSheet::Cell::TagValue() const
{
    if (m_rare && !m_rare->tag.isNull()) return Values::ToLong(QVariant(m_rare->tag.trimmed()));
    return m_tag == kNoTag ? 0 : m_tag;
}

// Numbers above kNoTag that fit 32 bits stay in the cell itself. A larger one such as 3000000000
// goes on as text, where the same range test keeps it as text, so the two overloads cannot call
// each other endlessly.
void SpreadSheet::Cell::SetTag(qint64 tag)
{
    if (tag > kNoTag && tag <= std::numeric_limits<qint32>::max()) {
        m_tag = qint32(tag);
        if (m_rare) m_rare->tag = QString();
        DropEmptyRare();
    } else {
        SetTag(QString::number(tag));
    }
}

void SpreadSheet::Cell::SetTag(const QString& tag)
{
    // A whole number's own text (no sign but a minus, no leading zero, no space) is kept as the number.
    const qsizetype n = tag.size();
    const bool minus = n > 0 && tag[0] == QLatin1Char('-');
    // Only texts that the number would give back exactly may pass: "0" and "-5" do, while "007",
    // "-0" and "+5" remain texts. Eleven characters are enough for "-2147483648" and keep the sum
    // below far inside 64 bits.
    bool whole = n > (minus ? 1 : 0) && n <= 11 && !(tag[minus ? 1 : 0] == QLatin1Char('0') && (minus || n > 1));
    qint64 value = 0;
    for (qsizetype i = minus ? 1 : 0; whole && i < n; ++i) {
        const char16_t d = tag[i].unicode();
        whole = d >= u'0' && d <= u'9';
        value = value * 10 + (d - u'0');
    }
    if (whole && (minus ? -value : value) > kNoTag && (minus ? -value : value) <= std::numeric_limits<qint32>::max()) {
        SetTag(minus ? -value : value);
        return;
    }
    // Clears the number before the text is stored, so that an old number cannot show again once
    // the text is removed. An empty text removes the tag altogether.
    m_tag = kNoTag;
    if (tag.isEmpty()) {
        if (m_rare) m_rare->tag = QString();
        DropEmptyRare();
    } else {
        Rares().tag = tag;
    }
}

void SpreadSheet::Cell::SetFormula(const QString& formula)
{
    if (!formula.isEmpty()) Rares().formula = formula;
    else if (m_rare) m_rare->formula = QString();
    DropEmptyRare();
}

void SpreadSheet::Cell::SetComboIndex(int index)
{
    if (index >= 0) Rares().comboIndex = index;
    else if (m_rare) m_rare->comboIndex = -1;
    DropEmptyRare();
}

// Empties the text, tag and formula but leaves the look. It does not touch the sheet's formula
// count, so the caller has to adjust that first, as ClearRange does.
void SpreadSheet::Cell::ClearData()
{
    text.clear();
    m_tag = kNoTag;
    if (m_rare) {
        m_rare->tag = QString();
        m_rare->formula = QString();
    }
    DropEmptyRare();
}

QString SpreadSheet::Tag(int col, int row) const
{
    const Cell* c = CellPtr(col, row);
    return c ? c->Tag() : QString();
}

qint64 SpreadSheet::TagValue(int col, int row) const
{
    const Cell* c = CellPtr(col, row);
    return c ? c->TagValue() : 0;
}

void SpreadSheet::SetTag(int col, int row, const QString& tag)
{
    if (Cell* c = WritableCell(col, row)) c->SetTag(tag);
}

void SpreadSheet::SetTag(int col, int row, qint64 tag)
{
    if (Cell* c = WritableCell(col, row)) c->SetTag(tag);
}

// ---- formulas ----------------------------------------------------------------------------------

QString SpreadSheet::Formula(int col, int row) const
{
    const Cell* c = CellPtr(col, row);
    return c ? c->Formula() : QString();
}

void SpreadSheet::SetFormula(int col, int row, const QString& formula)
{
    Cell* c = WritableCell(col, row);
    if (!c) return;
    // Counted before the cell changes, while HasFormula still tells the old state: a first formula
    // adds 1, a replaced one 0, a removed one -1. Recalc and AfterValueChange do nothing while the
    // count is 0.
    m_formulaCount += (formula.isEmpty() ? 0 : 1) - (c->HasFormula() ? 1 : 0);
    c->SetFormula(formula);
    if (m_autoCalc) Recalc();
}

void SpreadSheet::SetAutoCalc(bool on)
{
    m_autoCalc = on;
    // Catches up with the values that were changed while calculation was off.
    if (on) Recalc();
}

void SpreadSheet::AfterValueChange()
{
    if (m_autoCalc && m_formulaCount > 0) Recalc();
}

// A formula cell is worked out from its formula and not from its shown text, so the order in which
// Recalc visits the cells does not matter. A cell that is not stored counts as 0.
double SpreadSheet::Evaluate(int col, int row, int depth) const
{
    const Cell* c = CellPtr(col, row);
    if (!c) return 0.0;
    if (c->HasFormula()) {
        if (depth > 64) return 0.0; // a formula that reaches itself
        return EvaluateFormula(c->Formula(), [this, depth](int cc, int rr) { return Evaluate(cc, rr, depth + 1); });
    }
    const double v = Number(col, row);
    // Percent cells hold the number as shown: "50" enters a formula as 0.5. Recalc multiplies by
    // 100 on the way back.
    return TypeOf(col, row).kind == CellKind::Percent ? v / 100.0 : v;
}

// Works out every formula first and writes the results afterwards, then reports the whole data
// area in one notice.
void SpreadSheet::Recalc()
{
    if (m_formulaCount == 0) return;
    std::vector<std::pair<std::pair<int, int>, double>> results;
    for (int r = 1; r <= MaxRows(); ++r)
        for (std::size_t c = 1; c < m_rows[r].cells.size(); ++c)
            if (m_rows[r].cells[c].HasFormula()) results.push_back({{int(c), r}, Evaluate(int(c), r, 0)});
    for (const auto& [cell, v] : results) {
        const auto [c, r] = cell;
        const double shown = TypeOf(c, r).kind == CellKind::Percent ? v * 100.0 : v;
        // Written straight into the cell: SetText would call AfterValueChange and so start Recalc
        // again, without end. That is why the column's longest texts have to be marked stale by
        // hand here.
        m_rows[r].cells[c].text = Values::NumberText(shown);
        m_cols[c].longest.stale = true;
    }
    Changed(1, 1, MaxCols(), MaxRows());
}

// ---- look --------------------------------------------------------------------------------------

bool SpreadSheet::CellLook::operator==(const CellLook& o) const
{
    // Types are compared by pointer, so two alike types made separately give two looks. A new
    // field must be added here, or cells that differ only in it would end up sharing one look.
    return type == o.type && back == o.back && fore == o.fore && fontSize == o.fontSize && bold == o.bold
        && locked == o.locked && h == o.h && v == o.v && border == o.border;
}

std::size_t SpreadSheet::LookHash::operator()(const CellLook& look) const
{
    std::size_t h = std::hash<const void*>()(look.type.get());
    for (const std::size_t part : {std::size_t(look.back), std::size_t(look.fore), std::hash<float>()(look.fontSize),
                                   std::size_t(quint8(look.bold)), std::size_t(quint8(look.locked)), std::size_t(look.h),
                                   std::size_t(look.v), std::size_t(look.border)})
        h ^= part + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    return h;
}

// A look's id is its position in m_looks, so the map entry and the push must stay together. The
// push can move the whole vector, which ends the life of references into it.
quint32 SpreadSheet::LookId(const CellLook& look)
{
    const auto [at, added] = m_lookIds.try_emplace(look, quint32(m_looks.size()));
    if (added) m_looks.push_back(look);
    return at->second;
}

// What gives a cell the look that change makes of its own. The cells of a block share few looks:
// each one met is changed and found once, and the cells that had it take the result.
template <typename Change> auto SpreadSheet::Relook(Change change)
{
    // The memo holds up to 8 pairs of old and new id; further looks are found through LookId each
    // time. The ids it holds must stay valid while it is used, so ForgetUnusedLooks may run only
    // after the whole block is done.
    return [this, change, memo = std::array<std::pair<quint32, quint32>, 8>(), kept = 0](Cell& cell) mutable {
        for (int i = 0; i < kept; ++i)
            if (memo[std::size_t(i)].first == cell.look) {
                cell.look = memo[std::size_t(i)].second;
                return;
            }
        // A copy is needed: the old look may belong to other cells too, and LookId can move
        // m_looks.
        CellLook look = m_looks[cell.look];
        change(look);
        const quint32 to = LookId(look);
        if (kept < int(memo.size())) memo[std::size_t(kept++)] = {cell.look, to};
        cell.look = to;
    };
}

// Looks that no cell holds any more go once there are twice as many as the last sweep kept, so a
// sheet whose cells keep taking new kinds (a check box with its own caption on every row) stays small.
void SpreadSheet::ForgetUnusedLooks()
{
    // Sweeps visit every stored cell, so they are kept rare: after a sweep that kept 200 looks the
    // next comes at 400, and after one that kept 100 it comes at 256.
    if (m_looks.size() < std::max<std::size_t>(256, 2 * m_looksSwept)) return;
    std::vector<char> used(m_looks.size(), 0);
    used[0] = 1;
    for (const Row& r : m_rows)
        for (const Cell& c : r.cells) used[c.look] = 1;
    std::vector<quint32> moved(m_looks.size(), 0);
    std::vector<CellLook> kept;
    m_lookIds.clear();
    for (std::size_t i = 0; i < m_looks.size(); ++i) {
        if (!used[i]) continue;
        moved[i] = quint32(kept.size());
        // The map takes its copy before the look is moved out of the old vector. Looks keep their
        // order, so the blank one remains id 0.
        m_lookIds.emplace(m_looks[i], moved[i]);
        kept.push_back(std::move(m_looks[i]));
    }
    m_looks = std::move(kept);
    for (Row& r : m_rows)
        for (Cell& c : r.cells) c.look = moved[c.look];
    m_looksSwept = m_looks.size();
}

// Puts a style at the widest level the block names: the sheet when both row and column are
// negative, the columns when only the row is, else the single cells. For the two wider levels
// clear unsets the field in the narrower ones, whose own value would otherwise still win in the
// lookups. Rows added later take a sheet or column style but not one set on cells.
template <typename Apply, typename Clear> void SpreadSheet::ApplyStyle(const Block& block, Apply apply, Clear clear, bool measured)
{
    if (measured) ForgetMeasures();
    const int c1 = block.col < 0 ? 1 : block.col;
    const int c2 = block.col < 0 ? MaxCols() : std::min(block.col2 < 0 ? block.col : block.col2, MaxCols());
    if (block.row < 0) {
        if (block.col < 0) apply(m_default);
        auto clearCell = Relook(clear);
        for (int c = c1; c <= c2; ++c) {
            if (block.col < 0) clear(m_cols[c]);
            else apply(m_cols[c]);
            for (int r = 1; r <= MaxRows(); ++r)
                if (c < static_cast<int>(m_rows[r].cells.size())) clearCell(m_rows[r].cells[c]);
        }
        ForgetUnusedLooks();
        Changed(c1, 1, c2, MaxRows());
        return;
    }
    const int r1 = block.row;
    const int r2 = std::min(block.row2 < 0 ? block.row : block.row2, MaxRows());
    auto applyCell = Relook(apply);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            if (Cell* cell = WritableCell(c, r)) applyCell(*cell);
    ForgetUnusedLooks();
    Changed(c1, r1, c2, r2);
}

// measured: the setting can change how wide a text shows (colours cannot).
#define GRID_STYLE_SETTER(Name, Type, field, expr, unset, measured)                                         \
    void SpreadSheet::Name(const Block& block, Type value)                                                   \
    {                                                                                                        \
        ApplyStyle(block, [&](Style& s) { s.field = expr; }, [](Style& s) { s.field = unset; }, measured);   \
    }
// Each unset value must fail the matching test in the lookups below (colours >= 0, font size > 0,
// bold and locked >= 0, alignments other than Default); otherwise a cleared cell would hide the
// style of its column or sheet.
GRID_STYLE_SETTER(SetBackColor, Bgr, back, value, -1, false)
GRID_STYLE_SETTER(SetForeColor, Bgr, fore, value, -1, false)
GRID_STYLE_SETTER(SetFontSize, double, fontSize, float(value), 0.0f, true)
GRID_STYLE_SETTER(SetFontBold, bool, bold, qint8(value ? 1 : 0), qint8(-1), true)
GRID_STYLE_SETTER(SetLock, bool, locked, qint8(value ? 1 : 0), qint8(-1), true)
GRID_STYLE_SETTER(SetHAlign, HAlign, h, value, HAlign::Default, true)
GRID_STYLE_SETTER(SetVAlign, VAlign, v, value, VAlign::Default, true)
#undef GRID_STYLE_SETTER

void SpreadSheet::SetColors(const Block& block, std::optional<Bgr> back, Bgr fore)
{
    // Sets both colours in one pass over the block. Without a back colour, both lambdas leave that
    // field alone, so backgrounds set earlier survive.
    ApplyStyle(
        block,
        [&](Style& s) {
            if (back) s.back = *back;
            s.fore = fore;
        },
        [&](Style& s) {
            if (back) s.back = -1;
            s.fore = -1;
        },
        false);
}

// The look of every cell of the block as it stands; -1 bounds are the rows or columns there are now.
template <typename Change> void SpreadSheet::ChangeLooks(const Block& block, Change change)
{
    // A negative end here runs to the last column or row, whereas ApplyStyle takes it as a block
    // of one. The look always goes to the cells themselves, so rows and columns added later do not
    // get it.
    const int c1 = block.col < 0 ? 1 : block.col, c2 = std::min(block.col < 0 || block.col2 < 0 ? MaxCols() : block.col2, MaxCols());
    const int r1 = block.row < 0 ? 1 : block.row, r2 = std::min(block.row < 0 || block.row2 < 0 ? MaxRows() : block.row2, MaxRows());
    if (c1 > c2 || r1 > r2) return;
    auto changeCell = Relook(change);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            if (Cell* cell = WritableCell(c, r)) changeCell(*cell);
    ForgetUnusedLooks();
    Changed(c1, r1, c2, r2);
}

void SpreadSheet::SetCellBorder(const Block& block, int edges, Bgr color)
{
    // The low 4 bits are the edges and the 24 bits above them the colour. New edges join those
    // already set, but the one colour serves them all: edges 1, then edges 2 with colour 0xFF,
    // give 0xFF3.
    ChangeLooks(block, [&](CellLook& look) { look.border = (look.border & 0xFu) | quint32(edges & 0xF) | (quint32(color & 0xFFFFFF) << 4); });
}

void SpreadSheet::ClearCellBorder(const Block& block)
{
    ChangeLooks(block, [](CellLook& look) { look.border = 0; });
}

CellBorder SpreadSheet::BorderOf(int col, int row) const
{
    const Cell* cell = CellPtr(col, row);
    if (!cell) return {};
    const quint32 border = LookOf(*cell).border;
    if ((border & 0xFu) == 0) return {};
    return {int(border & 0xFu), Bgr(border >> 4)};
}

void SpreadSheet::SetCellType(const Block& block, const CellTypePtr& type)
{
    // A null type means a plain edit cell. All cells of the block share the one type object, and
    // texts already in them are not converted to the new kind.
    const CellTypePtr t = type ? type : CellType::Edit();
    ApplyStyle(block, [&](Style& s) { s.type = t; }, [](Style& s) { s.type.reset(); });
    // A change to or from Percent alters what formulas read from the cell, though its text is the
    // same.
    AfterValueChange();
}

// A style field of a cell: its own, else its column's (data cells only), else the sheet's.
#define GRID_LOOKUP(field, isSet)                                                                            \
    const Cell* cell = CellPtr(col, row);                                                                    \
    if (cell && (LookOf(*cell).field isSet)) return LookOf(*cell).field;                                     \
    if (row >= 1 && col >= 1 && col <= MaxCols() && (m_cols[col].field isSet)) return m_cols[col].field;    \
    return m_default.field;

// Header cells are static text whatever the sheet's type is. The returned reference lasts only as
// long as something still holds that type, so do not keep it across SetCellType.
const CellType& SpreadSheet::TypeOf(int col, int row) const
{
    static const CellType header = *CellType::StaticText();
    if (row == 0 || col == 0) return header;
    const Cell* cell = CellPtr(col, row);
    if (cell && LookOf(*cell).type) return *LookOf(*cell).type;
    if (col >= 1 && col <= MaxCols() && m_cols[col].type) return *m_cols[col].type;
    return *m_default.type;
}

// Headers take their own colour or the fixed header colour, so a back colour set for the whole
// sheet does not reach them.
Bgr SpreadSheet::BackColor(int col, int row) const
{
    if (row == 0 || col == 0) {
        const Cell* cell = CellPtr(col, row);
        return cell && LookOf(*cell).back >= 0 ? LookOf(*cell).back : kHeaderBack;
    }
    GRID_LOOKUP(back, >= 0)
}
Bgr SpreadSheet::ForeColor(int col, int row) const { GRID_LOOKUP(fore, >= 0) }
double SpreadSheet::FontSize(int col, int row) const { GRID_LOOKUP(fontSize, > 0) }
bool SpreadSheet::FontBold(int col, int row) const
{
    // The lookup macro contains return statements; the lambda catches its value so that it can be
    // compared afterwards.
    auto get = [&]() -> qint8 { GRID_LOOKUP(bold, >= 0) };
    return get() == 1;
}
bool SpreadSheet::Locked(int col, int row) const
{
    auto get = [&]() -> qint8 { GRID_LOOKUP(locked, >= 0) };
    return get() == 1;
}
HAlign SpreadSheet::HAlignOf(int col, int row) const
{
    auto get = [&]() -> HAlign { GRID_LOOKUP(h, != HAlign::Default) };
    const HAlign h = get();
    // Reached only when neither the header cell nor the sheet sets an alignment; a sheet-wide one
    // applies to column headers too.
    if (h == HAlign::Default && row == 0) return HAlign::Center;
    return h;
}
VAlign SpreadSheet::VAlignOf(int col, int row) const { GRID_LOOKUP(v, != VAlign::Default) }
#undef GRID_LOOKUP

void SpreadSheet::SetDefaultFont(const QFont& font)
{
    m_font = font;
    m_charWidth = -1;
    // These widths are kept by size, boldness and text, without the font family, so they would be
    // wrong for another font.
    m_widths.Clear();
    // A font sized in pixels reports a point size of -1, and 9 is used instead.
    m_default.fontSize = float(font.pointSizeF() > 0 ? font.pointSizeF() : 9);
    ForgetMeasures();
    if (m_observer) Notified()->LayoutChanged();
}

QFont SpreadSheet::FontOf(int col, int row) const
{
    QFont f = m_font;
    f.setPointSizeF(FontSize(col, row));
    f.setBold(FontBold(col, row));
    return f;
}

// A lock has an effect only while the sheet is protected; static text and pictures cannot be
// edited in either case.
bool SpreadSheet::IsEditable(int col, int row) const
{
    if (col < 1 || row < 1 || !Inside(col, row)) return false;
    const CellKind k = TypeOf(col, row).kind;
    if (k == CellKind::StaticText || k == CellKind::Picture) return false;
    return !(m_protect && Locked(col, row));
}

// ---- sizes -------------------------------------------------------------------------------------

double SpreadSheet::ColWidth(int col) const
{
    // Widths are in characters. A negative stored width means none was set, while 0 is a real
    // width.
    if (col < 0 || col > MaxCols()) return 0;
    const double w = m_cols[col].width;
    if (w >= 0) return w;
    return col == 0 ? 4.0 : DefaultColWidth();
}

void SpreadSheet::SetColWidth(int col, double chars)
{
    if (col < 0 || col > MaxCols()) return;
    m_cols[col].width = std::max(0.0, chars);
    if (m_observer) Notified()->LayoutChanged();
}

bool SpreadSheet::ColHidden(int col) const { return col >= 0 && col <= MaxCols() && m_cols[col].hidden; }

void SpreadSheet::SetColHidden(int col, bool hidden)
{
    if (col < 0 || col > MaxCols()) return;
    m_cols[col].hidden = hidden;
    if (m_observer) Notified()->LayoutChanged();
}

double SpreadSheet::RowHeight(int row) const
{
    if (row < 0 || row > MaxRows()) return 0;
    const double h = m_rows[row].height;
    return h >= 0 ? h : DefaultRowHeight();
}

// 1.6 times the font size, rounded to a quarter point: for 9 points, 14.4 becomes 14.5.
double SpreadSheet::DefaultRowHeight() const { return std::round(m_font.pointSizeF() * 1.6 * 4) / 4; }

void SpreadSheet::SetRowHeight(int row, double points)
{
    if (row < 0 || row > MaxRows()) return;
    m_rows[row].height = std::max(0.0, points);
    if (row == 0) ForgetMeasures(); // a taller header row may wrap its texts
    if (m_observer) Notified()->LayoutChanged();
}

bool SpreadSheet::RowHidden(int row) const { return row >= 0 && row <= MaxRows() && m_rows[row].hidden; }

void SpreadSheet::SetRowHidden(int row, bool hidden)
{
    if (row < 0 || row > MaxRows()) return;
    m_rows[row].hidden = hidden;
    if (m_observer) Notified()->LayoutChanged();
}

void SpreadSheet::SetColsFrozen(int cols)
{
    m_colsFrozen = std::clamp(cols, 0, MaxCols());
    if (m_observer) Notified()->LayoutChanged();
}

void SpreadSheet::SetRowsFrozen(int rows)
{
    m_rowsFrozen = std::clamp(rows, 0, MaxRows());
    if (m_observer) Notified()->LayoutChanged();
}

// The width in characters that fits the column's texts, header and hidden rows included. It reads
// every row on each call, unlike WidestTextPixels, which works from a kept list.
double SpreadSheet::MaxTextColWidth(int col) const
{
    if (col < 0 || col > MaxCols()) return 0;
    const double unit = CharWidthPixels();
    double widest = 0;
    // A column repeats few texts in few looks over thousands of rows: each text is measured once per font.
    struct Look {
        double size;
        bool bold;
        QFontMetricsF metrics;
        QSet<QString> measured;
    };
    std::vector<Look> looks;
    for (int r = 0; r <= MaxRows(); ++r) {
        const QString t = Text(col, r);
        if (t.isEmpty()) continue;
        const Span* s = SpanAt(col, r);
        if (s && s->cols > 1) continue; // a text spread over several columns does not widen one of them
        const double size = FontSize(col, r);
        const bool bold = FontBold(col, r);
        auto look = std::find_if(looks.begin(), looks.end(), [&](const Look& l) { return l.size == size && l.bold == bold; });
        if (look == looks.end()) {
            looks.push_back({size, bold, QFontMetricsF(FontOf(col, r)), {}});
            // The push may have moved the vector, so the iterator is taken again.
            look = looks.end() - 1;
        }
        if (look->measured.contains(t)) continue;
        look->measured.insert(t);
        widest = std::max(widest, look->metrics.horizontalAdvance(t));
    }
    // Adds one character of room and rounds up to a quarter: 50 pixels at 6 per character are
    // 8.33, then 9.33, then 9.5. A column without texts gives 1.
    return unit > 0 ? std::ceil((widest / unit + 1.0) * 4) / 4 : 0;
}

// Drops only the measured widths. The kept texts remain right when just a font or a type changes,
// so they need not be collected again.
void SpreadSheet::ForgetMeasures()
{
    for (Column& c : m_cols) c.longest.dataPixels = c.longest.headerPixels = -1;
}

// Works in two stages, each kept for the next call: the column's longest texts, and the pixel
// width measured from them. A returned width of 0 means that nothing asks for room.
double SpreadSheet::WidestTextPixels(int col) const
{
    if (col < 1 || col > MaxCols()) return 0;
    LongestTexts& longest = m_cols[col].longest;
    // Texts are kept with their row numbers, so the list also has to be rebuilt when rows have
    // moved since it was made.
    if (longest.stale || longest.rows != m_rowMoves) {
        longest.Clear();
        longest.stale = false;
        longest.rows = m_rowMoves;
        for (int r = 1; r <= MaxRows(); ++r)
            if (const Cell* c = CellPtr(col, r)) longest.Note(c->text, r);
    }
    if (longest.dataPixels >= 0) return longest.dataPixels;
    double widest = 0;
    longest.ForEach([&](const LongestTexts::Kept& k) {
        if (k.row < 1 || k.row > MaxRows() || RowHidden(k.row)) return;
        const CellKind kind = TypeOf(col, k.row).kind;
        if (kind == CellKind::CheckBox || kind == CellKind::Button || kind == CellKind::Picture) return;
        if (TypeOf(col, k.row).wrap) return; // breaks into lines within the column's width
        const Span* s = SpanAt(col, k.row);
        // The cell lies under a span that starts further left, so the text is not this column's
        // concern.
        if (s && s->cols > 1 && s->col != col) return;
        const QString shown = FormatValue(TypeOf(col, k.row), k.text);
        double needed = m_widths.Get(FontSize(col, k.row), FontBold(col, k.row), shown,
                                     [&] { return QFontMetricsF(FontOf(col, k.row)).horizontalAdvance(shown); });
        // A text spread over several columns widens the first by what the others leave it short.
        if (s && s->cols > 1)
            for (int c = col + 1; c < col + s->cols; ++c) needed -= ColWidthPixels(c);
        // For a 200 pixel text over three columns whose other two are 60 and 50 wide, 90 is left
        // for the first. When the others suffice the rest is negative and does not count.
        widest = std::max(widest, needed);
    });
    return longest.dataPixels = widest;
}

bool SpreadSheet::HeaderWraps() const
{
    // The header wraps once its row has room for two lines, judged by the font of column 1's
    // header alone.
    return RowHeightPixels(0) >= 2 * QFontMetricsF(FontOf(1, 0)).lineSpacing();
}

// A wrapping header needs only the width of its longest word, so "Order date" asks for no more
// than "Order"; otherwise its widest line counts.
double SpreadSheet::HeaderTextPixels(int col) const
{
    if (col < 1 || col > MaxCols()) return 0;
    LongestTexts& longest = m_cols[col].longest;
    if (longest.headerPixels >= 0) return longest.headerPixels; // forgotten when the header row's height changes
    const QFontMetricsF metrics(FontOf(col, 0));
    const QString text = Text(col, 0);
    double widest = 0;
    const QStringList parts = HeaderWraps() ? text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                                   : text.split(QLatin1Char('\n'));
    for (const QString& part : parts) widest = std::max(widest, metrics.horizontalAdvance(part));
    return longest.headerPixels = widest;
}

// Adds 4 pixels of padding, except to a column of width 0, which must vanish completely.
double SpreadSheet::ColWidthPixels(int col) const
{
    if (ColHidden(col)) return 0;
    return ColWidth(col) * CharWidthPixels() + (ColWidth(col) > 0 ? 4 : 0);
}

double SpreadSheet::CharWidthPixels() const
{
    if (m_charWidth < 0) m_charWidth = QFontMetricsF(m_font).averageCharWidth();
    return m_charWidth;
}

double SpreadSheet::RowHeightPixels(int row) const { return RowHidden(row) ? 0 : PointPixels(RowHeight(row)); }

// ---- rows and columns --------------------------------------------------------------------------

void SpreadSheet::InsertRows(int row, int count)
{
    // Row MaxRows() + 1 is allowed and appends. The inserted rows hold no cells, so they show the
    // column and sheet styles.
    m_picked = false;
    if (count <= 0 || row < 1 || row > MaxRows() + 1) return;
    m_rows.insert(m_rows.begin() + row, std::size_t(count), Row{});
    RowsMoved();
    // The index moves with the rows (a sheet grows block by block in its middle); a span across
    // the gap covers the new rows too.
    const bool keepIndex = !m_spanIndexDirty;
    if (keepIndex && static_cast<int>(m_spanIndex.size()) > row)
        m_spanIndex.insert(m_spanIndex.begin() + row, std::size_t(count), SpanRow{});
    for (int i = 0; i < static_cast<int>(m_spans.size()); ++i) {
        Span& s = m_spans[static_cast<std::size_t>(i)];
        if (s.row >= row) {
            s.row += count;
        } else if (s.row + s.rows > row) {
            // Grows only when the gap falls inside the span: a span on rows 3 to 5 grows when rows
            // go in at 5, but not when they go in at 6, just below it.
            s.rows += count;
            if (keepIndex)
                for (int r = row; r < row + count; ++r) IndexSpan(r, i);
        }
    }
    if (m_observer) {
        Notified()->LayoutChanged();
        Notified()->RowsInserted(row, count);
    }
}

void SpreadSheet::DeleteRows(int row, int count)
{
    m_picked = false;
    if (row < 1 || row > MaxRows() || count <= 0) return;
    // Cut to the rows that exist, so a large count deletes down to the end.
    count = std::min(count, MaxRows() - row + 1);
    const int last = row + count - 1;
    for (int r = row; r <= last; ++r)
        for (const auto& cell : m_rows[r].cells) m_formulaCount -= cell.HasFormula() ? 1 : 0;
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + last + 1);
    RowsMoved();
    m_rowsFrozen = std::min(m_rowsFrozen, MaxRows());
    for (auto& s : m_spans) {
        const int a = s.row, b = s.row + s.rows - 1;
        if (b < row) continue;
        if (a > last) {
            s.row -= count;
            continue;
        }
        // A span loses the rows it shares with the deleted ones. With rows 2 to 5 deleted, a span
        // on rows 4 to 8 loses 2, keeps 3, and now starts at row 2, where its first remaining row
        // has moved.
        const int overlap = std::min(b, last) - std::max(a, row) + 1;
        s.rows -= overlap;
        if (a >= row) s.row = row;
    }
    // Drops spans whose rows are all gone and those left with a single cell.
    std::erase_if(m_spans, [](const Span& s) { return s.rows <= 0 || (s.rows == 1 && s.cols == 1); });
    SpansChanged();
    if (m_observer) Notified()->RowsRemoved(row, count);
}

// ---- spans -------------------------------------------------------------------------------------

void SpreadSheet::AddCellSpan(int col, int row, int cols, int rows)
{
    if (!Inside(col, row) || cols < 1 || rows < 1 || (cols == 1 && rows == 1)) return;
    cols = std::min(cols, MaxCols() - col + 1);
    rows = std::min(rows, MaxRows() - row + 1);
    const Span added{col, row, cols, rows};
    // A span over cells no other span covers joins the index as it is: sheets add spans by the
    // ten thousand, row block after row block.
    EnsureSpanIndex();
    bool overlaps = false;
    for (int r = row; r < row + rows && !overlaps && r < static_cast<int>(m_spanIndex.size()); ++r) {
        const SpanRow& covering = m_spanIndex[static_cast<std::size_t>(r)];
        // The end is the column after the rightmost span of the row, so a span added beyond it
        // cannot overlap and the search is skipped.
        if (col >= covering.end) continue; // spans added left to right, as sheets paint them
        for (const int i : covering.spans) {
            const Span& s = m_spans[static_cast<std::size_t>(i)];
            if (s.col < col + cols && col < s.col + s.cols) overlaps = true;
        }
    }
    if (!overlaps) {
        const int at = static_cast<int>(m_spans.size());
        // The span must be in m_spans before it is indexed, because IndexSpan reads its columns
        // from there.
        m_spans.push_back(added);
        for (int r = row; r < row + rows; ++r) IndexSpan(r, at);
        if (m_observer) Notified()->LayoutChanged();
        return;
    }
    // A new span replaces any it overlaps.
    std::erase_if(m_spans, [&](const Span& s) {
        return s.col < added.col + added.cols && added.col < s.col + s.cols && s.row < added.row + added.rows
            && added.row < s.row + s.rows;
    });
    m_spans.push_back(added);
    // Erasing shifts the positions that the index stores, so the index has to be built again.
    SpansChanged();
}

// Rebuilds the index on the first use after SpansChanged, so a run of changes costs one rebuild.
// The index holds positions in m_spans for each row; code that reorders or erases spans has to
// call SpansChanged.
void SpreadSheet::EnsureSpanIndex() const
{
    if (!m_spanIndexDirty) return;
    m_spanIndex.clear();
    m_spanIndex.resize(static_cast<std::size_t>(MaxRows()) + 1);
    for (int i = 0; i < static_cast<int>(m_spans.size()); ++i) {
        const Span& s = m_spans[static_cast<std::size_t>(i)];
        for (int r = s.row; r < s.row + s.rows; ++r) IndexSpan(r, i);
    }
    m_spanIndexDirty = false;
}

// Lengthens the index when the sheet has grown since it was built.
SpreadSheet::SpanRow& SpreadSheet::SpanIndexRow(int row) const
{
    if (static_cast<int>(m_spanIndex.size()) <= row) m_spanIndex.resize(static_cast<std::size_t>(row) + 1);
    SpanRow& at = m_spanIndex[static_cast<std::size_t>(row)];
    // Rows of one layout carry as many spans as the row above: one allocation for them, not one per doubling.
    if (at.spans.capacity() == 0 && row > 0) at.spans.reserve(m_spanIndex[static_cast<std::size_t>(row) - 1].spans.size());
    return at;
}

void SpreadSheet::IndexSpan(int row, int span) const
{
    SpanRow& at = SpanIndexRow(row);
    at.spans.push_back(span);
    const Span& s = m_spans[static_cast<std::size_t>(span)];
    at.end = std::max(at.end, s.col + s.cols);
}

// Finds the span over any of its cells, not just its first. Spans do not overlap, since
// AddCellSpan replaces those it meets, so the first hit is the answer. The pointer is good only
// until the spans change.
const Span* SpreadSheet::SpanAt(int col, int row) const
{
    if (m_spans.empty() || !Inside(col, row)) return nullptr;
    EnsureSpanIndex();
    if (row >= static_cast<int>(m_spanIndex.size())) return nullptr;
    for (const int i : m_spanIndex[static_cast<std::size_t>(row)].spans) {
        const Span& s = m_spans[static_cast<std::size_t>(i)];
        if (col >= s.col && col < s.col + s.cols) return &s;
    }
    return nullptr;
}

void SpreadSheet::SpansChanged()
{
    m_spanIndexDirty = true;
    if (m_observer) Notified()->LayoutChanged();
}

// ---- sort --------------------------------------------------------------------------------------

void SpreadSheet::Sort(int row, int row2, const std::vector<SortKey>& keys)
{
    // Reorders whole rows, with their heights, tags and formulas, while the spans stay at their
    // row numbers.
    m_picked = false;
    row = std::max(1, row);
    row2 = std::min(row2 < 0 ? MaxRows() : row2, MaxRows());
    if (row >= row2 || keys.empty()) return;
    const int n = row2 - row + 1;
    const std::size_t k = keys.size();
    // Empty cells sort as Null; the text of money and percent cells reads as its number.
    std::vector<SortOrder::Key> values(std::size_t(n) * k);
    // Each text is parsed once here and not at every comparison. The keys lie row after row: with
    // two keys, the second key of the fourth row is at 3 * 2 + 1 = 7.
    for (int i = 0; i < n; ++i)
        for (std::size_t j = 0; j < k; ++j) {
            const QString text = Value(keys[j].col, row + i);
            bool number = false;
            const double v = ParseNumber(text, &number);
            values[std::size_t(i) * k + j] = text.isEmpty() ? SortOrder::NullKey()
                                             : number       ? SortOrder::NumberKey(v, text)
                                                            : SortOrder::TextKey(text);
        }
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    // Stable, so rows equal in all keys keep their order. Descending reverses the whole
    // comparison, which sends empty cells to the opposite end as well.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (std::size_t j = 0; j < k; ++j) {
            const int cmp = SortOrder::Compare(values[std::size_t(a) * k + j], values[std::size_t(b) * k + j]);
            if (cmp != 0) return keys[j].ascending ? cmp < 0 : cmp > 0;
        }
        return false;
    });
    // Rows go through a second vector, because moving them within m_rows would overwrite rows not
    // yet placed.
    std::vector<Row> sorted;
    sorted.reserve(n);
    for (int i : order) sorted.push_back(std::move(m_rows[row + i]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + row);
    RowsMoved();
    if (m_observer) Notified()->SheetReset();
}

// ---- active cell and selection -----------------------------------------------------------------

void SpreadSheet::SetActiveCell(int col, int row)
{
    // Headers and cells outside the sheet are ignored, and the earlier active cell and selection
    // stay.
    if (col < 1 || row < 1 || col > MaxCols() || row > MaxRows()) return;
    m_activeCol = col;
    m_activeRow = row;
    m_selection = Block::Cell(col, row);
    m_picked = false;
}

void SpreadSheet::PickCell(int col, int row)
{
    SetActiveCell(col, row);
    // Set after the call, because SetActiveCell clears the flag. Inserting, deleting or sorting
    // rows clears it too.
    m_picked = col >= 1 && row >= 1 && col <= MaxCols() && row <= MaxRows();
}

void SpreadSheet::PickBlock(const Block& block)
{
    SetSelection(block);
    m_picked = Selection().row >= 1;
}

Block SpreadSheet::Selection() const
{
    // Without a selection in the data area, the active cell is the selection.
    if (m_selection.row < 1 || m_selection.col < 1) return Block::Cell(m_activeCol, m_activeRow);
    return m_selection;
}

void SpreadSheet::SetSelection(const Block& block)
{
    Block b = block;
    // Negative starts are turned into real bounds first, so that the swaps below see only a block
    // dragged up or to the left.
    if (b.col < 0) {
        b.col = 1;
        b.col2 = MaxCols();
    }
    if (b.row < 0) {
        b.row = 1;
        b.row2 = MaxRows();
    }
    if (b.col2 < b.col) std::swap(b.col, b.col2);
    if (b.row2 < b.row) std::swap(b.row, b.row2);
    m_selection = b;
    m_picked = false;
}

// With dataOnly the cells keep their look; otherwise they become blank cells that show the column
// and sheet styles again. Header cells are included when the block starts at 0.
void SpreadSheet::ClearRange(const Block& block, bool dataOnly)
{
    const int c1 = block.col < 0 ? 1 : block.col, c2 = block.col < 0 ? MaxCols() : std::min(block.col2, MaxCols());
    const int r1 = block.row < 0 ? 1 : block.row, r2 = block.row < 0 ? MaxRows() : std::min(block.row2, MaxRows());
    // Only the cells a row holds are visited, and only columns that lose a text are measured again:
    // emptying a large sheet costs what it holds, not its size.
    for (int r = std::max(0, r1); r <= r2; ++r) {
        auto& cells = m_rows[r].cells;
        for (int c = std::max(0, c1); c <= std::min(c2, static_cast<int>(cells.size()) - 1); ++c) {
            Cell& cell = cells[c];
            if (cell.IsBlank()) continue; // a row holds every column once one of its cells is written
            if (!cell.text.isEmpty()) {
                LongestTexts& longest = m_cols[c].longest;
                if (r == 0) longest.headerPixels = -1;
                else if (longest.MayHold(cell.text)) longest.stale = true;
            }
            // Must come before the cell is emptied, while it can still tell that it had a formula.
            m_formulaCount -= cell.HasFormula() ? 1 : 0;
            if (dataOnly) cell.ClearData();
            else cell = Cell{};
        }
    }
    Changed(c1, r1, c2, r2);
    AfterValueChange();
}

// ---- blocks ------------------------------------------------------------------------------------

int SpreadSheet::FindRowByTag(int col, qint64 tag, int fromRow) const
{
    // Returns -1 when no row has the tag. Searching for 0 finds the first untagged row.
    for (int r = std::max(1, fromRow); r <= MaxRows(); ++r)
        if (TagValue(col, r) == tag) return r;
    return -1;
}

// A block is a run of neighbouring rows with the same tag value, found by walking up and down from
// the given row. Untagged rows next to each other form a block as well.
RowBlock SpreadSheet::BlockAt(int col, int row) const
{
    if (row < 1 || row > MaxRows()) return {};
    const qint64 tag = TagValue(col, row);
    int first = row, last = row;
    while (first > 1 && TagValue(col, first - 1) == tag) --first;
    while (last < MaxRows() && TagValue(col, last + 1) == tag) ++last;
    return {first, last - first + 1};
}

// Only the first run is returned; rows with the same tag further down, after other rows, are not
// part of it.
RowBlock SpreadSheet::FindBlock(int col, qint64 tag) const
{
    const int first = FindRowByTag(col, tag);
    if (first < 0) return {};
    int last = first;
    while (last < MaxRows() && TagValue(col, last + 1) == tag) ++last;
    return {first, last - first + 1};
}

// Steps through the tagged blocks. With tags 0, 7, 7, 9 on rows 1 to 4, a start after row 0 gives
// rows 2 and 3, and after row 3 gives row 4. Pass the last row of the previous block: an earlier
// one returns the rest of that block.
RowBlock SpreadSheet::NextBlock(int col, int afterRow) const
{
    int r = std::max(1, afterRow + 1);
    while (r <= MaxRows() && TagValue(col, r) == 0) ++r;
    if (r > MaxRows()) return {};
    const qint64 tag = TagValue(col, r);
    int last = r;
    while (last < MaxRows() && TagValue(col, last + 1) == tag) ++last;
    return {r, last - r + 1};
}

RowBlock SpreadSheet::InsertBlock(int row, int count, const std::vector<std::pair<int, QString>>& tags)
{
    // The same test as in InsertRows, which refuses silently; without it here, the tags would be
    // written to rows that were there before.
    if (count <= 0 || row < 1 || row > MaxRows() + 1) return {};
    InsertRows(row, count);
    for (int r = row; r < row + count; ++r)
        for (const auto& [col, tag] : tags) SetTag(col, r, tag);
    return {row, count};
}

// Removes the first run with the tag and returns how many rows went, 0 when there was none.
int SpreadSheet::RemoveBlock(int col, qint64 tag)
{
    const RowBlock b = FindBlock(col, tag);
    if (!b.IsValid()) return 0;
    DeleteRows(b.first, b.count);
    return b.count;
}

} // namespace Grid
