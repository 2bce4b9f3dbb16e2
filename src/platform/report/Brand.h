#pragma once
// What every report footer carries of the maker, in one place: the logo (the program's picture), the
// maker's and the trading name, and the web address (also the time sheet's footer).
#include <QImage>
#include <QString>

namespace Report::Brand {

inline const QString Maker = QStringLiteral("Quennet");
inline const QString TradingName = QStringLiteral("Corvane Software");
inline const QString WebAddress = QStringLiteral("www.corvane.com");

// The program's picture, a horseshoe on a saddle-brown square, size pixels square.
QImage Logo(int size = 96);

} // namespace Report::Brand
