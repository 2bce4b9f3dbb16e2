// The timer port options: five codes stored together, then the globals read back from the row.
#include "config/frmConfigLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "platform/WriteTransaction.h"

#include <QStringList>

namespace {

// The codes each frame's options store, top to bottom.
const QStringList Ports{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
const QStringList Bauds{QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("9600")};
const QStringList Parities{QStringLiteral("E"), QStringLiteral("O"), QStringLiteral("N")};
const QStringList Words{QStringLiteral("7"), QStringLiteral("8")};
const QStringList Stops{QStringLiteral("1"), QStringLiteral("2")};

// The option a stored code selects; none for a code no option has (a device path stays stored).
QString Option(const QStringList& codes, const QString& stored) { return codes.contains(stored) ? stored : QString(); }

} // namespace

void frmConfigLogic::ShowCommStatus()
{
    fields.lblCommOK = Module1::TimerPortOk ? QStringLiteral("OK") : QStringLiteral("Error");
    fields.lblCommStatus = !Module1::TimerPortOk;
}

void frmConfigLogic::LoadTimerOptions()
{
    ShowCommStatus();
    fields.optPort = Option(Ports, Module1::ComPort);
    fields.optWord = Option(Words, Module1::ComWord);
    fields.optStop = Option(Stops, Module1::ComStop);
    fields.optParity = Option(Parities, Module1::ComParity);
    fields.optBaud = Option(Bauds, Module1::ComBaud);
    fields.txtOther.clear();
    if (fields.optBaud.isEmpty()) {
        fields.optBaud = QLatin1String(OtherBaud);
        fields.txtOther = Module1::ComBaud;
    }
}

ActionResult frmConfigLogic::SaveTimerSettings()
{
    // A frame with nothing selected keeps its stored code.
    const auto code = [](const QString& selected, const QString& stored) { return selected.isEmpty() ? stored : selected; };
    const QString baud = fields.optBaud == QLatin1String(OtherBaud) ? fields.txtOther : code(fields.optBaud, Module1::ComBaud);
    const QVariantList values{code(fields.optPort, Module1::ComPort), baud, code(fields.optWord, Module1::ComWord),
                              code(fields.optParity, Module1::ComParity), code(fields.optStop, Module1::ComStop)};
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        return Module1::ExecOk(QStringLiteral("update ShowConfig set ComPort = ?, ComBaud = ?, ComWord = ?, ComParity = ?, ComStop = ?"),
                               values);
    });
    if (!ScreenErrors::Report(done)) {
        LoadTimerOptions(); // the stored settings again
        m_shown.txtOther = fields.txtOther;
        return done;
    }
    Module1::LoadShowConfig();
    m_shown.txtOther = fields.txtOther;
    return done;
}

ActionResult frmConfigLogic::opt_Click()
{
    const ActionResult done = SaveTimerSettings();
    ShowCommStatus();
    return done;
}

ActionResult frmConfigLogic::txtOther_LostFocus()
{
    if (fields.txtOther == m_shown.txtOther) return ActionResult::Declined();
    return opt_Click();
}
