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
