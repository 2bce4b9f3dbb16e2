#pragma once
// The earnings cheque as it is placed on the pre-printed form: the positions the configuration
// window keeps in ShowConfig (inches from the top left of the printable area) and the drawing of
// one cheque page from them. The cheque run and the configuration window's test print share both.
#include "platform/report/PageWriter.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace Cheque {

struct Place {
    double x = 0, y = 0;
};

struct Layout {
    Place name, date, amount, words;
    Place memo;    // printed only when its y is above 0
    Place address; // the three-line address block, only when its y is above 0
    Place detail;  // the four-line detail block, once per page without offset, only when its y is above 0
    bool triple = false;     // "Print Triplicate": three parts per page
    double start2 = 0, start3 = 0; // the second and third part's vertical offsets

    // The vertical offset of every part of a page: {0}, or {0, start2, start3} in triplicate.
    std::vector<double> PartOffsets() const;
    // Every place at 0: a database whose layout was never set, whose cheques would print every
    // text on top of the others in the page's corner.
    bool Unset() const;
};

// The single settings row's layout (the last row read wins; no row: all 0, one part); nothing when
// the read failed.
std::optional<Layout> ReadLayout();

// What one cheque says.
struct Texts {
    QString payee;              // "Last, First"
    QString date;               // the day printed
    QString amount;             // as the grid shows it, "$1,234.50"
    QString words;              // the amount in words
    QString memo;               // the memo line, SSN included
    QStringList address;        // payee, mail address, "City, State    Zip"
    QString printedOn;          // the run's print time text
};

// The cheque text's face: the serif face at 10 pt.
Report::Font Font();

// One cheque on the writer's current page: every part at its offset, then the detail block.
void Draw(Report::PageWriter& out, const Layout& layout, const Texts& texts);

// The test print: the sample texts at the same places, the detail block one line, "Detail Info".
Texts SampleTexts();
void DrawSample(Report::PageWriter& out, const Layout& layout);

} // namespace Cheque
