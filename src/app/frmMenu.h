#pragma once
// The button menu at the left: ten pages, Help and Exit. One page is open at a time.
#include <QFrame>
#include <functional>

class Page;
class QPushButton;

class frmMenu : public QFrame {
    Q_OBJECT
public:
    // What the menu needs of the main window.
    struct Host {
        std::function<void(Page*)> showPage; // puts a new page into the working area and shows it
        std::function<void()> endProgram;    // ends the program at once
    };

    frmMenu(Host host, QWidget* parent = nullptr);

    QPushButton* popButton2; // Help
    QPushButton* popButton6; // Exit

    void Form_Load();
    // Unloads the page opened last, then opens a fresh instance of this page.
    void OpenPage(const QString& key);
    void UnloadCurrentForm();
    void popButton2_Click();
    void popButton6_Click();

    // The page buttons stay off until the start-up has passed the login.
    void SetPagesEnabled(bool enabled);
    QString CurrentPage() const { return m_sCurrentPage; }

private:
    Host m_host;
    QString m_sCurrentPage;
    QList<QPushButton*> m_pageButtons;
};
