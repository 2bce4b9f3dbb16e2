// The draw screen's "Draw Reports" tab: the column chooser and Calc of the draw sheet.
#include "draw/frmDrawLogic.h"

#include "draw/DrawSheetColumns.h"
#include "draw/DrawSheetData.h"
#include "draw/rptDraw.h"
#include "platform/Values.h"

namespace {
constexpr int kScopeName = 1, kScopeKind = 2;

QStringList Texts(const Choice& list)
{
    QStringList texts;
    for (const ListItem& item : list.items) texts << item.text;
    return texts;
}
} // namespace

bool frmDrawLogic::cmdAddDisplay_Click() { return DrawSheet::AddDisplay(fields.lstSource, fields.lstDisplay); }

bool frmDrawLogic::cmdRemoveDisplay_Click() { return DrawSheet::RemoveDisplay(fields.lstDisplay, fields.lstSource); }

ActionResult frmDrawLogic::cmdDrawCalc_Click()
{
    const Grid::SpreadSheet& list = m_sheets.fpSpread4;
    const int row = list.SelectedRow();
    const qint64 raceId = RaceId();
    if (raceId <= 0 || !m_bEventLoaded || row < 1 || row > list.MaxRows()) return ActionResult::Declined();

    fields.lblWorking = QStringLiteral("Retreiving results...");
    fields.lblWorkingVisible = true;
    if (m_host.ShowWorking) m_host.ShowWorking();

    DrawSheet::Request request;
    request.raceId = raceId;
    request.showName = fields.cbxRace.Text();
    request.event = m_oEvent.get();
    request.scopeKind = Values::ToInt(list.Text(kScopeKind, row));
    request.scopeIndex = static_cast<int>(list.TagValue(kScopeName, row));
    request.parity = fields.optEven ? DrawSheet::Parity::Even : fields.OptOdd ? DrawSheet::Parity::Odd : DrawSheet::Parity::All;
    request.sortByName = fields.optSortName;
    request.customHeader = fields.txtCustomHeader;
    DrawSheet::Data data = DrawSheet::Build(request);
    fields.lblWorkingVisible = false;
    // A failed read or an empty scope leaves no sheet to stand for this one.
    if (!data.result || data.rows.RecordCount() == 0) m_rptDraw.reset();
    if (!data.result) return data.result;
    if (data.rows.RecordCount() == 0) {
        return ActionResult::Failed(QStringLiteral("No entries to show for this selection."));
    }

    const QStringList selected = Texts(fields.lstDisplay);
    if (selected.contains(DrawSheet::PrevTimesItem))
        m_oTotal = std::make_shared<const Recordset>(DrawSheet::LoadPrevGoTotals(raceId, m_oEvent->EventId));

    auto report = std::make_shared<rptDraw>();
    report->m_oRS = std::move(data.rows);
    report->m_oTotal = m_oTotal;
    report->header = data.header;
    report->flags = DrawSheet::FlagsOf(selected);
    report->sortByName = request.sortByName;
    report->Run();
    m_rptDraw = std::move(report);
    return ActionResult::Done();
}
