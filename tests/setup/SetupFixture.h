#pragma once
// The setup page's logic on a fresh show database, with standalone sheets for its grids.
#include "core/Lookups.h"
#include "model/ModelDb.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "setup/frmSetupLogic.h"

#include <memory>

class SetupTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        logic = std::make_unique<frmSetupLogic>(frmSetupLogic::Sheets{events, fees, payouts, positions, sections, perfs, handicaps, gos});
    }

    // A go (or average) filed under first go `firstGo`, ordered by `order`.
    int AddGo(qint64 show, int firstGo, const QString& name, int order, bool average = false)
    {
        const int id = Values::ToInt(Scalar(QStringLiteral("select coalesce(max(EventId), 0) + 1 from ShowEvents where RaceId = ?"), {show}));
        Insert(QStringLiteral("ShowEvents"), {{"RaceId", show}, {"EventId", id}, {"EventGoId", firstGo}, {"EventName", name},
                                              {"EventFormat", "Time"}, {"EventOrder", order}, {"EventAverage", average ? 1 : 0}});
        return id;
    }
    void SetEvent(qint64 show, int event, const QString& column, const QVariant& value)
    {
        Sql(QStringLiteral("update ShowEvents set ") + column + QStringLiteral(" = ? where RaceId = ? and EventId = ?"), {value, show, event});
    }
    int Count(const QString& table, const QString& where, const QVariantList& params = {})
    {
        return Values::ToInt(Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params));
    }
    // Opens the page's logic on the database as it stands.
    void Open()
    {
        logic = std::make_unique<frmSetupLogic>(frmSetupLogic::Sheets{events, fees, payouts, positions, sections, perfs, handicaps, gos});
        logic->Form_Load();
    }
    // Chooses the show of that id on the open page.
    void Choose(qint64 show) { logic->cbxRace_Click(logic->fields.cbxRace.FindData(show)); }
    SetupFields& F() { return logic->fields; }

    Grid::SpreadSheet events, fees, payouts, positions, sections, perfs, handicaps, gos;
    std::unique_ptr<frmSetupLogic> logic;
};
