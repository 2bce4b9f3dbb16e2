// A move or swap on the draw screen: every row goes on showing its own entry's values, the
// contestants' back numbers, teams, paid marks and horses as well as the entry's, on every sheet,
// in the loaded objects and after a reload.
#include "DrawFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Col = frmDrawLogic::AllCol;
using RotCol = frmDrawLogic::RotCol;
using PerfCol = frmDrawLogic::PerfCol;

// Roping (two slots), locked, with rotations A (drawn) and B, perfs Friday (drawn) and Saturday.
// Entries 1..3 at draws, rotation draws and perf draws 1..3 in A and Friday, team numbers 101..103.
// Slot k of entry i: back number 10i+k, horse "Horse<i><k>", team "Team <i>", rating i + k/2, fee
// 10i; only entry 1 has paid.
// Per sheet or list, per entry: what it shows or holds, joined for a readable failure.
using Seen = std::map<std::string, std::map<int, std::string>>;

class MovedEntriesTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "ROPING", 2);
        AddRotation(show, event, 1, "A", 1, 0, true);
        AddRotation(show, event, 2, "B", 2);
        AddPerf(show, event, 1, "Friday", 1, 0, true);
        AddPerf(show, event, 2, "Saturday", 2);
        for (int id = 1; id <= 3; ++id) {
            Insert("Teams", {{"TeamId", id}, {"TeamName", TeamName(id)}});
            AddEntryRow(show, event, id, {{"DisplayOrder", id}, {"DrawNumber", id}, {"EntryNumber", QString::number(100 + id)},
                                          {"SectionId", 1}, {"SectionDraw", id}, {"PerfId", 1}, {"PerfEventId", event},
                                          {"PerfDraw", id}});
            for (int k = 1; k <= 2; ++k) {
                const int member = AddMember(QStringLiteral("No%1").arg(k), QStringLiteral("Rider%1").arg(id));
                Insert("Horses", {{"HorseId", 10 * id + k}, {"MemberId", member}, {"HorseName", Horse(id, k)}});
                AddContestantRow(show, event, id, k, member,
                                 {{"BackNo", 10 * id + k}, {"TeamId", id}, {"Paid", id == 1 ? 1 : 0}, {"StockId", 10 * id + k},
                                  {"StockTypeId", 0}, {"MemberRating", id + k / 2.0}, {"EventFee", 10.0 * id}});
            }
        }
        Set(show, event, "EventLocked", 1);
        Load(show, event);
    }

    static QString TeamName(int id) { return QStringLiteral("Team %1").arg(id); }
    static QString Horse(int id, int k) { return QStringLiteral("Horse%1%2").arg(id).arg(k); }

    // Each entry's rows on the three sheets show its own values.
    void ExpectOwnRows()
    {
        struct Columns {
            QString sheet;
            int contestant, horse, teamName, team, backNo; // 0: the sheet has no such column
        };
        const Columns sheets[] = {
            {"All", Col::AllContestant, Col::AllStock, Col::AllTeamName, Col::AllTeam, Col::AllBackNo},
            {"Rotations", RotCol::RotContestant, RotCol::RotStock, RotCol::RotTeamName, 0, 0},
            {"Perfs", PerfCol::PerfContestant, 0, PerfCol::PerfTeamName, PerfCol::PerfTeam, 0},
        };
        for (const Columns& s : sheets) {
            ASSERT_GT(grid.SheetByName(s.sheet), 0) << s.sheet.toStdString();
            Grid::SpreadSheet& sheet = Sheet(s.sheet);
            for (int id = 1; id <= 3; ++id) {
                const int first = EntryRow(sheet, id);
                ASSERT_GT(first, 0) << s.sheet.toStdString() << " " << id;
                for (int k = 1; k <= 2; ++k) {
                    SCOPED_TRACE(s.sheet.toStdString() + " entry " + std::to_string(id) + " slot " + std::to_string(k));
                    const int row = first + k - 1;
                    EXPECT_EQ(sheet.Text(s.contestant, row), QStringLiteral("Rider%1, No%2").arg(id).arg(k));
                    if (s.horse) {
                        EXPECT_EQ(sheet.Text(s.horse, row), Horse(id, k));
                    }
                    EXPECT_EQ(sheet.Text(s.teamName, row), TeamName(id));
                    if (s.team) {
                        EXPECT_EQ(sheet.Text(s.team, row), QString::number(100 + id));
                    }
                    if (s.backNo) {
                        EXPECT_EQ(sheet.Text(s.backNo, row), QString::number(10 * id + k));
                    }
                }
            }
        }
    }

    // The event's own list: each entry holds its own slots, paid marks and fees among them.
    void ExpectOwnObjects()
    {
        clsEvent& ev = logic->Event();
        for (int i = 0; i <= ev.EntryCnt; ++i) {
            const auto e = ev.Entry(i);
            const int id = e->EventDrawId;
            SCOPED_TRACE("entry " + std::to_string(id));
            EXPECT_EQ(e->EntryNumber, QString::number(100 + id));
            for (int k = 1; k <= 2; ++k) {
                const auto c = e->Contestants(k - 1);
                EXPECT_EQ(c->EventDrawId, id);
                EXPECT_EQ(c->StockName, Horse(id, k));
                EXPECT_EQ(c->TeamId, id);
                EXPECT_EQ(c->BackNo, 10 * id + k);
                EXPECT_EQ(c->Paid, id == 1);
                EXPECT_EQ(c->EventFee, 10.0 * id);
            }
        }
    }

    // Every loaded copy (the event's list, the rotation's, the perf's) by entry: its numbers and
    // its slots' values.
    Seen Loaded()
    {
        clsEvent& ev = logic->Event();
        Seen out;
        // The list's own place number beside the event's: a loader reads no other.
        const auto add = [&](const char* list, clsEntry& e, int clsEntry::*own) {
            QStringList v;
            v << QString::number(e.DrawNumber) << QString::number(e.*own) << e.EntryNumber << QString::number(e.TeamRating);
            for (int k = 0; k <= e.ContCnt; ++k) {
                const auto c = e.Contestants(k);
                v << QString::number(c->MemberId()) << c->StockName << QString::number(c->BackNo) << QString::number(c->TeamId)
                  << QString::number(c->Paid) << QString::number(c->EventFee);
            }
            out[list][e.EventDrawId] = v.join('|').toStdString();
        };
        for (int i = 0; i <= ev.EntryCnt; ++i) add("event", *ev.Entry(i), &clsEntry::SectionDraw);
        for (int i = 0; i <= ev.Section(0)->EntryCnt; ++i) add("rotation", *ev.Section(0)->Entry(i), &clsEntry::SectionDraw);
        for (int i = 0; i <= ev.Perf(0)->EntryCnt; ++i) add("perf", *ev.Perf(0)->Entry(i), &clsEntry::PerfDraw);
        return out;
    }

    // Each sheet's rows by entry: every cell of the entry's block.
    Seen Shown()
    {
        Seen out;
        for (const QString name : {"All", "Rotations", "Perfs"}) {
            Grid::SpreadSheet& sheet = Sheet(name);
            for (int row = 1; row <= sheet.MaxRows(); ++row) {
                if (sheet.TagValue(frmDrawLogic::TagKind, row) != 1) continue;
                std::string& cells = out[name.toStdString()][static_cast<int>(sheet.TagValue(frmDrawLogic::TagId, row))];
                for (int col = 1; col <= sheet.MaxCols(); ++col) cells += sheet.Text(col, row).toStdString() + '|';
            }
        }
        return out;
    }

    // The first row of the entry's block (a header row is no entry row, whatever its tags).
    static int EntryRow(Grid::SpreadSheet& sheet, int id)
    {
        for (int row = 1; row <= sheet.MaxRows(); ++row)
            if (sheet.TagValue(frmDrawLogic::TagKind, row) == 1 && sheet.TagValue(frmDrawLogic::TagId, row) == id) return row;
        return 0;
    }
    // The entry whose block is first on the sheet.
    static int FirstEntry(Grid::SpreadSheet& sheet)
    {
        for (int row = 1; row <= sheet.MaxRows(); ++row)
            if (sheet.TagValue(frmDrawLogic::TagKind, row) == 1) return static_cast<int>(sheet.TagValue(frmDrawLogic::TagId, row));
        return 0;
    }

    qint64 show = 0;
    int event = 0;
};

TEST_F(MovedEntriesTest, EveryRowShowsItsOwnEntryAfterAMoveOrSwap)
{
    enum class Action { MoveDown, Swap };
    const struct {
        QString sheet;
        Action action;
    } cases[] = {
        {"All", Action::MoveDown},       {"All", Action::Swap},   {"Rotations", Action::MoveDown},
        {"Rotations", Action::Swap},     {"Perfs", Action::MoveDown}, {"Perfs", Action::Swap},
    };
    ExpectOwnRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet.toStdString() + (c.action == Action::Swap ? " swap" : " move down"));
        ShowSheet(c.sheet);
        Grid::SpreadSheet& sheet = Sheet(c.sheet);
        const int first = FirstEntry(sheet);
        if (c.action == Action::MoveDown) {
            Select(sheet, EntryRow(sheet, first));
            ASSERT_TRUE(logic->cmdMoveDn_Click().Ok);
        } else {
            F().txtFrom = "1";
            F().txtTo = "3";
            ASSERT_TRUE(logic->cmdSwap_Click().Ok);
        }
        EXPECT_NE(FirstEntry(sheet), first); // the entries did trade places
        ExpectOwnRows();
        ExpectOwnObjects();

        const auto shown = Shown();
        const auto loaded = Loaded();
        Load(show, event);
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(Loaded(), loaded);
    }
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

} // namespace
