#pragma once
// Every message box, question, input box, file chooser and modal dialog goes through here,
// so that a test can script the answers and read what was shown.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace Ask {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { OK, Cancel, Yes, No };

struct Shown {
    QString kind;  // "message", "open", "save", "folder", "dialog"
    QString text;  // message text, prompt, or dialog title
    QString title;
};

Answer MsgBox(const QString& text, Buttons buttons = Buttons::OK, const QString& title = QString(),
              Icon icon = Icon::None);
// Full file name, or empty text when cancelled. Filter in Qt form ("Databases (*.db)").
QString OpenFileName(const QString& title, const QString& folder, const QString& filter);
QString SaveFileName(const QString& title, const QString& folder, const QString& filter);
QString ExistingFolder(const QString& title, const QString& folder);
// Shows a modal dialog and returns its result code (QDialog::Accepted or Rejected).
int ExecDialog(QDialog& dialog);

// Scripting for tests: answers are taken in order; with none left, questions answer No or Cancel,
// input boxes and file choosers return empty text and dialogs are rejected.
void SetScripted(bool scripted);
bool Scripted();
void PushAnswer(Answer answer);
void PushText(const QString& text);  // for input boxes and file choosers
void PushDialog(std::function<int(QDialog&)> action);
QList<Shown> ShownLog();
QStringList ShownMessages(); // texts of the message boxes, in order
void ClearScript();

} // namespace Ask
