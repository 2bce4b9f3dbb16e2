// The page's load and the editors of the settings row and the output folder.
#include "config/frmConfigLogic.h"

#include "config/SeasonStart.h"
#include "core/Module1.h"
#include "core/OutputFolder.h"
#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "platform/Ask.h"
#include "platform/Settings.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QDir>
#include <QFileInfo>

frmConfigLogic::frmConfigLogic(Grid::SpreadSheet& teams, Host host) : m_teams(teams), m_host(std::move(host)) {}

// WriteSetting updates and does not insert, so with an empty table a later edit would change no
// row; this makes sure one exists. A table that already has a row is left alone.
void frmConfigLogic::EnsureShowConfigRow()
{
    if (Values::ToLong(Module1::ExecSql(QStringLiteral("select count(*) from ShowConfig")).Value(0)) > 0) return;
    WriteTransaction::Perform(Module1::Db(), [] {
        return Module1::ExecOk(QStringLiteral("insert into ShowConfig (ArenaName) values (?)"), {QStringLiteral("Corvane")});
    });
}

void frmConfigLogic::Form_Load()
{
    LoadRow();
    LoadTeams();
    LoadLists();
    LoadTimerOptions();
    fields.txtArenaName = Module1::VenueName;
    fields.mskMonth = QString::number(Module1::StartMonth);
    fields.mskDay = QString::number(Module1::StartDay);
    fields.txtDatabase = Module1::DbEngine == Engine::PostgreSQL ? Module1::DbServer.Describe()
                                                                 : QDir::toNativeSeparators(Module1::FullDbName());
    EnsureShowConfigRow();
    LoadEventTrees();
    LoadOutputFolder();
    LoadChequeBoxes();
    // Copied after all the loads: m_shown holds the last saved values, against which the text
    // handlers compare and to which they return on failure. ShowFields follows last, when the
    // fields are complete.
    m_shown = fields;
    if (m_host.ShowFields) m_host.ShowFields();
}

void frmConfigLogic::LoadRow()
{
    // A reader keeps the last row's values; with no row the flags stay unchecked.
    fields.lblbackup.clear();
    fields.txtAssocRecip.clear();
    fields.chkAudit = fields.chkMailing = fields.chkTripleCheck = false;
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select LastDatabaseBackup, AssocUploadEmail, ResultsAudit, PrintMail, TripleCheck from ShowConfig order by rowid"));
    // An empty result is at its end from the start, so the body does not run and the cleared
    // values stay.
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        fields.lblbackup = rs.Text(0);
        fields.txtAssocRecip = rs.Text(1);
        fields.chkAudit = Values::ToBool(rs.Value(2));
        fields.chkMailing = Values::ToBool(rs.Value(3));
        fields.chkTripleCheck = Values::ToBool(rs.Value(4));
    }
}

void frmConfigLogic::LoadOutputFolder()
{
    const QString stored = Settings::Get(QStringLiteral("OutputFile"), QStringLiteral("Path"));
    // Without a stored path the default goes through Dir1_Change, which also saves it, so the next
    // load finds it stored.
    if (stored.isEmpty()) {
        Dir1_Change(OutputFolder::DefaultOutputPath());
        return;
    }
    // A stored folder that is gone stays the output folder until the user picks another.
    fields.Dir1 = stored;
    Module1::OutputPath = stored;
    if (QFileInfo(stored).isDir()) OutputFolder::ShowInStatusBar();
}

void frmConfigLogic::cmdDir1_Click()
{
    const QString folder = Ask::ExistingFolder(QStringLiteral("Output file directory"), fields.Dir1);
    if (!folder.isEmpty()) Dir1_Change(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
}

// Changes the field, the last shown value, the stored setting and the global path together, so
// that page and program use the same folder.
void frmConfigLogic::Dir1_Change(const QString& folder)
{
    fields.Dir1 = folder;
    m_shown.Dir1 = folder;
    Settings::Save(QStringLiteral("OutputFile"), QStringLiteral("Path"), folder);
    Module1::OutputPath = folder;
    OutputFolder::ShowInStatusBar();
}

// The column name is joined into the SQL because a name cannot be bound, so it must be a literal
// from the code; the value is bound. A failure is reported here, so callers just restore their
// field.
ActionResult frmConfigLogic::WriteSetting(const char* column, const QVariant& value)
{
    // Every row: the settings row is one row, and a reader takes the last.
    const QString sql = QStringLiteral("update ShowConfig set ") + QLatin1String(column) + QStringLiteral(" = ?");
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] { return Module1::ExecOk(sql, {value}); });
    ScreenErrors::Report(done);
    return done;
}

ActionResult frmConfigLogic::txtArenaName_LostFocus()
{
    const QString name = fields.txtArenaName.trimmed();
    if (name == m_shown.txtArenaName) return ActionResult::Declined();
    const ActionResult done = WriteSetting("ArenaName", name);
    if (!done) {
        fields.txtArenaName = m_shown.txtArenaName;
        return done;
    }
    // The page's copies and the program's venue name change after the write has succeeded, so they
    // match the database.
    fields.txtArenaName = m_shown.txtArenaName = name;
    Module1::VenueName = name;
    Shell::SetCaption(QStringLiteral("Corvane for ") + name);
    return done;
}

ActionResult frmConfigLogic::mskMonth_LostFocus()
{
    const int month = SeasonStart::Number(fields.mskMonth);
    // 13, or a blank box, which counts as 0, has the limit 0 and is refused before anything is
    // written.
    if (SeasonStart::DayLimit(month) == 0) {
        SeasonStart::RefuseMonth();
        return ActionResult::Declined(); // the box keeps what was typed
    }
    // Compared as numbers, so 03 typed over a stored 3 is no change.
    if (month == SeasonStart::Number(m_shown.mskMonth)) return ActionResult::Declined();
    const ActionResult done = WriteSetting("StartMonth", month);
    if (!done) {
        fields.mskMonth = m_shown.mskMonth;
        return done;
    }
    fields.mskMonth = m_shown.mskMonth = QString::number(month);
    Module1::StartMonth = month;
    return done;
}

ActionResult frmConfigLogic::mskDay_LostFocus()
{
    const int day = SeasonStart::Number(fields.mskDay);
    // The limit comes from the month in the box, not from the stored month.
    const int limit = SeasonStart::DayLimit(SeasonStart::Number(fields.mskMonth));
    if (limit == 0) {
        SeasonStart::RefuseMonth();
        return ActionResult::Declined();
    }
    // With 2 in the month box the limit is 29, so 29 passes and 30 is refused; a blank day counts
    // as 0 and is refused too.
    if (day < 1 || day > limit) {
        SeasonStart::RefuseDay(limit);
        return ActionResult::Declined();
    }
    if (day == SeasonStart::Number(m_shown.mskDay)) return ActionResult::Declined();
    const ActionResult done = WriteSetting("StartDay", day);
    if (!done) {
        fields.mskDay = m_shown.mskDay;
        return done;
    }
    fields.mskDay = m_shown.mskDay = QString::number(day);
    Module1::StartDay = day;
    return done;
}

ActionResult frmConfigLogic::txtAssocRecip_LostFocus()
{
    const QString address = fields.txtAssocRecip.trimmed();
    if (address == m_shown.txtAssocRecip) return ActionResult::Declined();
    const ActionResult done = WriteSetting("AssocUploadEmail", address);
    // One assignment covers both outcomes: the trimmed address after a success, the last saved one
    // after a failure.
    fields.txtAssocRecip = done ? address : m_shown.txtAssocRecip;
    m_shown.txtAssocRecip = fields.txtAssocRecip;
    return done;
}

// The parameter shown refers to a flag in m_shown and changes on success alone. The click handlers
// copy it back into the field, so a tick whose write fails goes from true back to false and the
// box shows the saved state.
ActionResult frmConfigLogic::WriteFlag(const char* column, bool value, bool& shown)
{
    const ActionResult done = WriteSetting(column, value ? 1 : 0);
    if (done) shown = value;
    return done;
}

ActionResult frmConfigLogic::chkAudit_Click()
{
    const ActionResult done = WriteFlag("ResultsAudit", fields.chkAudit, m_shown.chkAudit);
    fields.chkAudit = m_shown.chkAudit;
    return done;
}

ActionResult frmConfigLogic::chkMailing_Click()
{
    const ActionResult done = WriteFlag("PrintMail", fields.chkMailing, m_shown.chkMailing);
    fields.chkMailing = m_shown.chkMailing;
    return done;
}

ActionResult frmConfigLogic::chkTripleCheck_Click()
{
    // Unlike the text handlers this needs no check for an unchanged value, since a click has
    // already flipped the flag.
    const ActionResult done = WriteFlag("TripleCheck", fields.chkTripleCheck, m_shown.chkTripleCheck);
    fields.chkTripleCheck = m_shown.chkTripleCheck;
    return done;
}
