#pragma once
// The Show Entry screen's logic on a fresh show database, with standalone sheets for its grids.
#include "core/Lookups.h"
#include "core/MemberList.h"
#include "entry/frmShowEntryLogic.h"
#include "model/ModelDb.h"
#include "platform/Ask.h"
#include "platform/Values.h"

#include <memory>

class EntryTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Module1::MemberList = MemberListOps::Create();
        logic = MakeLogic();
    }
    void TearDown() override
    {
        logic.reset();
        Module1::MemberList.reset();
        ModelDbTest::TearDown();
    }
    std::unique_ptr<frmShowEntryLogic> MakeLogic(frmShowEntryLogic::Host host = {})
    {
        return std::make_unique<frmShowEntryLogic>(frmShowEntryLogic::Sheets{events, lines, grid, positionCount, carryOver},
                                                   std::move(host));
    }
    int Count(const QString& table, const QString& where, const QVariantList& params = {})
    {
        return Values::ToInt(Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params));
    }
    EntryFields& F() { return logic->fields; }

    Grid::SpreadSheet events, lines, positionCount, carryOver;
    Grid::StandaloneBook grid;
    std::unique_ptr<frmShowEntryLogic> logic;
};

// A fresh show's two-roper roping event loaded into the screen, with a header and a heeler in the
// member list.
class RopingEntryTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        logic->SetupLineGrid();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        SetColumn("ShowEvents", "EventType", "Roping", show, event);
        header = Member("Smith", "John");
        heeler = Member("Jones", "Al");
        F().cbxRace.Clear();
        F().cbxRace.Add(QStringLiteral("Spring Show"), show);
        F().cbxRace.index = 0;
        events.SetTag(frmShowEntryLogic::ColEventName, 1, qint64(event));
        logic->LoadEvent(frmShowEntryLogic::ColEventName, 1);
    }
    int Member(const QString& last, const QString& first)
    {
        const int id = AddMember(first, last);
        MemberListOps::Append(*Module1::MemberList, last, first, id);
        logic->LoadMembers();
        return id;
    }
    // The user picks a member into a half (0 the header, 1 the heeler).
    void Choose(int h, qint64 member)
    {
        F().roper[h].index = F().cbxName.FindData(member);
        h == 0 ? logic->cbxHeader_Click() : logic->cbxHeeler_Click();
    }

    qint64 show = 0;
    int event = 0, header = 0, heeler = 0;
};
