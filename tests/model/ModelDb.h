/*
 * Gives model tests short calls that write single rows straight into the show tables, without
 * going through the model classes. The row builders put their key columns and values into a
 * Columns list and pass it to Insert, which turns it into one parameterized statement for Sql.
 * SetColumn changes rows that are already there.
 */
#pragma once
// Builders for the model tests on top of the fresh show database.
#include "support/ShowDb.h"

#include <QVariant>
#include <utility>
#include <vector>

using Columns = std::vector<std::pair<QString, QVariant>>;

class ModelDbTest : public ShowDbTest {
protected:
    // insert into table (names) values (...) with every value bound; must succeed.
    void Insert(const QString& table, const Columns& values)
    {
        // The three lists grow together, so the nth name, mark and value belong to the same
        // column. Two pairs give "(a, b) values (?, ?)". An empty list would give empty
        // parentheses, so pass at least one column.
        QStringList names, marks;
        QVariantList params;
        for (const auto& [name, value] : values) {
            names << name;
            marks << QStringLiteral("?");
            params << value;
        }
        // Table and column names cannot be bound and go into the text as they are; pass only fixed
        // names from the test.
        Sql(QStringLiteral("insert into ") + table + QStringLiteral(" (") + names.join(", ") + QStringLiteral(") values (")
                + marks.join(", ") + ')',
            params);
    }

    void AddEntryRow(qint64 show, int event, int drawId, Columns more = {})
    {
        // The list is a copy, so the caller's stays unchanged. The keys go in front; more must not
        // name them again, or the column would appear twice in the insert.
        more.insert(more.begin(), {{"RaceId", show}, {"EventId", event}, {"EventDrawId", drawId}});
        Insert(QStringLiteral("EventDraw"), more);
    }

    void AddContestantRow(qint64 show, int event, int drawId, int entryOrder, int member, Columns more = {})
    {
        more.insert(more.begin(),
                    {{"RaceId", show}, {"EventId", event}, {"EventDrawId", drawId}, {"EntryOrder", entryOrder}, {"MemberId", member}});
        Insert(QStringLiteral("EventDrawContestants"), more);
    }

    // The position is a QVariant so that a test can store Null as well as text; the lookup treats
    // a Null position as fitting any.
    void AddRating(int member, int assoc, const QVariant& desc, double rating, const QString& number = QString())
    {
        Insert(QStringLiteral("MemberRating"), {{"MemberId", member}, {"AssocId", assoc}, {"RatingDesc", desc},
                                                {"RatingNumber", rating}, {"AssocMemberNumber", number}});
    }

    void AddBand(qint64 show, int event, int id, double handicap, double beg, double end)
    {
        Insert(QStringLiteral("EventHandicaps"), {{"RaceId", show}, {"EventId", event}, {"HandicapId", id},
                                                  {"Handicap", handicap}, {"BegRating", beg}, {"EndRating", end}});
    }

    void AddPositionRow(qint64 show, int event, const QString& desc)
    {
        // Amount is always written as 0 here; a test that needs another value can set it
        // afterwards with SetColumn.
        Insert(QStringLiteral("EventRoles"), {{"RaceId", show}, {"EventId", event}, {"Description", desc}, {"Amount", 0}});
    }

    void AddDivisionRow(qint64 show, int event, int division, double split)
    {
        Insert(QStringLiteral("EventDivisions"), {{"RaceId", show}, {"EventId", event}, {"Division", division}, {"Split", split}});
    }

    // Changes every row of the event in that table, not a single one: on EventDraw with three
    // draws, all three get the value. The table needs both RaceId and EventId columns.
    void SetColumn(const QString& table, const QString& column, const QVariant& value, qint64 show, int event)
    {
        Sql(QStringLiteral("update ") + table + QStringLiteral(" set ") + column + QStringLiteral(" = ? where RaceId = ? and EventId = ?"),
            {value, show, event});
    }
};
