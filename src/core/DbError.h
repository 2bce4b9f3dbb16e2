#pragma once
// A failure raised by a database step, carried up with the procedure that caught it.
#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description, const QString& source)
        : std::runtime_error(description.toStdString()), Number(number), Description(description), Source(source) {}
    DbError Rethrown(const QString& source) const { return DbError(Number, Description, source); }

    int Number;
    QString Description;
    QString Source;
};
