#pragma once
// The online entries download: the service's show, its events and perfs and every confirmation are
// fetched and converted first; then all rows go into the eight online entry tables in one write
// transaction under a new downloaded show id. A failed call, a reply that is not XML or a number
// that does not convert stops it with its reason before anything is written.
#include "association/clsOnline.h"
#include "platform/ActionResult.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace OnlineDownload {

// One row for one of the eight tables; the downloaded show id goes in front of the values.
struct Row {
    const char* table;
    QStringList columns; // after ShowId
    QVariantList values;
};

struct Confirmation {
    QString key; // what txGetEntries gave, asked of txGetEntry
    QStringList shown; // the nine columns of the confirmations grid
    QString progressName; // "last, first" of its last team member, else its own names
};

struct Fetched {
    std::vector<Row> rows; // in the order they are written
    std::vector<Confirmation> confirmations;
    QString error;         // why it stopped; empty when all was read
    QString failedConfirmation; // the confirmation in whose turn it stopped
};

struct Request {
    QString login, pwd; // as the service receives them
    QString enAssocId, enShowId;
};

// Fetches and converts everything; progress(u, count, confirmation) runs after each confirmation.
Fetched Fetch(clsOnline& online, const Request& request,
              const std::function<void(int, int, const Confirmation&)>& progress);

// Writes the show row and every fetched row in one write transaction; the new downloaded show id in *showId.
ActionResult Store(const QString& showName, const QString& enAssocId, const QString& enShowId, const QString& downloaded,
                   const std::vector<Row>& rows, qint64* showId);

// The conversions of the download. Whole numbers are 32-bit; a value that does not convert sets the error.
struct Convert {
    QString error;
    static double Number(const QString& text);
    int Whole(const QString& text, const QString& what);
    int StrictWhole(const QString& text, const QString& what);
};

} // namespace OnlineDownload
