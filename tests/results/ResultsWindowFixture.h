#pragma once
// The results window's logic on a fresh show database, with standalone sheets for its grids, its
// page files in the test's folder on a fixed day, and builders for events, gos, rotations and perfs.
#include "core/Lookups.h"
#include "model/ModelDb.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Printer.h"
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"
#include "results/frmResultsLogic.h"

#include <QFile>
#include <memory>

class ResultsWindowTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Clock::Set(QDateTime(QDate(2024, 7, 4), QTime(9, 0)));
        Module1::OutputPath = Folder();
        Ask::SetScripted(true);
        Desktop::SetEnabled(false);
        Desktop::ClearOpened();
        logic = std::make_unique<frmResultsLogic>(frmResultsLogic::Sheets{fpPp, fpSpread6, vaspread2, fpSpread1});
    }
    void TearDown() override
    {
        logic.reset();
        Ask::ClearScript();
        Ask::SetScripted(false);
        Clock::Set(QDateTime());
        ModelDbTest::TearDown();
    }
    frmResultsFields& F() { return logic->fields; }

    void AddRotation(qint64 show, int event, int id, const QString& name, int order)
    {
        Insert("EventSections", {{"ShowId", show}, {"EventId", event}, {"SectionId", id}, {"SectionName", name},
                                 {"SectionCount", 0}, {"SectionOrder", order}, {"DrawLocked", 0}});
    }
    void AddPerf(qint64 show, int perfEvent, int id, const QString& name, int order)
    {
        Insert("EventPerfs", {{"ShowId", show}, {"PerfEventId", perfEvent}, {"PerfId", id}, {"PerfName", name},
                              {"PerfCount", 0}, {"PerfOrder", order}, {"DrawLocked", 0}});
    }
    // An entry with one contestant per slot, each a new member "No<k> Rider<id>"; the first member's id.
    int AddEntry(qint64 show, int event, int id, Columns more = {}, int contestants = 1)
    {
        more.push_back({"DisplayOrder", id});
        AddEntryRow(show, event, id, more);
        int first = 0;
        for (int k = 1; k <= contestants; ++k) {
            const int member = AddMember(QStringLiteral("No%1").arg(k), QStringLiteral("Rider%1").arg(id));
            if (k == 1) first = member;
            AddContestantRow(show, event, id, k, member);
        }
        return first;
    }
    // A run entry: valid with that final time.
    int AddRun(qint64 show, int event, int id, double time, int contestants = 1)
    {
        return AddEntry(show, event, id, {{"FinalTime", time}, {"TimerTime", time}, {"TimeStatus", "OK"}, {"RunStatus", 5}},
                        contestants);
    }
    void Set(qint64 show, int event, const QString& column, const QVariant& value) { SetColumn("ShowEvents", column, value, show, event); }
    int AddGo(qint64 show, int baseEvent, const QString& name)
    {
        const int go = AddEvent(show, name);
        Set(show, go, "EventGoId", baseEvent);
        return go;
    }

    // The window opened with that show as the last one.
    void Open(qint64 show)
    {
        Module1::SetLastShow(show);
        logic->Form_Load();
    }
    // The key of the tree node of that text (the first one).
    QString KeyOf(const QString& text) const
    {
        for (const auto& n : logic->fields.trvEvents)
            if (n.text == text) return n.key;
        return QString();
    }
    ActionResult Click(const QString& text) { return logic->trvEvents_NodeClick(KeyOf(text)); }
    QString Page() const
    {
        QFile f(logic->fields.WebBrowser1File);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    Grid::SpreadSheet fpPp, fpSpread6, vaspread2, fpSpread1;
    std::unique_ptr<frmResultsLogic> logic;
};
