/*
 * Computes a formula's value while parsing it, with no tree built in between. EvaluateFormula
 * strips a leading equals sign and hands the rest to a Parser, whose Expr, Term and Factor call
 * one another in rising precedence, all advancing one shared position. Cell values come from the
 * caller's reader as their names are met. A syntax error sets a flag, which Run turns into a
 * result of 0.
 */
#include "platform/grid/SpreadFormula.h"

namespace Grid {

namespace {

// Serves one Run, as the position and failure flag are not reset. The reader is held by reference
// and must outlive the parser.
class Parser {
public:
    Parser(const QString& text, const CellReader& cell) : m_s(text), m_cell(cell) {}

    double Run(bool* ok)
    {
        double v = Expr();
        Skip();
        // Text left over is an error too: "2 3" stops after the 2 and fails.
        if (m_pos != m_s.size()) m_ok = false;
        if (ok) *ok = m_ok;
        return m_ok ? v : 0.0;
    }

private:
    void Skip()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace()) ++m_pos;
    }
    bool Eat(QChar c)
    {
        Skip();
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    double Expr()
    {
        double v = Term();
        for (;;) {
            if (Eat(QLatin1Char('+'))) v += Term();
            else if (Eat(QLatin1Char('-'))) v -= Term();
            else return v;
        }
    }
    // Works from left to right, so "8/4/2" gives 1.
    double Term()
    {
        double v = Factor();
        for (;;) {
            if (Eat(QLatin1Char('*'))) v *= Factor();
            else if (Eat(QLatin1Char('/'))) {
                const double d = Factor();
                v = d == 0.0 ? 0.0 : v / d;
            } else return v;
        }
    }
    // A cell name at the current position; false (position kept) when there is none.
    bool CellName(int* col, int* row)
    {
        Skip();
        int p = m_pos;
        while (p < m_s.size() && m_s[p].isLetter()) ++p;
        const int lettersEnd = p;
        while (p < m_s.size() && m_s[p].isDigit()) ++p;
        if (lettersEnd == m_pos || p == lettersEnd) return false;
        if (!ParseCellName(m_s.mid(m_pos, p - m_pos), col, row)) return false;
        m_pos = p;
        return true;
    }
    double Sum()
    {
        double total = 0;
        if (!Eat(QLatin1Char('('))) return Fail();
        do {
            int c1, r1;
            if (CellName(&c1, &r1)) {
                int c2 = c1, r2 = r1;
                if (Eat(QLatin1Char(':')) && !CellName(&c2, &r2)) return Fail();
                // The corners may come in either order: "B2:A1" reads A1, A2, B1 and B2.
                for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
                    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r) total += m_cell(c, r);
            } else {
                total += Expr();
            }
        } while (Eat(QLatin1Char(',')));
        if (!Eat(QLatin1Char(')'))) return Fail();
        return total;
    }
    double Factor()
    {
        // The sign takes just the next factor, so "-2+5" is 3 and "2--3" is 5.
        if (Eat(QLatin1Char('-'))) return -Factor();
        if (Eat(QLatin1Char('+'))) return Factor();
        if (Eat(QLatin1Char('('))) {
            double v = Expr();
            if (!Eat(QLatin1Char(')'))) return Fail();
            return v;
        }
        Skip();
        if (m_pos >= m_s.size()) return Fail();
        if (m_s[m_pos].isDigit() || m_s[m_pos] == QLatin1Char('.')) {
            int p = m_pos;
            while (p < m_s.size() && (m_s[p].isDigit() || m_s[p] == QLatin1Char('.'))) ++p;
            bool ok = false;
            double v = m_s.mid(m_pos, p - m_pos).toDouble(&ok);
            m_pos = p;
            return ok ? v : Fail();
        }
        // Tested before cell names, which also start with letters; a digit right behind, as in
        // "SUM5", makes it a cell name after all.
        if (m_s.mid(m_pos, 3).compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0
            && !(m_pos + 3 < m_s.size() && m_s[m_pos + 3].isDigit())) {
            m_pos += 3;
            return Sum();
        }
        int col, row;
        if (CellName(&col, &row)) return m_cell(col, row);
        return Fail();
    }
    double Fail()
    {
        m_ok = false;
        // At the end of the text Eat finds nothing, so the loops still open stop and the callers
        // return without reading further cells.
        m_pos = m_s.size();
        return 0.0;
    }

    QString m_s;
    const CellReader& m_cell;
    int m_pos = 0;
    bool m_ok = true;
};

} // namespace

bool ParseCellName(const QString& name, int* col, int* row)
{
    int i = 0, c = 0;
    while (i < name.size() && name[i].isLetter()) {
        const int letter = name[i].toUpper().unicode() - 'A';
        if (letter < 0 || letter > 25) return false;
        // Letters count in base 26 with A as 1: "BC" gives 2 * 26 + 3 = 55.
        c = c * 26 + letter + 1;
        ++i;
    }
    if (i == 0 || i == name.size()) return false;
    bool ok = false;
    const int r = name.mid(i).toInt(&ok);
    // The outputs are written only after this last test, so a failure leaves them untouched.
    if (!ok || r < 1) return false;
    *col = c;
    *row = r;
    return true;
}

double EvaluateFormula(const QString& formula, const CellReader& cell, bool* ok)
{
    QString text = formula.trimmed();
    if (text.startsWith(QLatin1Char('='))) text.remove(0, 1);
    return Parser(text, cell).Run(ok);
}

} // namespace Grid
