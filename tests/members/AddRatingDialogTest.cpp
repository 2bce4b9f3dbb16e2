/*
 * Checks how ratings typed into a grid become MemberRating rows of one member and association. A
 * test seeds the positions of the event, lets Form_Activate prepare the grid, types into it and
 * then calls cmdAddRating_Click, so activation has to come after the positions and before the
 * typing. Results are compared as whole table rows in text form, which also exposes columns that
 * should have stayed as they were. The last test drives the real dialog through its buttons
 * instead of calling the logic directly.
 */
#include "MemberFixture.h"

#include "core/Lookups.h"
#include "members/dlgAddMemberRatings.h"
#include "members/dlgAddRating.h"
#include "members/dlgAddRatingLogic.h"
#include "platform/grid/Spread.h"

#include <QPushButton>
#include <QTest>

namespace {

using QuickRatings::ColNumber;
using QuickRatings::ColPosition;
using QuickRatings::ColRating;

class AddRatingDialogTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("Roping"), 2);
        PutMember(7, "Moore", "Mo");
    }
    // Association 3 and member 7 are why the expected rows start with "7|3". Valid only after
    // SetUp, since show and event are 0 until then.
    AddRatingRequest Request() const { return {show, event, QStringLiteral("USTRC"), 3, 7}; }
    void Positions(const QStringList& positions)
    {
        for (const QString& p : positions) AddPositionRow(show, event, p);
    }
    // Every rating row as "member|assoc|position|rating|number|division", a Null position as <null>.
    QStringList Rows()
    {
        QStringList rows;
        // Ordering by rowid gives the order of insertion: an updated row keeps its place and an
        // added one comes last.
        Recordset rs = Sql(QStringLiteral("select MemberId, AssocId, RatingDesc, RatingNumber, AssocMemberNumber, RatingDivision "
                                          "from MemberRating order by rowid"));
        // One arg call fills all six markers in a single pass, so a stored text with a percent
        // sign and a digit cannot be taken for a marker.
        for (; !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(rs.Text(0), rs.Text(1), rs.Value(2).isNull() ? QStringLiteral("<null>") : rs.Text(2),
                             Values::NumberText(Values::Val(rs.Value(3))), rs.Text(4), rs.Text(5));
        return rows;
    }
    std::string Ratings() { return Rows().join(" ; ").toStdString(); }

    qint64 show = 0;
    int event = 0;
    // Shared by the test and the logic object. In the table test one grid serves all the cases, so
    // Form_Activate must also clear what the case before typed: a left-over 6 in row 2 would
    // otherwise be stored by the next case.
    Grid::SpreadSheet grid;
};

struct GridRow {
    const char* number;
    const char* rating;
    const char* position = nullptr; // typed over the prefilled one; null keeps it
};

// In the first case row 1 rates Header with 4; only Heeler is stored, so a Header row is added
// with no number or division. Row 2 holds "0.0", which counts as not rated, so Heeler keeps its 3.
// In the last case row 1 adds Header with A and 4, then row 2 finds that new row and turns it into
// B and 5.
TEST_F(AddRatingDialogTest, ARatedRowUpdatesTheRowOfItsKeyOrAddsOne)
{
    const struct {
        const char* what;
        QStringList positions;
        std::vector<std::pair<QVariant, double>> stored; // the member's USTRC rows: position, rating ("N9", "D2")
        std::vector<GridRow> rows;
        // The rows in table order, without the two of the other member and the other association.
        QStringList expected;
    } cases[] = {
        {"a Header rating beside the Heeler one", {"Header", "Heeler"}, {{"Heeler", 3}}, {{"", "4"}, {"", "0.0"}},
         {"7|3|Heeler|3|N9|D2", "7|3|Header|4||"}},
        {"None updates the Null-position row", {}, {{QVariant(), 2}}, {{"N10", "5"}}, {"7|3|<null>|5|N10|D2"}},
        {"None updates the empty-position row", {}, {{QString(""), 2}}, {{"N10", "5"}}, {"7|3||5|N10|D2"}},
        {"unassigned in any case matches", {"Header"}, {{"Unassigned", 2}}, {{"", "0"}, {"", "6", "UNASSIGNED"}},
         {"7|3|Unassigned|6|N9|D2"}},
        {"None with no row adds Unassigned", {}, {{"Header", 1}}, {{"N1", "2.5"}}, {"7|3|Header|1|N9|D2", "7|3|Unassigned|2.5|N1|"}},
        {"the empty second row adds an empty position", {"Header"}, {}, {{"", "0"}, {"N2", "3"}}, {"7|3||3|N2|"}},
        {"an empty Member # keeps the stored one", {"Header", "Heeler"}, {{"Header", 1}}, {{"", "7"}},
         {"7|3|Header|7|N9|D2"}},
        {"the same position twice: row 2 last", {"Header", "Heeler"}, {}, {{"A", "4"}, {"B", "5", "Header"}},
         {"7|3|Header|5|B|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is set up once for all cases, so positions and ratings of the case before
        // must go first.
        Sql("delete from EventRoles");
        Sql("delete from MemberRating");
        Positions(c.positions);
        for (const auto& [position, rating] : c.stored)
            Insert("MemberRating", {{"MemberId", 7}, {"AssocId", 3}, {"RatingDesc", position}, {"RatingNumber", rating},
                                    {"AssocMemberNumber", "N9"}, {"RatingDivision", "D2"}});
        AddRating(8, 3, QVariant(), 9, "X"); // another member's row stays as it is
        AddRating(7, 4, QVariant(), 9, "Y"); // and so does the member's row of another association
        dlgAddRatingLogic d(Request(), grid);
        d.Form_Activate();
        // Grid rows count from 1 and the vector from 0: grid row 1 takes c.rows[0].
        for (int row = 1; row <= static_cast<int>(c.rows.size()); ++row) {
            const GridRow& r = c.rows[row - 1];
            grid.SetText(ColNumber, row, r.number);
            grid.SetText(ColRating, row, r.rating);
            if (r.position) grid.SetText(ColPosition, row, r.position);
        }
        ASSERT_TRUE(d.cmdAddRating_Click().Ok);
        EXPECT_TRUE(d.Stored());
        QStringList expected{"8|3|<null>|9|X|", "7|4|<null>|9|Y|"};
        QStringList rows = Rows();
        // removeOne takes out a single exact match. A changed outsider fails here, and a
        // duplicated one stays in rows and fails the comparison below.
        for (const QString& other : expected) EXPECT_TRUE(rows.removeOne(other)) << other.toStdString();
        EXPECT_EQ(rows.join(" ; ").toStdString(), c.expected.join(" ; ").toStdString());
    }
}

TEST_F(AddRatingDialogTest, NothingRatedOrARefusedWriteStoresNothing)
{
    Positions({"Header", "Heeler"});
    dlgAddRatingLogic d(Request(), grid);
    d.Form_Activate();
    // No rating was typed, so the click reports Skipped, which callers can tell from a failed
    // write.
    const ActionResult nothing = d.cmdAddRating_Click();
    EXPECT_FALSE(nothing.Ok);
    EXPECT_TRUE(nothing.Skipped);
    EXPECT_FALSE(d.Stored());

    // Row 1 would be added, row 2 would update a row the database refuses to change: neither stays.
    AddRating(7, 3, "Heeler", 1, "N9");
    ExpectSqlFailures();
    // Only updates are refused, so the insert for row 1 can succeed before row 2 fails. The Heeler
    // row alone at the end shows that the insert was undone.
    RefuseWrites("MemberRating", "update");
    grid.SetText(ColRating, 1, "4");
    grid.SetText(ColRating, 2, "5");
    const ActionResult refused = d.cmdAddRating_Click();
    EXPECT_FALSE(refused.Ok);
    EXPECT_FALSE(refused.Skipped);
    EXPECT_FALSE(d.Stored());
    EXPECT_EQ(Ratings(), "7|3|Heeler|1|N9|");
}

TEST_F(AddRatingDialogTest, TheWindowStoresThroughItsControlsAndCancelWritesNothing)
{
    Positions({"Header", "Heeler"});
    // The handler is queued before Run, because Run opens the dialog and returns only once it is
    // closed.
    Ask::PushDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add Rating");
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        Grid::SpreadSheet& ratings = d.findChild<Grid::Spread*>("grdRating")->Sheet();
        EXPECT_EQ(ratings.Text(ColPosition, 1), "Header");
        ratings.SetText(ColRating, 1, "3");
        // A rating is already typed when Cancel is pressed, so an empty table proves that typing
        // alone stores nothing.
        QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_FALSE(dlgAddRating::Run(nullptr, Request()));
    EXPECT_EQ(Ratings(), "");

    Ask::PushDialog([](QDialog& d) {
        d.findChild<Grid::Spread*>("grdRating")->Sheet().SetText(ColRating, 1, "3");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAddRating"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_TRUE(dlgAddRating::Run(nullptr, Request()));
    // Only Header was rated; the Heeler row of the grid stays unrated and adds nothing.
    EXPECT_EQ(Ratings(), "7|3|Header|3||");
    EXPECT_DOUBLE_EQ(Module1::GetMemberRating(7, 3, "Header"), 3); // what the caller reads back
}

} // namespace
