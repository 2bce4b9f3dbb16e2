/*
 * Fills a test database with a show and compares the export text with lines written out by hand.
 * ShowExport turns the show and its ticked event ids into lines, either as a list from Lines or
 * one at a time through Send, and ExportFile writes such a list to disk. BuildShow and its helpers
 * insert rows with fixed ids that the expected text repeats, so the order of the inserts matters.
 * The tests cover the full file, an export with nothing ticked, a receiver that stops early and a
 * failed write.
 */
#include "association/ExportFile.h"
#include "association/ShowExport.h"
#include "support/ShowDb.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace {

class ShowExportTest : public ShowDbTest {
protected:
    // Two exported events (three divisions, then none) and a third one left unticked.
    qint64 BuildShow()
    {
        // The comma in the name is deliberate: fields are separated by commas, so the export
        // replaces it with a space and "Rocking R, Inc" becomes "Rocking R  Inc" with two spaces.
        // Columns not named here come out blank.
        Sql(QStringLiteral("insert into Association (AssocId, ProducerId, ProducerName, ProducerAddress, ProducerCity, "
                           "ProducerState, ProducerZip, ProducerContact1, ProducerPhone1, ProducerEmail, ProducerRegisterDate) "
                           "values ('2', 'P100', 'Rocking R, Inc', '1 Ranch Rd', 'Cody', 'WY', '82414', 'Ann Roe', "
                           "'307-555-0100', 'ann@example.com', '2008-03-14 18:00:00')"));
        Sql(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (5, 'WRA')"));
        const qint64 show = AddShow(QStringLiteral("Spring Show, Cody"));
        Sql(QStringLiteral("update Shows set AssocUploadDate = '3/1/2008 9:30:00 AM' where RaceId = ?"), {show});

        // The events get ids 1, 2 and 3 in this order. The tests tick {1, 2}, so adding an event
        // earlier would change which ones are exported.
        const int barrels = AddEvent(show, QStringLiteral("Barrels"));
        const int roping = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("Time"), 2);
        const int poles = AddEvent(show, QStringLiteral("Poles"));
        Sql(QStringLiteral("update ShowEvents set EventAssocId = 0, EventStockReq = 'Horse', EventDate = '2008-03-15 00:00:00', "
                           "EventAmt = 12.5, EventRakeAfter = 0, EventDrawCreateDate = '2008-03-14 18:00:00', EventLocked = 1, "
                           "EventSetSize = 0, EventCap = 0, EventNoofJudge = 0, EventCategory = 'Open', "
                           "EventSponsor = 'Feed, Seed Co' where RaceId = ? and EventId = ?"),
            {show, barrels});
        // Association 5 is looked up and printed as WRA, whereas id 0 has no row here and is
        // printed as Home Assoc.
        Sql(QStringLiteral("update ShowEvents set EventAssocId = 5, EventGoId = null where RaceId = ? and EventId = ?"), {show, roping});
        Sql(QStringLiteral("update ShowEvents set EventAssocId = 0 where RaceId = ? and EventId = ?"), {show, poles});
        // The event line has twelve split places. These three fill the first ones and the other
        // nine are written as 0; an event without divisions gets twelve zeros.
        for (const double split : {50.0, 29.5, 20.5})
            Sql(QStringLiteral("insert into EventDivisions (RaceId, EventId, Division, Split) values (?, ?, 1, ?)"), {show, barrels, split});

        // Barrels: the carry-over slot was drawn second but stored first; it holds an open place.
        Slot(show, barrels, 1, 2, QStringLiteral("Zo\u00EB Cruz"), QStringLiteral("102"),
             QStringLiteral("CarryOver = 1, RunStatus = 2"));
        // Slot id 2 has draw number 1, so it is exported ahead of slot id 1. An export ordered by
        // id would put the carry-over slot first.
        Slot(show, barrels, 2, 1, QStringLiteral("Smith, Jones"), QStringLiteral("101"),
             QStringLiteral("TimerTime = 15.25, PenaltyTime = 0, FinalTime = 15.25, TimeStatus = 'OK', "
                            "DateEntered = '2008-03-10 00:00:00', Status = '', Earnings = '125.5', CarryOver = 0, "
                            "DisplayOrder = 1, NoPenned = 0, GoEventDrawId = 0"));
        Sql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, MemberId, StockId, Description, "
                           "MemberRating, MemberDivision, Points, EventFee, EntryDate, Earnings, EntryOrder) "
                           "values (?, ?, 2, 1, 0, 'Bay, mare', 3.5, 'Open', 10, 25, '2008-03-10', 125.5, 1)"),
            {show, barrels});
        // Member 0 with a null order is the open place. It gives a Cont line with order 0 and,
        // later, a Mem line with blank fields.
        Contestant(show, barrels, 1, 0, QVariant());
        // Team roping: its slot shares id 1 with a barrels slot.
        Slot(show, roping, 1, 1, QStringLiteral("O'Neil"), QStringLiteral("201"), QStringLiteral("CarryOver = 0"));
        // Member 2 has order 1 and member 1 has order 2, so the expected lines follow EntryOrder
        // and not the member id.
        Contestant(show, roping, 1, 2, 1);
        Contestant(show, roping, 1, 1, 2);
        Slot(show, poles, 1, 1, QStringLiteral("Lee"), QStringLiteral("301"), QStringLiteral("CarryOver = 0"));
        // Member 3 appears only in the unticked event, so no Mem line for that member may be
        // written.
        Contestant(show, poles, 1, 3, 1);

        // Members are created after the contestant rows that name them, so this one must get id 1,
        // the next id 2 and the last id 3.
        const int zoe = AddMember(QStringLiteral("Zo\u00EB"), QStringLiteral("Cruz"));
        Sql(QStringLiteral("update Members set SSN = '123-45-6789', Address = '12 Main St, Apt 4', City = 'Cody', "
                           "Bio = ? where MemberId = ?"),
            {QStringLiteral("Line one\r\nLine two"), zoe});
        const int pat = AddMember(QStringLiteral("Pat"), QStringLiteral("O'Neil"));
        // The doubled quote is SQL for a single one. The export doubles it again in Mem lines,
        // giving D''Iberville, while the slot name O'Neil keeps its single quote in the EvD line.
        Sql(QStringLiteral("update Members set City = 'D''Iberville' where MemberId = ?"), {pat});
        AddMember(QStringLiteral("Lee"), QStringLiteral("Hart"));
        // Two ratings in the same association differ in number and position, and each gets its own
        // MemAs line.
        Rating(zoe, 0, QStringLiteral("#77"), 3.5, QStringLiteral("Header"));
        Rating(zoe, 0, QStringLiteral("#77"), 4, QStringLiteral("Heeler"));
        Rating(zoe, 5, QStringLiteral("W-9"), 2, QStringLiteral("Header"));
        Rating(pat, 9, QStringLiteral("X-1"), 1, QStringLiteral("Header")); // no such association
        return show;
    }

    // Inserts the columns that every slot needs, then sets the rest in a second statement. The
    // text in more is placed straight into the SQL, so it must be a non-empty list of assignments
    // with its values written out. The two statements bind the ids in different orders.
    void Slot(qint64 show, int event, int drawId, int drawNumber, const QString& name, const QString& number, const QString& more)
    {
        Sql(QStringLiteral("insert into EventDraw (EventDrawId, RaceId, EventId, DrawNumber, AssignedToDraw, EntryName, EntryNumber) "
                           "values (?, ?, ?, ?, 1, ?, ?)"),
            {drawId, show, event, drawNumber, name, number});
        Sql(QStringLiteral("update EventDraw set %1 where RaceId = ? and EventId = ? and EventDrawId = ?").arg(more), {show, event, drawId});
    }
    void Contestant(qint64 show, int event, int drawId, int member, const QVariant& order)
    {
        // An order without a value is bound as a null of integer type, so the column holds null
        // and not 0.
        Sql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, MemberId, EntryOrder) values (?, ?, ?, ?, ?)"),
            {show, event, drawId, member, order.isNull() ? QVariant(QMetaType(QMetaType::Int)) : order});
    }
    void Rating(int member, int assoc, const QString& number, double rating, const QString& position)
    {
        Sql(QStringLiteral("insert into MemberRating (MemberId, AssocId, AssocMemberNumber, RatingNumber, RatingDivision, RatingDesc) "
                           "values (?, ?, ?, ?, 'Open', ?)"),
            {member, assoc, number, rating, position});
    }
};

// Gives an empty array when the file cannot be opened, so a missing file shows up as a mismatch
// with the expected text.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(ShowExportTest, FileHoldsTheTickedEventsTheirSlotsAndTheMembersMet)
{
    const qint64 show = BuildShow();
    const QString path = ExportFile::PathIn(Folder());
    std::vector<QString> progress;
    const ActionResult written =
        ExportFile::Write(path, ShowExport::Lines(show, {1, 2}, [&](const QString& text) { progress.push_back(text); }));
    ASSERT_TRUE(written.Ok) << written.Message.toStdString();

    // Each line ends in CR LF and ë is the single byte EB, not UTF-8. Members follow in the order
    // they were first met: 1, then the open place, then 2; member 1 appears again in team roping
    // but is written once. When editing, keep a character that is not a hex digit after \xEB, or
    // the compiler reads it as part of the escape.
    const QByteArray golden =
        "Producer,P100,Rocking R  Inc,1 Ranch Rd,Cody,WY,82414,Ann Roe,,307-555-0100,,ann@example.com,3/14/2008 6:00:00 PM\r\n"
        "Show,Spring Show  Cody,False,3/1/2008 9:30:00 AM\r\n"
        "EvRec,1,Barrels,Horse,3/15/2008,Time,12.5,0,3/14/2008 6:00:00 PM,1,True,1,0,0,0,Open,Home Assoc,Feed  Seed Co,0"
        ", 50, 29.5, 20.5, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
        "EvD,2,1,True,15.25,0,15.25,OK,3/10/2008,False,,125.5,0,1,0,0,Smith  Jones,101,0\r\n"
        "Cont,1,0,Bay  mare,3.5,Open,10,25,3/10/2008,125.5,1\r\n"
        "EvD,1,2,True,,,,,,False,,,1,,,,Zo\xEB Cruz,102,2\r\n"
        "Cont,0,,,,,,,,,0\r\n"
        "EvRec,2,Team Roping,,,Time,,,,2,False,2,,,,,WRA,,0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
        "EvD,1,1,True,,,,,,False,,,0,,,,O'Neil,201,0\r\n"
        "Cont,2,,,,,,,,,1\r\n"
        "Cont,1,,,,,,,,,2\r\n"
        "Mem,1,Zo\xEB,Cruz,,,123-45-6789,12 Main St  Apt 4,Cody,,,,,,,Line one<NewLine> Line two\r\n"
        "MemAs,Home Assoc,#77,3.5,Open,Header\r\n"
        "MemAs,Home Assoc,#77,4,Open,Heeler\r\n"
        "MemAs,WRA,W-9,2,Open,Header\r\n"
        "Mem,,,,,,,,,,,,,,,\r\n"
        "Mem,2,Pat,O''Neil,,,,,D''Iberville,,,,,,,\r\n";
    EXPECT_EQ(ReadAll(path).toStdString(), golden.toStdString());
    // The file holds member details such as SSN and address, and its mode must be read and write
    // for the owner alone.
    EXPECT_EQ(std::filesystem::status(path.toStdString()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // One message is expected per slot and per member. The barrels draws read 1 then 2, where slot
    // ids would read 2 then 1, and names appear here without the file's quote doubling.
    EXPECT_EQ(progress, (std::vector<QString>{QStringLiteral("Event: Barrels Draw: 1"), QStringLiteral("Event: Barrels Draw: 2"),
                                              QStringLiteral("Event: Team Roping Draw: 1"), QStringLiteral("Member: Cruz, Zo\u00EB"),
                                              QStringLiteral("Member: , "), QStringLiteral("Member: O'Neil, Pat")}));
}

TEST_F(ShowExportTest, NothingTickedGivesTheProducerAndShowLinesAlone)
{
    const qint64 show = AddShow(QStringLiteral("Fall Show"));
    AddEvent(show);
    // With no producer row the first line still has its twelve fields, all blank. The show's event
    // exists but is not ticked, so no EvRec line follows.
    EXPECT_EQ(ShowExport::Lines(show, {}),
              (std::vector<QString>{QStringLiteral("Producer,,,,,,,,,,,,"), QStringLiteral("Show,Fall Show,False,")}));
}

TEST_F(ShowExportTest, ARefusedLineEndsTheExport)
{
    const qint64 show = BuildShow();
    std::vector<QString> taken;
    // Only EvD lines are refused. If Send carried on after a refusal, later Cont and Mem lines
    // would still be taken and the count would pass three: Producer, Show and the first EvRec.
    const bool whole = ShowExport::Send(show, {1, 2}, [&](const QString& line) {
        if (line.startsWith(QLatin1String("EvD")))
            return false;
        taken.push_back(line);
        return true;
    });
    EXPECT_FALSE(whole);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_TRUE(taken.back().startsWith(QLatin1String("EvRec,1,")));
}

TEST_F(ShowExportTest, AFileThatCannotBeWrittenSaysWhyAndKeepsTheLastOne)
{
    const QString path = ExportFile::PathIn(Folder());
    ASSERT_TRUE(ExportFile::Write(path, {QStringLiteral("Producer,P1")}).Ok);

    // The folder does not exist, so the write fails with a message instead of creating it.
    const ActionResult missing = ExportFile::Write(ExportFile::PathIn(Folder() + QStringLiteral("/gone")), {QStringLiteral("x")});
    EXPECT_FALSE(missing.Ok);
    EXPECT_TRUE(missing.Message.startsWith(QStringLiteral("The show export could not be written to "))) << missing.Message.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("Producer,P1\r\n"));
    // After both writes the folder must hold one file whose name starts with CV, the export
    // itself, with no partial copy under a similar name.
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("CV*")}, QDir::Files), QStringList{ExportFile::FileName});
}

} // namespace
