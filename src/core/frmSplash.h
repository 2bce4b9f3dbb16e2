#pragma once
// The splash page: the backdrop of the working area, which builds the member list as it loads.
#include <QWidget>

class CoolPgBar;
class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* Image1;
    CoolPgBar* CoolPgBar1;

    // The page's load: builds the member list (the page is shown first so the bar can be seen).
    void Form_Load();
    void CreateMembers(); // replaces MemberList with a new, empty list
    void LoadMembers();   // a new list, filled from the database, counted on the bar

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintPicture();
};
