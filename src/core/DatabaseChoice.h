#pragma once
// The database chooser (dlgDatabase) for a screen that has no widgets of its own: on OK the
// chosen location stands in Module1's DbEngine, DbPath/DbName or DbServer; nothing is stored.
namespace DatabaseChoice {
bool Choose(); // false when the user cancelled
} // namespace DatabaseChoice
