// The contestant balance page: the one contestant, loading the account into the grids, the totals.
#include "accounts/frmShowEntryAccountsLogic.h"

#include "model/EventFormat.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/grid/SpreadHeadings.h"

using ContestantAccount::EntryLine;
using Grid::Block;

namespace {

// Background that marks the cells a user may edit: quantities, entry amounts and paid marks.
constexpr Grid::Bgr kEdited = Grid::RGB(153, 204, 238);

const QString kTitle = QStringLiteral("Contestant Balance");

// A grid the user reads: its captions, no rows yet, every cell locked.
void Headers(Grid::SpreadSheet& sheet, const QStringList& headers)
{
    Grid::SetCaptions(sheet, headers);
    sheet.SetMaxRows(0);
    // Locking everything comes first, so callers must unlock their editable columns or cells after
    // this call.
    sheet.SetLock(Block::All(), true);
}

} // namespace

// The sheets and the show picker are held by reference, so they must outlive this object. The
// grids get their captions and cell types here, before an account is loaded.
frmShowEntryAccountsLogic::frmShowEntryAccountsLogic(Sheets sheets, const Choice& cbxRace, Host host)
    : m_sheets(sheets), m_cbxRace(cbxRace), m_host(std::move(host))
{
    SetupGrids();
}

// Reads the picker at each call, so the answer changes as soon as another show is picked, even
// while the page still holds the account of the previous one.
qint64 frmShowEntryAccountsLogic::RaceId() const { return m_cbxRace.index < 0 ? 0 : m_cbxRace.Data(); }

// Compares the show the page was read for with the one picked now. If the page was read for show
// 12 and the picker moves to 15, this is false until the account is loaded for 15.
bool frmShowEntryAccountsLogic::OnContestant() const { return m_memberId > 0 && m_showId > 0 && m_showId == RaceId(); }

void frmShowEntryAccountsLogic::SetupGrids()
{
    Grid::SpreadSheet& entries = m_sheets.fpSpread2;
    Headers(entries, {QStringLiteral("Entry #"), QStringLiteral("Event"), QStringLiteral("Perf"), QStringLiteral("Draw #"),
                      QStringLiteral("Stock/Name"), QStringLiteral("Amount"), QStringLiteral("Rating"), QStringLiteral("Paid")});
    entries.SetCellType(Block::Col(ColAmount), Grid::CellType::Currency());
    entries.SetCellType(Block::Col(ColPaid), Grid::CellType::CheckBox());
    // The two rotation columns start hidden; LoadContestantBalance reveals them once an account
    // has a rotation entry.
    entries.SetColHidden(ColPerf, true);
    entries.SetColHidden(ColDraw, true);

    Grid::SpreadSheet& other = m_sheets.fpOther;
    Headers(other, {QStringLiteral("Desc"), QStringLiteral("Amount"), QStringLiteral("Qty"), QStringLiteral("Total")});
    other.SetCellType(Block::Col(ColUnit), Grid::CellType::Currency());
    other.SetCellType(Block::Col(ColTotal), Grid::CellType::Currency());
    other.SetCellType(Block::Col(ColQty), Grid::CellType::Edit(9));
    // The quantity is editable in every fee row, so the whole column is unlocked once here. Amount
    // and paid cells of the entries grid are unlocked row by row in ShowEntries, because partner
    // rows differ.
    other.SetLock(Block::Col(ColQty), false);
    other.SetBackColor(Block::Col(ColQty), kEdited);

    Grid::SpreadSheet& payments = m_sheets.fpSpread4;
    Headers(payments, {QStringLiteral("Amount"), QStringLiteral("Date"), QStringLiteral("Type"), QStringLiteral("Note")});
    payments.SetCellType(Block::Col(ColPayAmount), Grid::CellType::Currency(2, -9e9, 9e9));
    payments.SetColWidth(ColPayNote, 30);
}

void frmShowEntryAccountsLogic::LoadMembers(const Choice& memberPicker)
{
    // The id is saved before the list is emptied and looked up again afterwards, since a member's
    // position can shift between two lists.
    const qint64 picked = fields.cbxName1.Data();
    fields.cbxName1.Clear();
    fields.cbxName1.items.reserve(memberPicker.items.size());
    for (const ListItem& item : memberPicker.items)
        if (item.data != 0) fields.cbxName1.items.push_back(item);
    // The page keeps its contestant; a member no longer listed stays on the page by id.
    if (picked != 0) fields.cbxName1.index = fields.cbxName1.FindData(picked);
    // A contestant renamed on another workstation shows, and prints, under the new name.
    if (fields.cbxName1.index >= 0 && !fields.cbxName1Text.isEmpty()) fields.cbxName1Text = fields.cbxName1.Name();
}

void frmShowEntryAccountsLogic::cbxName1_Click()
{
    if (RaceId() <= 0 || fields.cbxName1.index < 0) return;
    // The text must be set before the call below, which refuses to load while it is empty.
    fields.cbxName1Text = fields.cbxName1.Name();
    SelectBalanceContestant(fields.cbxName1.Data());
}

// Expects the caller to have set cbxName1Text already. A missing show, member or name leaves the
// page as it was.
void frmShowEntryAccountsLogic::SelectBalanceContestant(qint64 memberId)
{
    if (RaceId() <= 0 || memberId <= 0 || fields.cbxName1Text.isEmpty()) return;
    // The load fills the whole page, or empties it when it fails.
    LoadContestantBalance(RaceId(), memberId);
}

void frmShowEntryAccountsLogic::SyncBalanceContestant(const QString& name, qint64 memberId)
{
    if (RaceId() <= 0 || name.isEmpty()) return;
    // Clearing comes before the member check, so a name without a chosen member empties the page
    // instead of leaving the previous contestant's figures under it. Without a show or a name the
    // page stays untouched.
    ClearPage();
    if (memberId <= 0) return;
    fields.cbxName1Text = name;
    fields.cbxName1.index = fields.cbxName1.FindData(memberId);
    LoadContestantBalance(RaceId(), memberId);
}

void frmShowEntryAccountsLogic::SetBalanceContestant(const QString& name, qint64 memberId)
{
    if (RaceId() <= 0 || memberId <= 0) return;
    fields.cbxName1Text = name;
    // The index stays -1 when the member is not in the picker; the load below goes by id and does
    // not need it.
    fields.cbxName1.index = -1;
    for (int i = 0; i < fields.cbxName1.Count(); ++i)
        if (fields.cbxName1.items[static_cast<size_t>(i)].data == memberId) fields.cbxName1.index = i;
    SelectBalanceContestant(memberId);
}

// Uses the page's own member id, not the picker's selection, so a contestant missing from the list
// can be read again too. It loads for the show picked now, which may differ from m_showId.
void frmShowEntryAccountsLogic::Reload()
{
    if (m_memberId <= 0 || RaceId() <= 0) return;
    LoadContestantBalance(RaceId(), m_memberId);
}

void frmShowEntryAccountsLogic::ClearPage()
{
    // With both ids at zero OnContestant is false.
    m_memberId = 0;
    m_showId = 0;
    m_account = {};
    // The show's fees stay in the empty account, so the fee grid still lists them when no
    // contestant is loaded.
    m_account.fees = m_showFees;
    m_eventFeeCents = 0;
    fields.lblContestantId.clear();
    ShowAccount();
}

void frmShowEntryAccountsLogic::ShowUnread(const QString& why)
{
    // ClearPage has to run first, because it fills the fee grid and writes computed totals that
    // the next lines then blank out.
    ClearPage();
    for (Grid::SpreadSheet* sheet : {&m_sheets.fpSpread2, &m_sheets.fpOther, &m_sheets.fpSpread4}) sheet->SetMaxRows(0);
    for (QString* label : {&fields.lblEventFees, &fields.lblOtherFees, &fields.lblFee, &fields.lblPayment, &fields.lblBalance,
                           &fields.lblTotalDue, &fields.lblTotalPayments})
        label->clear();
    fields.lblBalanceRed = false;
    // The message comes last, so the page is already empty while the user reads it.
    Ask::MsgBox(why, Ask::Buttons::OK, kTitle, Ask::Icon::Warning);
}

// Reads the account and makes it the page's contestant. The cached fees carry no show id and are
// used for whatever showId is passed, so after a change of show LoadShowFees must run first to
// replace them. A failed read empties the page and returns false.
bool frmShowEntryAccountsLogic::LoadContestantBalance(qint64 showId, qint64 memberId)
{
    const QString unread = QStringLiteral("The contestant's fees and payments could not be read from the show database.");
    // Without the show's fees a balance would leave them out.
    if (!m_feesRead) {
        std::optional<std::vector<ContestantAccount::FeeLine>> fees = ContestantAccount::ReadShowFees(showId);
        if (!fees) {
            ShowUnread(unread);
            return false;
        }
        m_showFees = std::move(*fees);
        m_feesRead = true;
    }
    std::optional<ContestantAccount::Account> account = ContestantAccount::Read(showId, memberId, m_showFees);
    if (!account) {
        ShowUnread(unread);
        return false;
    }
    // The account and both ids are set only after every read has succeeded, so they belong
    // together.
    m_account = std::move(*account);
    m_showId = showId;
    m_memberId = memberId;
    fields.lblContestantId = QString::number(memberId);
    // The load only ever shows the rotation columns.
    if (m_account.anyRotation) {
        m_sheets.fpSpread2.SetColHidden(ColPerf, false);
        m_sheets.fpSpread2.SetColHidden(ColDraw, false);
    }
    ShowAccount();
    return true;
}

// SumEventFees must run before CalcContestantBalance, which takes the event total from
// m_eventFeeCents instead of adding up the entries itself.
void frmShowEntryAccountsLogic::ShowAccount()
{
    ShowEntries();
    SumEventFees();
    ShowFees();
    ShowPayments();
    CalcContestantBalance();
}

void frmShowEntryAccountsLogic::ShowEntries()
{
    Grid::SpreadSheet& sheet = m_sheets.fpSpread2;
    // Going through zero rows drops the previous account's cells. Partner rows leave most of their
    // cells unwritten and would otherwise keep old text.
    sheet.SetMaxRows(0);
    sheet.SetMaxRows(static_cast<int>(m_account.entries.size()));
    int row = 0;
    for (const EntryLine& l : m_account.entries) {
        ++row;
        // The tags hold the keys of the slot behind the row. The entry column shows displayOrder
        // but its tag holds entryOrder, so the visible number must not be used as a key.
        sheet.SetTag(ColEntry, row, qint64(l.entryOrder));
        sheet.SetTag(ColEvent, row, qint64(l.eventId));
        sheet.SetTag(ColPerf, row, qint64(l.eventDrawId));
        sheet.SetTag(ColDraw, row, l.memberId);
        sheet.SetText(ColPerf, row, l.perf);
        sheet.SetText(ColRating, row, Values::NumberText(l.rating));
        sheet.SetValue(ColPaid, row, l.paid);
        sheet.SetLock(Block::Cell(ColPaid, row), false);
        sheet.SetBackColor(Block::Cell(ColPaid, row), kEdited);
        // A partner's row ends here: it has its own perf, rating and paid mark, but shows no
        // amount and keeps that cell locked. SumEventFees leaves its fee out in the same way.
        if (l.partner) continue;
        sheet.SetText(ColEntry, row, QString::number(l.displayOrder));
        sheet.SetText(ColEvent, row, l.eventName);
        sheet.SetText(ColDraw, row, QString::number(l.draw));
        sheet.SetText(ColStock, row, l.stock);
        sheet.SetNumber(ColAmount, row, l.fee);
        sheet.SetLock(Block::Cell(ColAmount, row), false);
        sheet.SetBackColor(Block::Cell(ColAmount, row), kEdited);
    }
}

void frmShowEntryAccountsLogic::ShowFees()
{
    Grid::SpreadSheet& sheet = m_sheets.fpOther;
    sheet.SetMaxRows(0);
    sheet.SetMaxRows(static_cast<int>(m_account.fees.size()));
    int row = 0;
    for (const ContestantAccount::FeeLine& f : m_account.fees) {
        ++row;
        sheet.SetText(ColDesc, row, f.desc);
        sheet.SetTag(ColDesc, row, qint64(f.feeId));
        sheet.SetNumber(ColUnit, row, f.unit);
        sheet.SetText(ColQty, row, QString::number(f.qty));
        // A fee that is not charged shows a total of zero whatever its unit price and quantity,
        // which agrees with CalcContestantBalance skipping it.
        sheet.SetNumber(ColTotal, row, f.charged ? f.Charge() : 0.0);
    }
}

void frmShowEntryAccountsLogic::ShowPayments()
{
    Grid::SpreadSheet& sheet = m_sheets.fpSpread4;
    sheet.SetMaxRows(0);
    sheet.SetMaxRows(static_cast<int>(m_account.payments.size()));
    int row = 0;
    for (const ContestantAccount::Payment& p : m_account.payments) {
        ++row;
        sheet.SetNumber(ColPayAmount, row, p.amount);
        sheet.SetText(ColPayDate, row, p.date);
        sheet.SetText(ColPayType, row, p.type);
        sheet.SetText(ColPayNote, row, p.note);
        // The tags tie the row to its stored payment and to the event, draw and entry it belongs
        // to; none of these is visible in the grid.
        sheet.SetTag(ColPayAmount, row, p.paymentId);
        sheet.SetTag(ColPayDate, row, qint64(p.eventId));
        sheet.SetTag(ColPayType, row, qint64(p.eventDrawId));
        sheet.SetTag(ColPayNote, row, qint64(p.entryOrder));
    }
}

// Totals the fees of non-partner entries and keeps the sum in cents for CalcContestantBalance.
// After an entry fee changes, call this first and the balance second.
void frmShowEntryAccountsLogic::SumEventFees()
{
    double sum = 0;
    for (const EntryLine& l : m_account.entries)
        if (!l.partner) sum += l.fee;
    m_eventFeeCents = Values::Cents(sum);
    fields.lblEventFees = Values::MoneyOfCents(m_eventFeeCents);
}

// Adds up charged fees and payments, converts each sum to whole cents once and does the rest in
// integers, so fractions of a cent cannot build up. With 150.00 in event fees, 25.00 in other fees
// and 200.00 paid, the balance is 20000 - 17500 = 2500 cents, shown in red. With 100.00 paid it is
// -7500 and not red.
void frmShowEntryAccountsLogic::CalcContestantBalance()
{
    double other = 0;
    for (const ContestantAccount::FeeLine& f : m_account.fees)
        if (f.charged) other += f.Charge();
    double paid = 0;
    for (const ContestantAccount::Payment& p : m_account.payments) paid += p.amount;
    const qint64 otherCents = Values::Cents(other);
    const qint64 feeCents = m_eventFeeCents + otherCents;
    const qint64 paidCents = Values::Cents(paid);
    const qint64 balance = paidCents - feeCents;
    fields.lblOtherFees = Values::MoneyOfCents(otherCents);
    fields.lblFee = fields.lblTotalDue = Values::MoneyOfCents(feeCents);
    fields.lblPayment = fields.lblTotalPayments = Values::MoneyOfCents(paidCents);
    fields.lblBalance = Values::MoneyOfCents(balance);
    // Positive means more was paid than is due; an exactly settled account is not red.
    fields.lblBalanceRed = balance > 0;
}

void frmShowEntryAccountsLogic::SetStockColumn(const QString& eventStockReq, const QString& eventFormat)
{
    Grid::SpreadSheet& sheet = m_sheets.fpSpread2;
    sheet.SetColHidden(ColPerf, eventStockReq.toUpper() == QLatin1String("NONE"));
    // This test comes second so that it wins: a roping or pen event shows the column even when its
    // stock requirement is NONE. Row 0 is the caption row.
    if (EventFormat::IsRoping(eventFormat) || EventFormat::IsPen(eventFormat)) {
        sheet.SetText(ColPerf, 0, QStringLiteral("Riding with"));
        sheet.SetColHidden(ColPerf, false);
    }
}

void frmShowEntryAccountsLogic::LoadShowFees()
{
    // The old fees are dropped before anything is read, so a failed read cannot leave another
    // show's fees in use. With no show picked the list stays empty and the page is cleared.
    m_showFees.clear();
    m_feesRead = false;
    if (RaceId() > 0) {
        std::optional<std::vector<ContestantAccount::FeeLine>> fees = ContestantAccount::ReadShowFees(RaceId());
        if (!fees) {
            ShowUnread(QStringLiteral("The show's other fees could not be read from the show database."));
            return;
        }
        m_showFees = std::move(*fees);
        m_feesRead = true;
    }
    // The page never shows one show's account while its writes go to another's.
    const qint64 member = m_memberId;
    // The fees were read just above, so this load uses them without reading them again.
    if (member > 0 && RaceId() > 0 && LoadContestantBalance(RaceId(), member)) return;
    ClearPage();
}
