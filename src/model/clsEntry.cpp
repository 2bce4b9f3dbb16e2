#include "model/clsEntry.h"

#include "model/MemberKey.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

using Values::Text;
using Values::ToBool;
using Values::ToInt;
using Values::ToLong;
using Values::Val;

namespace {

// The contestant fields an entry copy carries; the rest (stock name, rotation and perf money and
// points, paid flag, team, note fields) stay blank in the copy.
void CopyContestant(const clsContestant& from, clsContestant& to)
{
    to.ShowId = from.ShowId;
    to.EventId = from.EventId;
    to.EventDrawId = from.EventDrawId;
    to.StoreMemberId(from.MemberId()); // the names are copied below, so no lookup
    to.StockId = from.StockId;
    to.Description = from.Description;
    to.MemberRating = from.MemberRating;
    to.MemberDivision = from.MemberDivision;
    to.Points = from.Points;
    to.EventFee = from.EventFee;
    to.EntryDate = from.EntryDate;
    to.Earnings = from.Earnings;
    to.EntryOrder = from.EntryOrder;
    to.StockTypeId = from.StockTypeId;
    to.EventFeeDesc = from.EventFeeDesc;
    to.LastName = from.LastName;
    to.FirstName = from.FirstName;
    to.Bio = from.Bio;
    to.AllPoints = from.AllPoints;
    to.BackNo = from.BackNo;
}

} // namespace

std::shared_ptr<clsContestant> clsEntry::Contestants(int i)
{
    if (i < 0 || i >= static_cast<int>(m_contestants.size())) return std::make_shared<clsContestant>();
    auto& slot = m_contestants[static_cast<size_t>(i)];
    if (!slot) slot = std::make_shared<clsContestant>();
    return slot;
}

bool clsEntry::AddContestant(int i)
{
    if (i < 0) return false;
    if (i == 0) m_contestants.assign(1, nullptr);
    else m_contestants.resize(static_cast<size_t>(i) + 1);
    ContCnt = i;
    return true;
}

void clsEntry::CopyFieldsTo(clsEntry& to) const
{
    // Not copied: SectionDraw, PerfDraw, HasCarryOvers, HandiCapVal, Rank1, Rank2, TeamRating,
    // REarnings, PEarnings (and GRow, which Clone copies itself).
    to.ShowId = ShowId;
    to.EventId = EventId;
    to.EventDrawId = EventDrawId;
    to.DrawNumber = DrawNumber;
    to.AssignedToDraw = AssignedToDraw;
    to.TimerTime = TimerTime;
    to.PenaltyTime = PenaltyTime;
    to.FinalTime = FinalTime;
    to.TimeStatus = TimeStatus;
    to.DateEntered = DateEntered;
    to.LateEntry = LateEntry;
    to.Status = Status;
    to.Earnings = Earnings;
    to.carryover = carryover;
    to.Futurity = Futurity;
    to.DisplayOrder = DisplayOrder;
    to.NoPenned = NoPenned;
    to.GoEventDrawId = GoEventDrawId;
    to.EntryName = EntryName;
    to.EntryNumber = EntryNumber;
    to.CarryOverEvent = CarryOverEvent;
    to.HandiCap = HandiCap;
    to.GoShowId = GoShowId;
    to.GoEventId = GoEventId;
    to.ContCnt = ContCnt;
    to.MemberKey = MemberKey;
    to.Rank = Rank;
    to.RunStatus = RunStatus;
    to.Workstation = Workstation;
    to.UserId = UserId;
    to.StockNumber = StockNumber;
    to.StockType = StockType;
    to.SectionId = SectionId;
    to.PerfId = PerfId;
    to.PerfEventId = PerfEventId;
    to.EventName = EventName;
    to.PickDraw = PickDraw;
    to.AllFinalTime = AllFinalTime;
    to.AllNoPenned = AllNoPenned;
    to.AllHandicap = AllHandicap;
    to.OnNum = OnNum;
}

std::shared_ptr<clsEntry> clsEntry::Clone()
{
    auto copy = std::make_shared<clsEntry>();
    CopyFieldsTo(*copy);
    copy->GRow = GRow;
    if (m_contestants.empty()) return copy; // no slots to copy; ContCnt is copied all the same
    for (int i = 0; i <= ContCnt; ++i) {
        copy->AddContestant(i);
        CopyContestant(*Contestants(i), *copy->Contestants(i));
    }
    return copy;
}

void clsEntry::Clone1(clsEntry& oEntry)
{
    if (&oEntry == this) return;
    CopyFieldsTo(oEntry);
    if (m_contestants.empty()) return;
    if (static_cast<int>(oEntry.m_contestants.size()) < ContCnt + 1) oEntry.m_contestants.resize(static_cast<size_t>(ContCnt) + 1);
    for (int i = 0; i <= ContCnt; ++i) CopyContestant(*Contestants(i), *oEntry.Contestants(i));
}

void clsEntry::GetEntry()
{
    if (ShowId > 0 && EventId > 0 && EventDrawId > 0) {
        Recordset rs = ModelSql::Query(
            QStringLiteral("select DrawNumber, AssignedToDraw, TimerTime, PenaltyTime, FinalTime, TimeStatus, DateEntered, "
                           "LateEntry, Status, Earnings, CarryOver, Futurity, DisplayOrder, NoPenned, GoEventDrawId, EntryName, "
                           "EntryNumber, CarryOverEvent, Handicap, GoRaceId, GoEventId, RunStatus, Workstation, UserId, "
                           "StockNumber, StockType, SectionId, Rank1, Rank2, PerfId, PerfEventId, PickDraw, AllFinalTime, "
                           "AllNoPenned, AllHandicap, OnNum from EventDraw "
                           "where RaceId = ? and EventId = ? and EventDrawId = ? order by rowid"),
            {ShowId, EventId, EventDrawId});
        ModelSql::ForEachRow(rs, [&](Recordset& r) {
            DrawNumber = ToInt(r.Value(0));
            AssignedToDraw = ToBool(r.Value(1));
            TimerTime = Val(r.Value(2));
            PenaltyTime = Val(r.Value(3));
            FinalTime = Val(r.Value(4));
            TimeStatus = Text(r.Value(5));
            DateEntered = Text(r.Value(6));
            LateEntry = ToBool(r.Value(7));
            Status = Text(r.Value(8));
            Earnings = Text(r.Value(9));
            carryover = ToInt(r.Value(10));
            Futurity = ToBool(r.Value(11));
            DisplayOrder = ToInt(r.Value(12));
            NoPenned = ToInt(r.Value(13));
            GoEventDrawId = ToInt(r.Value(14));
            EntryName = Text(r.Value(15));
            EntryNumber = Text(r.Value(16));
            CarryOverEvent = ToInt(r.Value(17));
            HandiCap = Val(r.Value(18));
            GoShowId = ToLong(r.Value(19));
            GoEventId = ToInt(r.Value(20));
            RunStatus = ToInt(r.Value(21));
            Workstation = Text(r.Value(22));
            UserId = Text(r.Value(23));
            StockNumber = Text(r.Value(24));
            StockType = ToInt(r.Value(25));
            SectionId = ToInt(r.Value(26));
            Rank1 = ToInt(r.Value(27));
            Rank2 = ToInt(r.Value(28));
            PerfId = ToInt(r.Value(29));
            PerfEventId = ToInt(r.Value(30));
            PickDraw = ToInt(r.Value(31));
            AllFinalTime = Val(r.Value(32));
            AllNoPenned = ToInt(r.Value(33));
            AllHandicap = Val(r.Value(34));
            OnNum = ToInt(r.Value(35));
        });
    }
    if (LoadSlots()) RegenerateMemberKey();
}

void clsEntry::GetEntryMember()
{
    if (ShowId > 0 && EventId > 0 && EventDrawId > 0) {
        Recordset rs = ModelSql::Query(QStringLiteral("select DisplayOrder from EventDraw "
                                                      "where RaceId = ? and EventId = ? and EventDrawId = ? order by rowid"),
                                       {ShowId, EventId, EventDrawId});
        ModelSql::ForEachRow(rs, [&](Recordset& r) { DisplayOrder = ToInt(r.Value(0)); });
    }
    LoadSlots();
}

bool clsEntry::LoadSlots()
{
    // One slot per contestant of the event; slot i is the row with EntryOrder i + 1.
    int n = 0;
    Recordset rs = ModelSql::Query(QStringLiteral("select EventNoOfContestants from ShowEvents where RaceId = ? and EventId = ? "
                                                  "order by rowid"),
                                   {ShowId, EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { n = ToInt(r.Value(0)); });
    if (n <= 0) return false; // no slots to build: the list, ContCnt and MemberKey stay as they were
    std::vector<std::shared_ptr<clsContestant>> list;
    list.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<clsContestant>();
        c->ShowId = ShowId;
        c->EventId = EventId;
        c->EventDrawId = EventDrawId;
        c->EntryOrder = i + 1;
        c->GetContestant();
        list.push_back(std::move(c));
    }
    m_contestants = std::move(list);
    ContCnt = n - 1;
    return true;
}

void clsEntry::RegenerateMemberKey()
{
    if (m_contestants.empty() || ContCnt >= static_cast<int>(m_contestants.size()) || ContCnt < 0) return;
    std::vector<MemberKeySlot> list;
    list.reserve(static_cast<size_t>(ContCnt) + 1);
    for (int i = 0; i <= ContCnt; ++i) {
        const auto c = Contestants(i);
        list.push_back({c->MemberId(), c->StockId, c->StockTypeId, c->Description});
    }
    MemberKey = BuildMemberKey(std::move(list));
}
