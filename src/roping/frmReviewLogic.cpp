/*
 * Copies the entries of one group, or of the whole event, into working entries, rearranges those
 * copies and hands them to Accept, which alone passes them on to the event. Activate, Load and
 * Calculate refill the copies through LoadGroup; a fill-in of singles changes them where they
 * stand. Each action ends by redrawing the grid from them. m_bGenerated and m_mode record what the
 * copies now hold and decide what Accept does, while the taken flags of the positions live in the
 * hand-off and outlast a reload.
 */
#include "roping/frmReviewLogic.h"

#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "model/clsSection.h"
#include "platform/Ask.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

#include <QDateTime>

using namespace DrawPot;

namespace {
// Columns count from 1, in the order of the headings set in the constructor; change both together.
enum Col { ColNo = 1, ColName, ColStock, ColRating, ColPosition, ColFee };
constexpr Grid::Bgr kShaded = 0xC0FFFF;

// Builds a working copy, so that rearranging does not touch the event's own entry. An entry
// without a contestant list comes back with its ids and no slots.
WorkEntry FromEntry(clsEntry& entry)
{
    WorkEntry w;
    w.EventDrawId = entry.EventDrawId;
    w.MemberKey = entry.MemberKey;
    if (!entry.HasContestantList()) return w;
    // ContCnt is the last index, not a count: 1 gives two slots, -1 gives none.
    for (int k = 0; k <= entry.ContCnt; ++k) {
        const auto c = entry.Contestants(k);
        WorkSlot s;
        s.MemberId = c->MemberId();
        s.Name = c->LastName + QStringLiteral(", ") + c->FirstName;
        s.StockId = c->StockId;
        s.StockName = c->StockName;
        s.StockTypeId = c->StockTypeId;
        s.MemberRating = c->MemberRating;
        s.Points = c->Points;
        s.MemberDivision = c->MemberDivision;
        s.Description = c->Description;
        s.EntryOrder = c->EntryOrder;
        s.EventFee = c->EventFee;
        s.EventFeeDesc = c->EventFeeDesc;
        s.TeamId = c->TeamId;
        w.Slots.push_back(std::move(s));
    }
    return w;
}
} // namespace

frmReviewLogic::frmReviewLogic(HandOff& handOff, Grid::SpreadSheet& grid, Host host)
    : m_handOff(handOff), m_grid(grid), m_host(std::move(host))
{
    Grid::SetHeadings(m_grid, {QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("Stock"), QStringLiteral("Rating"),
                               QStringLiteral("Position"), QStringLiteral("Fee")});
    m_grid.SetColWidth(ColNo, 4.75);
    m_grid.SetColWidth(ColName, 19);
    m_grid.SetColWidth(ColStock, 11.25);
    m_grid.SetColWidth(ColRating, 5.37);
    m_grid.SetColWidth(ColFee, 6.75);
    m_grid.SetMaxRows(0);
}

// Starts on the first group of the hand-off's list, or on the whole event when that list is empty.
void frmReviewLogic::Form_Activate()
{
    fields.lstSection = 0;
    LoadGroup(m_handOff.lstSection.Count() > 0 ? m_handOff.lstSection.items.front().data : -1);
    ShowWorkGrid();
    fields.lblGenerated = QStringLiteral("Original");
}

// Replaces the working entries, so any arrangement in them is lost. Negative data loads the whole
// event, anything else is the index of a section. The flags for generated and pending are left to
// the caller.
void frmReviewLogic::LoadGroup(qint64 data)
{
    m_WorkEntries.clear();
    clsEvent& ev = *m_handOff.m_oEv;
    m_bAllLoaded = data < 0;
    if (m_bAllLoaded) {
        fields.lblSectionName = QStringLiteral("All");
        for (int i = 0; i <= ev.EntryCnt; ++i) m_WorkEntries.push_back(FromEntry(*ev.Entry(i)));
    } else {
        const auto section = ev.Section(static_cast<int>(data));
        fields.lblSectionName = section->SectionName;
        for (int i = 0; i <= section->EntryCnt; ++i) m_WorkEntries.push_back(FromEntry(*section->Entry(i)));
    }
    // The grid draws only entries whose Filled is above 0, so the slots are counted after every
    // load.
    CountFilledSlots(m_WorkEntries, ev.EventNoOfContestants);
}

void frmReviewLogic::cmdLoad_Click()
{
    const int i = fields.lstSection;
    if (i < 0 || i >= m_handOff.lstSection.Count()) return;
    LoadGroup(m_handOff.lstSection.items[static_cast<size_t>(i)].data);
    // A reload is an arrangement of its own: Accept writes nothing until the next Calculate.
    m_bGenerated = false;
    // The reload has just discarded the filled-in singles, so Calculate has nothing left to warn
    // about.
    m_bFillInPending = false;
    m_mode = Arrangement::Original;
    ShowWorkGrid();
    fields.lblGenerated = QStringLiteral("Original");
}

// Gives each entry with a filled slot one row per contestant of a team. The number is the entry's
// place among all working entries, so skipped ones leave gaps: with teams of 2 and the second of
// three entries empty, four rows are drawn, numbered 1 on row 1 and 3 on row 3.
void frmReviewLogic::ShowWorkGrid()
{
    const int n = m_handOff.m_oEv->EventNoOfContestants;
    int rows = 0;
    for (const WorkEntry& w : m_WorkEntries)
        if (w.Filled > 0) rows += std::max(n, 1);
    // Going through zero rows drops the texts and shading of the previous arrangement.
    m_grid.SetMaxRows(0);
    m_grid.SetMaxRows(rows);
    int row = 0;
    for (size_t i = 0; i < m_WorkEntries.size(); ++i) {
        const WorkEntry& w = m_WorkEntries[i];
        if (w.Filled <= 0 || n < 1) continue;
        const int first = row + 1;
        for (int k = 0; k < n && k < static_cast<int>(w.Slots.size()); ++k) {
            ++row;
            const WorkSlot& s = w.Slots[static_cast<size_t>(k)];
            if (k == 0) m_grid.SetNumber(ColNo, row, static_cast<double>(i + 1));
            // Only later slots get dashes; the first slot is written out even when its member id
            // is 0.
            if (k > 0 && s.MemberId == 0) {
                m_grid.SetText(ColName, row, QStringLiteral("-----"));
                m_grid.SetText(ColStock, row, QStringLiteral("-----"));
                continue;
            }
            m_grid.SetText(ColName, row, s.Name);
            m_grid.SetText(ColStock, row, s.StockName);
            m_grid.SetNumber(ColRating, row, s.MemberRating);
            m_grid.SetText(ColPosition, row, s.Description);
            m_grid.SetNumber(ColFee, row, s.EventFee);
        }
        // Shading goes by the entry's index, not by the rows drawn, so two neighbours can share a
        // shade when an entry between them is skipped.
        if (i % 2 == 0) m_grid.SetBackColor({ColNo, first, ColFee, row}, kShaded);
    }
}

// Reads the option as it is chosen now, not m_mode, so a fill-in follows the button set at that
// moment.
Pairing frmReviewLogic::Pairing() const
{
    const clsEvent& ev = *m_handOff.m_oEv;
    return {ev.EventNoOfContestants, ev.EventCap, fields.option == Arrangement::ByPosition};
}

// Keeps the hand-off's order, since KeepTaken writes the flags back by index. Only the text "1"
// counts as taken.
PotPositions frmReviewLogic::Positions() const
{
    PotPositions positions;
    for (const auto& p : m_handOff.DrawPotPositions) positions.push_back({p.position, p.taken == QLatin1String("1")});
    return positions;
}

void frmReviewLogic::KeepTaken(const PotPositions& positions)
{
    for (size_t k = 0; k < positions.size() && k < m_handOff.DrawPotPositions.size(); ++k)
        m_handOff.DrawPotPositions[k].taken = positions[k].taken ? QStringLiteral("1") : QStringLiteral("0");
}

// The caption is set on every call but painted at most once in 50 ms: after a paint at 1000, calls
// at 1020 and 1049 only change the text, and one at 1050 paints again.
void frmReviewLogic::Working(const QString& caption)
{
    fields.lblWorking = caption;
    fields.lblWorkingVisible = true;
    // Painting every caption of a large pot would cost more than the pairing itself.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastPaint < 50) return;
    m_lastPaint = now;
    if (m_host.PaintWorking) m_host.PaintWorking();
}

// Arranges afresh from the event's entries each time, so a second Calculate does not build on the
// result of the first.
void frmReviewLogic::cmdGenerate_Click()
{
    // Any answer but Yes returns before something is changed, which keeps the fill-in.
    if (m_bFillInPending
        && Ask::MsgBox(QStringLiteral("Your Fill In has not been saved.  This will reset any 'Fill in' of singles.  Are your sure?"),
                       Ask::Buttons::YesNo, QStringLiteral("Info"))
               != Ask::Answer::Yes)
        return;
    m_bFillInPending = false;
    const int i = fields.lstSection;
    // Takes the group selected in the list now, which may differ from the one loaded last; without
    // a valid selection the whole event is loaded.
    LoadGroup(i >= 0 && i < m_handOff.lstSection.Count() ? m_handOff.lstSection.items[static_cast<size_t>(i)].data : -1);
    PotPositions positions = Positions();
    auto progress = [this](const QString& caption) { Working(caption); };
    switch (fields.option) {
    case Arrangement::ByPosition:
    case Arrangement::ByEntry:
        fields.lblGenerated = fields.option == Arrangement::ByPosition ? QStringLiteral("By Position") : QStringLiteral("By Entry");
        m_bGenerated = true;
        m_mode = fields.option;
        GenerateDrawPot(m_WorkEntries, positions, Pairing(), RandomOrder(static_cast<int>(m_WorkEntries.size())), progress);
        // Stores the flags in the hand-off, where the next draw or fill-in picks them up. The
        // round robin below does not store its own.
        KeepTaken(positions);
        break;
    case Arrangement::RoundRobin:
        if (!GenerateRoundRobin(m_WorkEntries, positions, m_handOff.m_oEv->EventNoOfContestants)) {
            // Nothing to accept: the entries stay as loaded.
            m_bGenerated = false;
            m_mode = Arrangement::Original;
            fields.lblGenerated = QStringLiteral("Original");
            Ask::MsgBox(positions.size() < 2 ? QStringLiteral("A round robin needs two positions: the event has fewer.")
                                             : QStringLiteral("No round-robin team can be made: a position has no contestant."),
                        Ask::Buttons::OK, QStringLiteral("Round Robin"));
            break;
        }
        fields.lblGenerated = QStringLiteral("Round Robin");
        m_bGenerated = true;
        m_mode = Arrangement::RoundRobin;
        break;
    // The reload above has already restored the entries, so only the state is reset and Accept has
    // nothing to write.
    case Arrangement::Original:
        fields.lblGenerated = QStringLiteral("Original");
        m_bGenerated = false;
        m_mode = Arrangement::Original;
        break;
    }
    fields.lblWorkingVisible = false;
    ShowWorkGrid();
}

// Works on the entries as they stand, without a reload, so it can complete a calculated pairing.
// It leaves m_bGenerated alone: after a Calculate the singles are accepted with the pairing, on
// their own they are refused.
void frmReviewLogic::cmdFillSingles_Click()
{
    m_bFillInPending = true;
    PotPositions positions = Positions();
    FillInSingles(m_WorkEntries, positions, Pairing(), fields.chkWaiveFee, RandomOrder(static_cast<int>(m_WorkEntries.size())),
                  [this](const QString& caption) { Working(caption); });
    KeepTaken(positions);
    fields.lblWorkingVisible = false;
    ShowWorkGrid();
}

// With nothing calculated the dialog closes with status 0, unless a fill-in is pending, which
// keeps it open. A calculated arrangement is written, and the dialog closes only if that succeeds.
bool frmReviewLogic::cmdAccept_Click()
{
    if (!m_bGenerated) {
        if (m_bFillInPending) {
            Ask::MsgBox(QStringLiteral("Calculate a pairing before you accept: a fill-in of singles alone is not saved."), Ask::Buttons::OK,
                        QStringLiteral("Draw Pot"));
            return false;
        }
        m_iStatus = 0;
        return true;
    }
    // Passes m_mode rather than the option button, which may have been changed since the last
    // Calculate.
    const AcceptOutcome outcome = Accept(*m_handOff.m_oEv, m_WorkEntries, {m_mode, fields.chkNewEvent, fields.txtEventName, m_bAllLoaded},
                                         [this](const QString& caption) { Working(caption); });
    // The working entries are kept on failure, so the user can correct the boxes and accept again.
    if (!outcome.result) {
        m_iStatus = 0;
        if (!outcome.result.Message.isEmpty()) Ask::MsgBox(outcome.result.Message, Ask::Buttons::OK, QStringLiteral("Draw Pot"));
        return false;
    }
    m_iStatus = outcome.status;
    m_WorkEntries.clear();
    return true;
}
