#pragma once
// What the ranking sheet shows of each place of the standing: the entry drawn there, its rows and
// the values of its cells. A redraw after a run compares against it and rewrites only the cells
// that changed, instead of emptying and refilling thousands of rows.
#include <QString>

#include <vector>

class clsEvent;

struct RankingSheetShown {
    // One cell's value: a number, or a text ("NA", a status) where text is not null.
    struct Value {
        double number = 0.0;
        QString text;
        bool operator==(const Value& o) const { return number == o.number && text.isNull() == o.text.isNull() && text == o.text; }
    };
    std::vector<const clsEvent*> gos; // the gos drawn, in order
    int cols = 0, rows = 0;
    std::vector<int> entry, top, height; // per place of the all-gos order
    std::vector<Value> cells;            // per place, the values of columns 2..cols
    std::vector<bool> known;             // per place, whether cells hold what the sheet shows

    void Clear() { *this = RankingSheetShown{}; }
};
