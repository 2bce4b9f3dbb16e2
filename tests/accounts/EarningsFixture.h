#pragma once
// The "Earnings Detail" tab's logic on one small show, with a standalone grid.
//
// Members: Adams, Ann (SSN 123-45-6789, PO Box 7, Ada, OK 74820); Smith, John twice (namesakes);
// Brown, Al (no earnings).
// Events: 1 "Open 4D" (rotation 1 "Rot A"), 2 "Team Roping" (two contestants).
//   event entry rotation  rank  slots (Earnings / REarnings / PEarnings)
//   1     1     Rot A     1     Adams 150 / 62.50 / 99 (perf money: never listed)
//   1     2     9 (none)  4     Smith-1 0 / 20
//   2     3     -         2     Smith-1 40, Smith-2 40
//   2     4     -         3     Brown 0
// Adams's Open 4D event earnings have two cheques in the log: 500 on "10/1/2024", then 501 on "9/30/2024".
// The grid after Calc:
//   1 Adams Ann "Open 4D Rank: 1" $150.00 S     5 Smith John "Open 4D" $20.00 R         9 Smith John ... $40.00 S
//   2           "Open 4D - Rot A" $62.50 R      6            "Team Roping Rank: 2" $40 S  10 $40.00
//   3 $212.50   4 (empty)                       7 $60.00     8 (empty)                   11 (empty)  12 $312.50
#include "entry/EntryFixture.h"

#include "accounts/EarningsDetail.h"
#include "accounts/frmShowEntryEarningsLogic.h"
#include "model/EarningsCredits.h"
#include "platform/Clock.h"
#include "platform/Printer.h"

class EarningsTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Ask::SetScripted(true);
        Ask::ClearScript();
        Printer::SetPdfFolder(Folder() + QStringLiteral("/pdf"));
        Printer::ClearWritten();
        Clock::Set(QDateTime(QDate(2026, 5, 2), QTime(14, 5, 9)));
        Module1::WorkstationName = QStringLiteral("Office");
        show = AddShow(QStringLiteral("Spring Show"));
        adams = AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"));
        smith1 = AddMember(QStringLiteral("John"), QStringLiteral("Smith"));
        smith2 = AddMember(QStringLiteral("John"), QStringLiteral("Smith"));
        brown = AddMember(QStringLiteral("Al"), QStringLiteral("Brown"));
        Sql("update Members set SSN = ?, MailAddress = ?, City = ?, State = ?, Zip = ? where MemberId = ?",
            {QStringLiteral("123-45-6789"), QStringLiteral("PO Box 7"), QStringLiteral("Ada"), QStringLiteral("OK"), QStringLiteral("74820"), adams});
        open4d = AddEvent(show, QStringLiteral("Open 4D"), QStringLiteral("4D"), 1);
        roping = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        Insert("EventSections", {{"ShowId", show}, {"EventId", open4d}, {"SectionId", 1}, {"SectionName", QStringLiteral("Rot A")}});
        AddEntryRow(show, open4d, 1, {{"SectionId", 1}, {"Rank", QStringLiteral("1")}});
        AddContestantRow(show, open4d, 1, 1, adams, {{"Earnings", 150.0}, {"REarnings", 62.5}, {"PEarnings", 99.0}});
        AddEntryRow(show, open4d, 2, {{"SectionId", 9}, {"Rank", QStringLiteral("4")}});
        AddContestantRow(show, open4d, 2, 1, smith1, {{"Earnings", 0.0}, {"REarnings", 20.0}});
        AddEntryRow(show, roping, 3, {{"Rank", QStringLiteral("2")}});
        AddContestantRow(show, roping, 3, 1, smith1, {{"Earnings", 40.0}});
        AddContestantRow(show, roping, 3, 2, smith2, {{"Earnings", 40.0}});
        AddEntryRow(show, roping, 4, {{"Rank", QStringLiteral("3")}});
        AddContestantRow(show, roping, 4, 1, brown, {{"Earnings", 0.0}});
        LogCheque(adams, open4d, 1, "S", 500, "10/1/2024 9:00:00 AM", "first", "Front");
        LogCheque(adams, open4d, 1, "S", 501, "9/30/2024 9:00:00 AM", "second", "Back");

        cbxRace.Add(QStringLiteral("Spring Show"), show);
        cbxRace.index = 0;
        frmShowEntryEarningsLogic::Host host;
        host.ReDraw = [this](bool on) { redraws.push_back(on); };
        logic = std::make_unique<frmShowEntryEarningsLogic>(fpSpread7, cbxRace, host);
    }
    void TearDown() override
    {
        logic.reset();
        Printer::SetPdfFolder(QString());
        Clock::Set(QDateTime());
        Ask::ClearScript();
        ModelDbTest::TearDown();
    }
    void LogCheque(int member, int event, int entry, const char* type, int number, const char* printed, const char* note, const char* ws)
    {
        Insert("CheckAudit", {{"MemberId", member}, {"CheckNumber", number}, {"CheckAmt", 1.0}, {"CheckPrintDate", QString::fromLatin1(printed)},
                              {"CheckNote", QString::fromLatin1(note)}, {"ShowId", show}, {"EventId", event}, {"EventDrawId", entry},
                              {"WorkstationId", QString::fromLatin1(ws)}, {"EarningsType", QString::fromLatin1(type)}});
    }
    // One grid row as "Last|First|Memo|Amount|Print Date|Check Number|Type|Notes|Workstation", with
    // "[x]"/"[ ]" for a check box in Print Check and "^" after a ruled Amount.
    QString RowText(int row)
    {
        using namespace EarningsDetail;
        QStringList cells;
        for (int c = ColLast; c <= ColWorkstation; ++c) {
            if (c == ColPrint) {
                if (fpSpread7.TypeOf(c, row).kind == Grid::CellKind::CheckBox) cells << (fpSpread7.IsChecked(c, row) ? "[x]" : "[ ]");
                continue;
            }
            QString text = fpSpread7.Text(c, row);
            if (c == ColAmount && fpSpread7.BorderOf(c, row).edges == Grid::Edge::Top) text += '^';
            cells << text;
        }
        return cells.join('|');
    }
    QStringList Rows()
    {
        QStringList rows;
        for (int r = 1; r <= fpSpread7.MaxRows(); ++r) rows << RowText(r);
        return rows;
    }
    int Count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return Values::ToInt(Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where));
    }

    qint64 show = 0;
    int adams = 0, smith1 = 0, smith2 = 0, brown = 0, open4d = 0, roping = 0;
    Choice cbxRace;
    Grid::SpreadSheet fpSpread7;
    std::vector<bool> redraws;
    std::unique_ptr<frmShowEntryEarningsLogic> logic;
};
