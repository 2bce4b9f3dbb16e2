// The electronic timer's lines into the timer field, and the judges' scores dialog whose total
// takes the timer field's place on a judged event.
#include "run/frmRunRaceLogic.h"

#include "core/Module1.h"
#include "core/StatusPanels.h"
#include "platform/Ask.h"
#include "platform/Settings.h"
#include "platform/Values.h"
#include "run/TimerPort.h"

void frmRunRaceLogic::OpenTimerPort()
{
    if (!m_timer) {
        m_timer = std::make_unique<TimerPort>();
        m_timer->Received = [this](const TimerLineAssembler::Piece& piece) {
            const auto handle = [this, piece] { MSComm1_OnComm(piece); };
            if (m_host.OnComm) m_host.OnComm(handle);
            else handle();
        };
    }
    // No message: the configuration page shows whether the port opened.
    Module1::TimerPortOk = m_timer->Open({Module1::ComPort, Module1::ComBaud, Module1::ComParity, Module1::ComWord, Module1::ComStop,
                                          Settings::Get(QStringLiteral("Timer"), QStringLiteral("Device"))});
}

void frmRunRaceLogic::MSComm1_OnComm(const TimerLineAssembler::Piece& piece)
{
    if (piece.kind == TimerLineAssembler::Piece::Kind::NotRead) {
        StatusPanels::Set(StatusPanels::Message, piece.text);
        return;
    }
    fields.txtTimerTime = piece.text;
    txtTimerTime_Change();
}

ActionResult frmRunRaceLogic::cmdJudge_Click()
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const int number = fields.activeSheet;
    if (!m_bEventLoaded || number < 1 || number > book.SheetCount()) return ActionResult::Declined();
    Grid::SpreadSheet& sheet = book.SheetAt(number);
    if (!sheet.Picked()) {
        const QString text = QStringLiteral("Click the row of the entry the judges scored.");
        Ask::MsgBox(text, Ask::Buttons::OK, QStringLiteral("Run Event"), Ask::Icon::Information);
        return ActionResult::Failed(text);
    }
    // A header or rake row is no entry's: nothing opens.
    const auto e = EntryOfRow(number, sheet.SelectedRow());
    if (!e || !m_host.OpenJudges) return ActionResult::Declined();
    const clsEvent& ev = *m_event;
    const std::optional<QString> total = m_host.OpenJudges(
        {e->ShowId, e->EventId, e->EventDrawId, ev.EventJudgeFormat, ev.EventJudgeDiscard(), Values::ToInt(fields.lblNoOfJudges)});
    fields.focus = QStringLiteral("cmdNextUp");
    if (!total) return ActionResult::Declined();
    fields.txtTimerTime = *total;
    txtTimerTime_Change();
    return ActionResult::Done();
}
