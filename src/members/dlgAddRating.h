#pragma once
// The add-rating dialog the entry panel and the ride-in screen open when the member chosen for a
// line has no rating for it. Widgets only; the work is dlgAddRatingLogic's.
#include "members/dlgAddRatingLogic.h"

#include <QDialog>
#include <memory>

class QPushButton;
namespace Grid {
class Spread;
}

class dlgAddRating : public QDialog {
    Q_OBJECT
public:
    dlgAddRating(const AddRatingRequest& request, QWidget* parent = nullptr);
    ~dlgAddRating() override;

    // Shows the dialog modally; true when a rating was stored.
    static bool Run(QWidget* parent, const AddRatingRequest& request);

    dlgAddRatingLogic& Logic() { return *m_logic; }

private:
    Grid::Spread* grdRating = nullptr;
    QPushButton *cmdAddRating = nullptr, *cmdCancel = nullptr;
    std::unique_ptr<dlgAddRatingLogic> m_logic;
};
