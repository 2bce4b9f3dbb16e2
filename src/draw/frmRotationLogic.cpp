/*
 * Keeps the dialog's state and turns its buttons into changes of two draws. Loading a group fills
 * m_original, and showing it copies it to m_new; Set Rotations rebuilds m_new from the original,
 * Separate rearranges m_new in place, and Accept writes it. Each change ends in ShowNewDraw, which
 * reads the rotation size from the fields, so that box must be set before painting. m_loadedGroup
 * records which group both draws belong to and decides whether Accept is allowed.
 */
#include "draw/frmRotationLogic.h"

#include "model/clsEvent.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

#include <limits>
#include <optional>

namespace {

const QString kAll = QStringLiteral("All");
const QString kWorking = QStringLiteral("Working. Pls Wait... ");

// A box's number by its leading numeric part; none when it is past a whole number's range, which
// ends the press without a message.
std::optional<int> BoxNumber(const QString& text)
{
    const double v = Values::Val(text);
    // The limits lie half a unit outside the int range to leave room for rounding: 2147483647.4
    // passes and rounds down to the largest int, while 2147483647.5 is refused.
    if (v < std::numeric_limits<int>::min() - 0.5 || v >= std::numeric_limits<int>::max() + 0.5) return std::nullopt;
    return Values::CInt(v);
}

// A row is needed for each contestant, not each entry: three entries of two names take 6 rows. The
// range must lie inside the draw.
int RowsOf(const RotRecords& draw, int first, int count)
{
    int rows = 0;
    for (int i = first; i < first + count; ++i) rows += static_cast<int>(draw[size_t(i)].Contestants.size());
    return rows;
}

void SetUp(Grid::SpreadSheet& sheet, double drawWidth, double nameWidth)
{
    Grid::SetHeadings(sheet, {QStringLiteral("Draw #"), QStringLiteral("Name")});
    sheet.SetMaxCols(2);
    sheet.SetMaxRows(0);
    sheet.SetColWidth(frmRotationLogic::ColDraw, drawWidth);
    sheet.SetColWidth(frmRotationLogic::ColName, nameWidth);
    sheet.SetColHidden(0, true);
    sheet.SetProtect(true);
    sheet.SetLock(Grid::Block::All(), true);
}

// One entry's rows from row first: its number over them all, one name a row, the block's colour.
void PaintBlock(Grid::SpreadSheet& sheet, int first, int rows, const QString& number, Grid::Bgr back, bool centreNames)
{
    // Needs at least one row, which callers check; with none, last would fall before first. For
    // first 5 and rows 2 the block is rows 5 to 6, with the number in row 5 spanning both.
    const int last = first + rows - 1;
    sheet.SetText(frmRotationLogic::ColDraw, first, number);
    if (rows > 1) sheet.AddCellSpan(frmRotationLogic::ColDraw, first, 1, rows);
    // The alignment reaches the name column only when centreNames is set, as for the new draw; the
    // colour below covers both columns either way.
    const Grid::Block cells{frmRotationLogic::ColDraw, first, centreNames ? frmRotationLogic::ColName : frmRotationLogic::ColDraw, last};
    sheet.SetHAlign(cells, Grid::HAlign::Center);
    sheet.SetVAlign(cells, Grid::VAlign::Center);
    sheet.SetBackColor({frmRotationLogic::ColDraw, first, frmRotationLogic::ColName, last}, back);
}

void PutNames(Grid::SpreadSheet& sheet, int first, const RotEntry& record)
{
    // Doesn't add rows, so the caller must have sized the sheet already.
    int row = first;
    for (const RotContestant& c : record.Contestants) sheet.SetText(frmRotationLogic::ColName, row++, c.Name);
}

} // namespace

// The event and both sheets are held by reference and must outlive this object.
frmRotationLogic::frmRotationLogic(clsEvent& event, Choice groups, Grid::SpreadSheet& fpSpread1, Grid::SpreadSheet& fpSpread2,
                                   Host host)
    : m_oSEvent(event), m_fpSpread1(fpSpread1), m_fpSpread2(fpSpread2), m_host(std::move(host))
{
    fields.lstSection = std::move(groups);
}

void frmRotationLogic::Form_Load()
{
    fields.cbxPosition.Clear();
    for (const char* item : {"None", "Header", "Heeler"}) fields.cbxPosition.Add(QString::fromLatin1(item));
    fields.cbxPosition.index = 0;
    fields.optAssignTeamSelect = true;
    fields.optAssignTeamAll = fields.optAssignTeamNone = false;
    SetUp(m_fpSpread1, 4.75, 22.75);
    SetUp(m_fpSpread2, 4.62, 21);
}

void frmRotationLogic::Form_Activate()
{
    // With an empty list the index is -1: LoadGroupDraw then returns early and both grids are
    // painted empty with a draw size of 0.
    fields.lstSection.index = fields.lstSection.Count() > 0 ? 0 : -1;
    LoadGroupDraw();
    ShowOriginalDraw();
}

void frmRotationLogic::lstSection_Click()
{
    const bool chosen = fields.lstSection.index >= 0 && fields.lstSection.index < fields.lstSection.Count();
    // Going back to the loaded group enables Accept again without another load. Before the first
    // load m_loadedGroup is -2, which matches neither "All" nor a rotation index.
    fields.cmdOKEnabled = chosen && fields.lstSection.Data() == m_loadedGroup;
}

void frmRotationLogic::cmdLoad_Click()
{
    LoadGroupDraw();
    ShowOriginalDraw();
}

void frmRotationLogic::LoadGroupDraw()
{
    if (fields.lstSection.index < 0 || fields.lstSection.index >= fields.lstSection.Count()) return;
    const qint64 group = fields.lstSection.Data();
    if (group == -1) {
        fields.lblSectionName = kAll;
        m_original = RotationDraw::LoadAllDraw(m_oSEvent);
    } else {
        const int index = static_cast<int>(group);
        // An index outside the event's sections gives an empty name instead of reaching into the
        // list.
        fields.lblSectionName = index >= 0 && index <= m_oSEvent.SectionCount ? m_oSEvent.Section(index)->SectionName : QString();
        m_original = RotationDraw::LoadSectionDraw(m_oSEvent, index);
    }
    m_new.clear();
    // Set after the load has returned, so a load that throws leaves the old draw and its group
    // still paired.
    m_loadedGroup = group;
    fields.cmdOKEnabled = true;
}

void frmRotationLogic::ShowOriginalDraw()
{
    Working(kWorking);
    Grid::SpreadSheet& sheet = m_fpSpread1;
    sheet.SetMaxRows(0);
    sheet.SetMaxRows(RowsOf(m_original, 0, static_cast<int>(m_original.size())));
    int row = 1;
    for (const RotationDraw::OriginalBlock& b : RotationDraw::OriginalBlocks(m_original)) {
        // One number can cover several entries: a numbered block of two entries with two names
        // each spans 4 rows. A block without a number still gets its names, but no number or
        // colour.
        const int rows = RowsOf(m_original, b.FirstRecord, b.Records);
        if (rows > 0 && b.Numbered) PaintBlock(sheet, row, rows, QString::number(b.Number), b.Shaded ? kLightYellow : kWhite, false);
        for (int i = b.FirstRecord; i < b.FirstRecord + b.Records; ++i) {
            PutNames(sheet, row, m_original[size_t(i)]);
            row += static_cast<int>(m_original[size_t(i)].Contestants.size());
            // A progress notice after every tenth entry, first at i = 9, which shows 10.
            if ((i + 1) % 10 == 0) Working(kWorking + QString::number(i + 1));
        }
    }
    // Counts entries, not names. It has to be in txtSetSize before ShowNewDraw below, which reads
    // the rotation size from there.
    const QString n = QString::number(m_original.size());
    fields.lblDrawSize = n;
    fields.txtSetSize = n;
    fields.txtSepSize = QStringLiteral("1");
    m_new = m_original;
    ShowNewDraw();
    Working(QStringLiteral("Complete."), false);
}

void frmRotationLogic::ShowNewDraw()
{
    Grid::SpreadSheet& sheet = m_fpSpread2;
    sheet.SetMaxRows(0);
    Working(kWorking);
    // A size that is no number shows no line.
    const std::optional<int> S = BoxNumber(fields.txtSetSize);
    const std::vector<RotationDraw::NewDrawLine> lines = RotationDraw::NewDrawLines(m_new, S.value_or(0));
    int rows = 0;
    // A set's end line takes one row and an entry one per contestant, so two entries of two names
    // and one end line need 5. This count must match how far row advances in the loop below.
    for (const auto& line : lines) rows += line.SetEnd ? 1 : static_cast<int>(m_new[size_t(line.Record)].Contestants.size());
    sheet.SetMaxRows(rows);
    int row = 1;
    for (const auto& line : lines) {
        if (line.SetEnd) {
            sheet.SetText(ColDraw, row, line.Number);
            sheet.SetBackColor(Grid::Block::Cell(ColDraw, row), kSetEnd);
            ++row;
            continue;
        }
        const RotEntry& record = m_new[size_t(line.Record)];
        const int count = static_cast<int>(record.Contestants.size());
        // An entry without contestants takes no row, and PaintBlock can't handle an empty block.
        if (count > 0) {
            PaintBlock(sheet, row, count, line.Number, line.Shaded ? kLightYellow : kWhite, true);
            PutNames(sheet, row, record);
        }
        row += count;
        if (line.Record % 10 == 0) Working(kWorking + QString::number(line.Record));
    }
    Working(QStringLiteral("Complete."), false);
}

void frmRotationLogic::fpSpread1_DblClick(int, int row)
{
    const QString name = m_fpSpread1.Text(ColName, row);
    // Repainting first wipes the marks of an earlier double-click. The names are then compared as
    // text, so a contestant who is in several entries is marked in each.
    ShowNewDraw();
    // An empty name would mark the set rows.
    if (name.isEmpty()) return;
    for (int r = 1; r <= m_fpSpread2.MaxRows(); ++r)
        if (m_fpSpread2.Text(ColName, r) == name) m_fpSpread2.SetBackColor(Grid::Block::Cell(ColName, r), kMarked);
}

void frmRotationLogic::cmdSetRotations_Click()
{
    const std::optional<int> S = BoxNumber(fields.txtSetSize);
    if (!S) return;
    const int n = static_cast<int>(m_original.size());
    if (!RotationDraw::RotationSizeValid(*S, n)) {
        Ask::MsgBox(RotationDraw::BadRotationSize, Ask::Buttons::OK, RotationDraw::InfoTitle);
        fields.txtSetSize = QString::number(n);
        return;
    }
    // Starts again from the original draw, so the effect of earlier Separate presses is lost. The
    // size isn't passed on; it decides where ShowNewDraw puts the set ends.
    m_new = RotationDraw::SetRotations(m_original);
    ShowNewDraw();
}

void frmRotationLogic::cmdSeparate_Click()
{
    const std::optional<int> S = BoxNumber(fields.txtSetSize);
    const std::optional<int> m = BoxNumber(fields.txtSepSize);
    if (!S || !m) return;
    if (!RotationDraw::SeparationValid(*m, *S)) {
        Ask::MsgBox(RotationDraw::BadSeparation, Ask::Buttons::OK, RotationDraw::InfoTitle);
        fields.txtSepSize = QStringLiteral("1");
        return;
    }
    // Changes m_new in place, so pressing Separate again works on the previous result, not on the
    // original draw.
    RotationDraw::Separate(m_new, *S, *m, RotationDraw::PositionOf(fields.cbxPosition.Text()));
    ShowNewDraw();
}

RotationDraw::TeamNumbers frmRotationLogic::TeamOption() const
{
    if (fields.optAssignTeamAll) return RotationDraw::TeamNumbers::All;
    if (fields.optAssignTeamNone) return RotationDraw::TeamNumbers::None;
    // Also the answer when no option is set.
    return RotationDraw::TeamNumbers::IfUnassigned;
}

ActionResult frmRotationLogic::cmdOK_Click()
{
    // The new draw belongs to the group last loaded; another group chosen since waits for Load.
    lstSection_Click();
    if (!fields.cmdOKEnabled) return ActionResult::Declined();
    const bool wholeEvent = m_loadedGroup == -1;
    const Ask::Answer answer = Ask::MsgBox(wholeEvent ? RotationDraw::ConfirmAll : RotationDraw::ConfirmGroup, Ask::Buttons::YesNo,
                                           RotationDraw::InfoTitle);
    // Set before the answer is looked at, so No closes the dialog too; a failed write below takes
    // it back.
    m_bClosing = true;
    if (answer != Ask::Answer::Yes) return ActionResult::Declined();
    // The last index, not the count: ten entries show "0 of 9", and an empty draw gives -1 and no
    // notice.
    const int u = static_cast<int>(m_new.size()) - 1;
    // The entries are written in one transaction: the notice shows where it starts.
    if (u >= 0) Working(QStringLiteral("Updating entries...0 of ") + QString::number(u));
    const ActionResult result = RotationDraw::Accept(m_oSEvent.ShowId, m_oSEvent.EventId, wholeEvent, m_new, TeamOption());
    Working(fields.lblWorking, false);
    // Nothing was written: the dialog stays with its new draw.
    if (!result) m_bClosing = false;
    return result;
}

void frmRotationLogic::Working(const QString& text, bool visible)
{
    // Kept in the fields as well as sent to the host, so the ShowFields that follows the action
    // shows the same notice. The host callback may be empty, and the logic then runs without a
    // screen.
    fields.lblWorking = text;
    fields.lblWorkingVisible = visible;
    if (m_host.ShowWorking) m_host.ShowWorking(text, visible);
}
