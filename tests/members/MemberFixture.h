#pragma once
// The member page's logic on a fresh show database, with standalone sheets for its grids.
#include "core/MemberList.h"
#include "members/frmContestantLogic.h"
#include "model/ModelDb.h"
#include "platform/Ask.h"
#include "platform/Values.h"

#include <memory>

class MemberTest : public ModelDbTest {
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

    std::unique_ptr<frmContestantLogic> MakeLogic()
    {
        return std::make_unique<frmContestantLogic>(
            frmContestantLogic::Sheets{history, ratings, points, fees, horses, entries1, entries2});
    }

    // A member row; `more` adds or overrides columns.
    void PutMember(qint64 id, const QString& last, const QString& first, Columns more = {})
    {
        Columns values{{"MemberId", id}, {"LastName", last}, {"FirstName", first}, {"Deactivated", 0}};
        for (auto& [name, value] : more) {
            bool replaced = false;
            for (auto& v : values)
                if (v.first == name) v.second = value, replaced = true;
            if (!replaced) values.emplace_back(name, value);
        }
        Insert(QStringLiteral("Members"), values);
    }

    // Builds the in-memory member list from the database as start-up does, then opens the page.
    void Open()
    {
        MemberListOps::Load(*Module1::MemberList, nullptr);
        logic = MakeLogic();
        logic->Form_Load();
    }

    int Count(const QString& table, const QString& where, const QVariantList& params = {})
    {
        return Values::ToInt(Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params));
    }
    MemberFields& F() { return logic->fields; }

    Grid::SpreadSheet history, ratings, points, fees, horses, entries1, entries2;
    std::unique_ptr<frmContestantLogic> logic;
};
