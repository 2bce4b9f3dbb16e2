#pragma once
// A press outside an open drop-down list closes the list and also reaches what it was made on, so a
// button pressed while a picker's list is open (a grid's cell editor, a floating name picker) ends the
// pick and acts at once. X11 closes the list and drops the press; other platforms hand it on.
namespace PopupClickThrough {
void Install(); // once for the application; later calls do nothing
} // namespace PopupClickThrough
