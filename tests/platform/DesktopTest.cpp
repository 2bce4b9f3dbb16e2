// A workbook the program wrote, handed to the desktop: where no program opens it, the user is told
// where it was saved.
#include "platform/Ask.h"
#include "platform/Desktop.h"
#include "platform/XlsxBook.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kXlsxKind = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        XlsxBook book(Workbook());
        book.SetText(1, 1, QStringLiteral("Ames"));
        ASSERT_TRUE(book.Close().Ok);
    }
    QString Workbook() const { return QDir(dir.path()).filePath(QStringLiteral("Members.xlsx")); }
    QString Told() const
    {
        return QStringLiteral("No spreadsheet program is installed. The workbook was saved as ") + QDir::toNativeSeparators(Workbook());
    }
    QTemporaryDir dir;
};

TEST_F(DesktopTest, AWorkbookNoProgramOpensIsNamedWhereItWasSaved)
{
    const struct {
        bool opens;
        QStringList shown;
    } cases[] = {{true, {}}, {false, {Told()}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        Ask::ClearScript();
        Desktop::ClearOpened();
        Desktop::SetOpens(c.opens);
        EXPECT_EQ(Desktop::OpenWorkbook(Workbook()), c.opens);
        EXPECT_EQ(Desktop::Opened(), QStringList{Workbook()});
        EXPECT_EQ(Ask::ShownMessages(), c.shown);
        EXPECT_TRUE(QFile::exists(Workbook())) << "the file stays where it was written";
    }
}

TEST_F(DesktopTest, TheDesktopIsAskedForItsProgramBeforeItsOpenerStartsWithoutOne)
{
    // The real desktop of the test machine: no spreadsheet program is set up under the tests' own
    // per-user folders, and the opener would start and say nothing.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kXlsxKind});
    if (!query.waitForFinished(5000) || query.exitCode() != 0) GTEST_SKIP() << "the desktop cannot be asked here";
    if (!query.readAllStandardOutput().trimmed().isEmpty()) GTEST_SKIP() << "this machine has a spreadsheet program";
    Desktop::SetEnabled(true);
    EXPECT_FALSE(Desktop::OpenWorkbook(Workbook()));
    EXPECT_EQ(Ask::ShownMessages(), QStringList{Told()});
    Desktop::SetEnabled(false);
}

} // namespace
