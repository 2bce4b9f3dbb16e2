#pragma once
// The worksheet formulas: numbers, cell names ("B5", column letters then row), + - * /, parentheses,
// unary minus and SUM over ranges ("B11:B20") and lists of cells.
#include <QString>
#include <functional>

namespace Grid {

using CellReader = std::function<double(int col, int row)>;

// ok is false for a formula that does not parse; the result is then 0. Division by zero gives 0.
double EvaluateFormula(const QString& formula, const CellReader& cell, bool* ok = nullptr);
// "AB12" -> column 28, row 12.
bool ParseCellName(const QString& name, int* col, int* row);

} // namespace Grid
