#pragma once
// The ride-in screen's logic on the run page's loaded event, adding through the run page's own
// adders, with a standalone contestant grid.
#include "RunFixture.h"

#include "core/MemberList.h"
#include "members/dlgAddMember.h"
#include "members/dlgAddRating.h"
#include "run/frmRideInLogic.h"

#include <memory>

class RideInTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        Module1::MemberList = MemberListOps::Create();
        Ask::SetScripted(true);
        show = AddShow();
    }
    void TearDown() override
    {
        rideIn.reset();
        Module1::MemberList.reset();
        RunTest::TearDown();
    }
    // The run page loads that event (0: none) and opens the ride-in screen on it.
    frmRideInLogic& OpenRideIn(int eventId)
    {
        Open(show);
        if (eventId) Click(eventId);
        return StartRideIn();
    }
    // The ride-in screen on the event the run page has loaded.
    frmRideInLogic& StartRideIn()
    {
        frmRideInLogic::Host host;
        host.AddAllGridEntry = [this](int j) { logic->AddAllGridEntry(j); };
        host.AddGridEntry = [this](int i, int j) { logic->AddGridEntry(i, j); };
        host.AddPerfGridEntry1 = [this](int p, int j) { logic->AddPerfGridEntry1(p, j); };
        host.ValidateUpdate = [this](const ValidationResults& results, const QString& caption) {
            validations.push_back({caption, static_cast<int>(results.size())});
        };
        host.AddMember = [](const AddMemberRequest& r) { return dlgAddMember::Run(nullptr, r); };
        host.AddRating = [](const AddRatingRequest& r) { return dlgAddRating::Run(nullptr, r); };
        rideIn.reset();
        grid8 = std::make_unique<Grid::SpreadSheet>();
        rideIn = std::make_unique<frmRideInLogic>(logic->m_oSEvent(), *grid8, host);
        rideIn->Form_Load();
        return *rideIn;
    }
    int Member(const QString& last, const QString& first)
    {
        const int id = AddMember(first, last);
        MemberListOps::Append(*Module1::MemberList, last, first, id);
        return id;
    }
    RideInFields& R() { return rideIn->fields; }
    // The user chooses that member (0: "--None--") for grid row `row`.
    void Pick(int row, qint64 member)
    {
        Lines().PickCell(EntryLines::ColContestant, row);
        rideIn->fpSpread8_Click(EntryLines::ColContestant, row);
        R().cbxName.index = R().cbxName.FindData(member);
        rideIn->cbxName_Click();
    }
    EntryLine Row(int row) { return rideIn->GetGridRow(row); }
    void PutRow(int row, const EntryLine& l) { rideIn->PutGridRow(row, l); }
    int Count(const QString& table, const QString& where, const QVariantList& params = {})
    {
        return Values::ToInt(Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params));
    }

    struct Validation {
        QString caption;
        int records = 0;
    };
    qint64 show = 0;
    Grid::SpreadSheet& Lines() { return *grid8; }
    std::unique_ptr<Grid::SpreadSheet> grid8;
    std::unique_ptr<frmRideInLogic> rideIn;
    std::vector<Validation> validations;
};
