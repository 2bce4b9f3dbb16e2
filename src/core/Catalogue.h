#pragma once
// The show database layout held in code: the tables in check order, each with its columns.
#include <QString>
#include <vector>

namespace TableValidate {

// Column type codes as the layout writes them.
enum ColumnType { adSmallInt = 2, adInteger = 3, adDouble = 5, adDate = 7, adBoolean = 11, adVarChar = 200, adVarWChar = 202 };

struct ColumnDef {
    QString Name;
    ColumnType Type = adInteger;
    int Size = 0;            // characters; only for adVarWChar
    bool AutoIncrement = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
};

const std::vector<TableDef>& Catalogue();

} // namespace TableValidate
