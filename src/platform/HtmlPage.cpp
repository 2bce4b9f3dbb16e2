#include "platform/HtmlPage.h"

#include "platform/Clock.h"
#include "platform/Html.h"
#include "platform/Values.h"

#include <QDir>

HtmlPage::HtmlPage(const QString& folder, const QString& fileName) : m_file(QDir(folder).filePath(fileName))
{
    // A failed open is told by Close, with the reason the system gave.
    m_file.open(QIODevice::WriteOnly);
}

void HtmlPage::Line(const QString& fragment)
{
    if (m_closed || !m_file.isOpen()) return;
    // One write a line, its characters as bytes and its CR LF, through a buffer kept for the next
    // line: a page of a large event is hundreds of thousands of lines, nearly all of them ASCII.
    m_line.resize(fragment.size() + 2);
    char* out = m_line.data();
    char16_t all = 0;
    for (const QChar c : fragment) {
        all |= c.unicode();
        *out++ = char(c.unicode());
    }
    if (all >= 0x80) {
        m_line = Html::Ascii(fragment).toLatin1() + "\r\n";
    } else {
        out[0] = '\r';
        out[1] = '\n';
    }
    m_file.write(m_line);
}

ActionResult HtmlPage::NotWritten(const QString& why) const
{
    return ActionResult::Failed(QStringLiteral("The page %1 could not be written: %2").arg(QDir::toNativeSeparators(Path()), why));
}

ActionResult HtmlPage::Close()
{
    if (m_closed) return NotWritten(QStringLiteral("it was already closed."));
    m_closed = true;
    if (!m_file.isOpen() || !m_file.commit()) return NotWritten(m_file.errorString());
    return ActionResult::Done();
}

QString HtmlPage::ResultsFileName()
{
    return QStringLiteral("Results ") + Values::FileDate(Clock::Now().date()) + QStringLiteral(" .htm");
}

QString HtmlPage::TitledFileName(const QString& title)
{
    return title + QLatin1Char(' ') + Values::FileDate(Clock::Now().date()) + QStringLiteral(".htm");
}

ActionResult HtmlPage::WriteBlank(const QString& folder)
{
    HtmlPage page(folder, BlankFileName);
    page.Line(QStringLiteral("<html><head></head><body STYLE=\"background-color:lightgoldenrodyellow\"></body>"));
    return page.Close();
}
