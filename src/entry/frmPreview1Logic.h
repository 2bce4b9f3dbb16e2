#pragma once
// The print preview without its widgets: the toolbar row (Next, Previous, Zoom, Print, Setup, Close and
// the page text) and what its buttons do to the preview control, which the window reaches through Host.
#include <QPixmap>
#include <QString>
#include <functional>

namespace Grid {
class SpreadSheet;
}

class frmPreview1Logic {
public:
    // The toolbar's columns; the odd ones are gaps, 12 stays empty.
    enum Col { ColNext = 2, ColPrevious = 4, ColZoom = 6, ColPrint = 8, ColSetup = 10, ColPageText = 14, ColClose = 16 };
    static constexpr int kToolbarCols = 17;

    struct Host {
        // The preview control.
        std::function<int()> PageCurrent;
        std::function<void(int)> SetPageCurrent; // held to the pages there are
        std::function<int()> PagesPerScreen;
        std::function<int()> PageCount;
        std::function<void(int)> SetZoomState;
        // The print dialog and the page setup, shown modally; the close of the window.
        std::function<void()> ShowPrintDlg, ShowPageSetup, Close;
        // A button's picture by its stem ("RIGHT", "LEFT", "ZOOM", ...), in its disabled form or not.
        std::function<QPixmap(const QString& stem, bool disabled)> Picture;
    };

    frmPreview1Logic(Grid::SpreadSheet& fpSpread1, Host host);

    // The first activation builds the toolbar, disables Previous, shows 100 % and writes the page
    // text; a later one (after the print dialog or the page setup) keeps the view the user chose and
    // brings the page text and Next and Previous up to date.
    void Form_Activate();
    void SetupToolbar();
    void DisableButton(int Col, const QString& bitmapdirection);
    void EnableButton(int Col, const QString& bitmapdirection);
    // "Page n of m".
    void UpdatePageCount();
    // The preview reports another page: the page text, Previous off on the first page and Next off
    // once the last page is shown.
    void PageChange();
    // A click on a toolbar cell; only an enabled button acts.
    void fpSpread1_Click(int col, int row);

private:
    void UpdateButtons();
    Grid::SpreadSheet& m_bar;
    Host m_host;
    bool m_activated = false;
};
