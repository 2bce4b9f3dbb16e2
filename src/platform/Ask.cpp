/*
 * Each prompt is first added to the log, then answered from a script or shown as a real Qt dialog.
 * The script, its on switch and the log live in one shared state behind S(), which the Push
 * functions fill and the prompts consume. File choosers share one path through Chooser; message
 * boxes and modal dialogs have their own.
 */
#include "platform/Ask.h"

#include "platform/ProgramState.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <deque>

namespace Ask {

namespace {
// Each kind of prompt has its own queue, so answers keep their order only within a kind: a file
// chooser between two questions does not use up an answer.
struct Script {
    bool on = false;
    std::deque<Answer> answers;
    std::deque<QString> texts;
    std::deque<std::function<int(QDialog&)>> dialogs;
    QList<Shown> shown;
};
// A local static is built on first use, so a static initializer in another source can call in here
// whatever the initialization order.
Script& S()
{
    static Script s;
    return s;
}
// Unlike ClearScript, this reset also turns scripting off.
const ProgramState::Registrar reset{[] { S() = Script(); }};

// Null when no window of the program is active; the box then opens without a parent.
QWidget* Parent() { return QApplication::activeWindow(); }

// With an empty queue it returns false and leaves out untouched, so the caller can fall back to
// its default.
template <typename T>
bool Take(std::deque<T>& queue, T* out)
{
    if (queue.empty()) return false;
    *out = std::move(queue.front());
    queue.pop_front();
    return true;
}
} // namespace

Answer MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon)
{
    S().shown.append({QStringLiteral("message"), text, title});
    if (S().on) {
        Answer a;
        // A pushed answer is returned as it is, without a comparison with the buttons on offer.
        if (Take(S().answers, &a)) return a;
        // With the queue used up, YesNoCancel answers No rather than Cancel; only OKCancel gives
        // Cancel.
        switch (buttons) {
        case Buttons::OK: return Answer::OK;
        case Buttons::OKCancel: return Answer::Cancel;
        default: return Answer::No;
        }
    }
    QMessageBox box(Parent());
    box.setText(text);
    box.setWindowTitle(title);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    switch (buttons) {
    case Buttons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

// The real chooser comes in as a function so that it is opened only after the script has been
// ruled out. A scripted run with no text left looks like a cancelled chooser.
static QString Chooser(const QString& kind, const QString& title, const std::function<QString()>& ask)
{
    S().shown.append({kind, title, title});
    if (S().on) {
        QString t;
        return Take(S().texts, &t) ? t : QString();
    }
    return ask();
}

QString OpenFileName(const QString& title, const QString& folder, const QString& filter)
{
    return Chooser(QStringLiteral("open"), title, [&] { return QFileDialog::getOpenFileName(Parent(), title, folder, filter); });
}

QString SaveFileName(const QString& title, const QString& folder, const QString& filter)
{
    return Chooser(QStringLiteral("save"), title, [&] { return QFileDialog::getSaveFileName(Parent(), title, folder, filter); });
}

QString ExistingFolder(const QString& title, const QString& folder)
{
    return Chooser(QStringLiteral("folder"), title, [&] { return QFileDialog::getExistingDirectory(Parent(), title, folder); });
}

int ExecDialog(QDialog& dialog)
{
    S().shown.append({QStringLiteral("dialog"), dialog.windowTitle(), dialog.windowTitle()});
    if (S().on) {
        std::function<int(QDialog&)> action;
        // The action receives the dialog without it being shown, can work its fields, and its
        // return value becomes the result code. It is off the queue before it runs, so a dialog
        // opened from within it takes the next action.
        if (Take(S().dialogs, &action)) return action(dialog);
        return QDialog::Rejected;
    }
    return dialog.exec();
}

void SetScripted(bool scripted) { S().on = scripted; }
bool Scripted() { return S().on; }
void PushAnswer(Answer answer) { S().answers.push_back(answer); }
void PushText(const QString& text) { S().texts.push_back(text); }
void PushDialog(std::function<int(QDialog&)> action) { S().dialogs.push_back(std::move(action)); }
QList<Shown> ShownLog() { return S().shown; }

QStringList ShownMessages()
{
    QStringList out;
    for (const auto& s : S().shown)
        if (s.kind == QLatin1String("message")) out << s.text;
    return out;
}

// Drops the queues and the log but keeps the mode, so a scripted run does not start opening real
// dialogs.
void ClearScript()
{
    const bool on = S().on;
    S() = Script();
    S().on = on;
}

} // namespace Ask
