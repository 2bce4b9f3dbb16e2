/*
 * Shows a grid's print pages in a preview control below a toolbar that is itself a one-row grid.
 * The constructor creates both controls and hands the logic a Host of callbacks, through which
 * toolbar clicks reach the preview, the two dialogs and the window's close. Page changes travel
 * back from the preview to the logic, which updates the toolbar. Showing the window activates the
 * logic, and Place then lays out the two controls.
 */
#include "entry/frmPreview1.h"

#include "core/ScreenErrors.h"
#include "core/Twips.h"
#include "entry/frmPagesetup1.h"
#include "entry/frmPrintDlg.h"
#include "platform/Ask.h"
#include "platform/grid/PreviewZoom.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadPreview.h"

#include <QFrame>
#include <QIcon>
#include <QStyle>
#include <QTableView>

namespace {

// The toolbar's pictures come with the program's style, so no picture files need stand beside it.
QPixmap Picture(const QWidget* widget, const QString& stem, bool disabled)
{
    // This picture remains when the stem matches none of the names below.
    QStyle::StandardPixmap kind = QStyle::SP_TitleBarCloseButton;
    if (stem == QLatin1String("RIGHT")) kind = QStyle::SP_ArrowRight;
    else if (stem == QLatin1String("LEFT")) kind = QStyle::SP_ArrowLeft;
    else if (stem == QLatin1String("ZOOM")) kind = QStyle::SP_FileDialogContentsView;
    else if (stem == QLatin1String("PRINT")) kind = QStyle::SP_DialogSaveButton;
    else if (stem == QLatin1String("SETUP")) kind = QStyle::SP_FileDialogDetailedView;
    else if (stem == QLatin1String("CLOSE")) kind = QStyle::SP_DialogCloseButton;
    const QIcon icon = widget->style()->standardIcon(kind, nullptr, widget);
    return icon.pixmap(QSize(16, 16), disabled ? QIcon::Disabled : QIcon::Normal);
}

} // namespace

frmPreview1::frmPreview1(Grid::Spread& source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_source(source)
{
    setObjectName(QStringLiteral("frmPreview1"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setModal(true);
    setSizeGripEnabled(true);

    fpSpread1 = new Grid::Spread(this, frmPreview1Logic::kToolbarCols, 1);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    fpSpread1->View()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fpSpread1->View()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fpSpread1->View()->setFrameShape(QFrame::NoFrame);
    fpSpread1->View()->setShowGrid(false);
    fpSpreadPreview1 = new Grid::SpreadPreview(this);
    fpSpreadPreview1->setObjectName(QStringLiteral("fpSpreadPreview1"));
    fpSpreadPreview1->SetSpread(&source);
    // Zoom changes made through Module1, by the logic or by the page setup dialog, reach this
    // window's preview this way. It has to be in place before the first activation, which sets a
    // zoom.
    Module1::SetPreviewTarget([this] { return fpSpreadPreview1; });

    frmPreview1Logic::Host host;
    host.PageCurrent = [this] { return fpSpreadPreview1->PageCurrent(); };
    host.SetPageCurrent = [this](int page) { fpSpreadPreview1->SetPageCurrent(page); };
    host.PagesPerScreen = [this] { return fpSpreadPreview1->PagesPerScreen(); };
    host.PageCount = [this] { return fpSpreadPreview1->PageCount(); };
    host.SetZoomState = [this](int state) { fpSpreadPreview1->SetZoomState(state); };
    host.ShowPrintDlg = [this] {
        frmPrintDlg::Run(this, m_source);
        // The dialog is modal and may have changed the print settings through its own Setup
        // button, so the pages are redrawn once it returns.
        fpSpreadPreview1->Refresh();
    };
    host.ShowPageSetup = [this] {
        frmPagesetup1::Run(this, m_source);
        fpSpreadPreview1->Refresh();
    };
    host.Close = [this] { accept(); };
    host.Picture = [this](const QString& stem, bool disabled) { return Picture(this, stem, disabled); };
    // The callbacks capture this window and use its preview, so the logic must not call them after
    // the window is gone.
    m_logic = std::make_unique<frmPreview1Logic>(fpSpread1->Sheet(), std::move(host));

    connect(fpSpread1, &Grid::Spread::Click, this, [this](int col, int row) {
        ScreenErrors::Run(QStringLiteral("frmPreview1.fpSpread1_Click"), [&] { m_logic->fpSpread1_Click(col, row); });
    });
    // The preview may report a page before the window is shown; the logic ignores such reports
    // until its first activation.
    connect(fpSpreadPreview1, &Grid::SpreadPreview::PageChange, this, [this] {
        ScreenErrors::Run(QStringLiteral("frmPreview1.fpSpreadPreview1_PageChange"), [this] { m_logic->PageChange(); });
    });

    resize(Twips::ToPixels(9090), Twips::ToPixels(7515));
}

// The registered callback captures this window and would dangle after it, so it is withdrawn here.
frmPreview1::~frmPreview1() { Module1::SetPreviewTarget(nullptr); }

void frmPreview1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation comes before Place because the first one sets the toolbar's row height, from
    // which Place derives the split. A window shown again passes here too, but then only the page
    // text and buttons are refreshed.
    ScreenErrors::Run(QStringLiteral("frmPreview1.Form_Activate"), [this] { m_logic->Form_Activate(); });
    Place();
}

void frmPreview1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Place();
}

void frmPreview1::Place()
{
    const int barHeight = int(fpSpread1->Sheet().RowHeightPixels(1)) + 2;
    fpSpread1->setGeometry(0, 0, width(), barHeight);
    // In a window shorter than the toolbar the height left over would be negative, so it is held
    // at 0.
    fpSpreadPreview1->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
}

void frmPreview1::Run(QWidget* parent, Grid::Spread& source)
{
    frmPreview1 window(source, parent);
    Ask::ExecDialog(window);
}
