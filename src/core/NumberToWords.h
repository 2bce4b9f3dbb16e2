#pragma once
// Spells a number in English words, for the amount line of a cheque.
#include <QString>
#include <QVariant>

namespace Module2 {

struct SpelledNumber {
    bool ok = false; // false: Text is "Invalid Number" or "Number too big", not words to print
    QString Text;
};

// Cheque form: "<dollars> dollars and <cents> cents", the cents to the nearest cent (halves to
// even, carrying into the dollars). Otherwise a fraction is read digit by digit after "point".
// The value is a number or a text as a grid shows it ("$1,234.50", "($5.00)").
SpelledNumber NumberToWords(const QVariant& value, bool cheque);

} // namespace Module2
