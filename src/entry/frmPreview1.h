#pragma once
// "Print Preview": the print pages of a grid under a toolbar that pages through them, switches the
// zoom, opens the print dialog and the page setup, and closes. Widgets only; the toolbar's work is
// frmPreview1Logic's.
#include "entry/frmPreview1Logic.h"

#include <QDialog>
#include <memory>

namespace Grid {
class Spread;
class SpreadPreview;
} // namespace Grid

class frmPreview1 : public QDialog {
    Q_OBJECT
public:
    // The grid must outlive the window; its print settings are what the pages show.
    explicit frmPreview1(Grid::Spread& source, QWidget* parent = nullptr);
    ~frmPreview1() override;

    // Shows the grid's pages modally.
    static void Run(QWidget* parent, Grid::Spread& source);

    frmPreview1Logic& Logic() { return *m_logic; }
    Grid::SpreadPreview& Preview() { return *fpSpreadPreview1; }
    Grid::Spread& Toolbar() { return *fpSpread1; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();

    Grid::Spread& m_source;
    Grid::Spread* fpSpread1 = nullptr;
    Grid::SpreadPreview* fpSpreadPreview1 = nullptr;
    std::unique_ptr<frmPreview1Logic> m_logic;
};
