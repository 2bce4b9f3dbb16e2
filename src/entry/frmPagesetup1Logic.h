#pragma once
// "Print Page Setup" without its widgets: the orientation and the four margins of a grid's print, in
// inches, and the zoom of the print preview.
#include <QString>
#include <QStringList>

namespace Grid {
struct PrintSettings;
}

struct Pagesetup1Fields {
    bool optPortrait = true, optLandscape = false;
    QString mskLeft, mskRight, mskTop, mskBottom; // "0.00" inches
    QStringList cboZoom;
    int cboZoomIndex = 0;
};

class frmPagesetup1Logic {
public:
    explicit frmPagesetup1Logic(Grid::PrintSettings& print);

    Pagesetup1Fields fields;

    // The grid's margins and orientation into the boxes; the zoom list at the last choice of the run.
    void Form_Load();
    // The zoom to the preview, the margins and orientation to the grid, the zoom kept for the next
    // opening. A margin box holding no number keeps that margin.
    void cmdOK_Click();

private:
    Grid::PrintSettings& m_print;
};
