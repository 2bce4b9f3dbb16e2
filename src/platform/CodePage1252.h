#pragma once
// Text for files whose readers expect the Windows western code page (the association's show file,
// the bank's payout file): every character the page lacks becomes "?".
#include <QByteArray>
#include <QStringView>

namespace CodePage1252 {

QByteArray Encode(QStringView text);

} // namespace CodePage1252
