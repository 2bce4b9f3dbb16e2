#pragma once
// Member data as the page and the printouts show it.
#include <QString>

namespace MemberText {

// A social security number with only its last four digits visible ("***-**-1234"); a number of
// four digits or fewer, or one without digits, is masked whole; empty text stays empty.
QString MaskedSsn(const QString& ssn);

} // namespace MemberText
