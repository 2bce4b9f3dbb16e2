/*
 * Writes two workbooks, one with the members of a given name list and one with earnings and fees
 * summed per member. Each export works out its path, fills the cells from a query and hands the
 * book to Finish, which closes the file and then opens it. The member export reads all members
 * once into a hash and looks each list entry up there, so the list alone decides the order of the
 * rows.
 */
#include "members/MemberExports.h"

#include "core/Module1.h"
#include "platform/Desktop.h"
#include "platform/Values.h"
#include "platform/XlsxBook.h"

#include <QDir>
#include <QHash>
#include <QStringList>

namespace MemberExports {

namespace {

// Columns 1 to 10 as they are read, then the membership number, region and rating.
const QStringList kTextColumns = {"LastName", "FirstName", "Address", "MailAddress", "City",
                                  "State",    "Zip",       "Phone1",  "Phone2",      "Email"};
// The position decides the column: heading 0 goes to column 1. The first eleven match
// MemberRow::texts and the last two its region and rating, so a new text column has to go into the
// same place in both.
const QStringList kMemberHeadings = {"Last Name", "First Name", "Address", "Mail Address", "City",
                                     "State",     "Zip",        "Phone 1", "Phone 2",      "Email",
                                     "MemberShip #", "Region", "Rating"};

struct MemberRow {
    QStringList texts; // columns 1 to 11
    double region = 0, rating = 0;
};

// Every member with its home-association rating, read at once; a member with several home rows
// keeps the last one read.
QHash<qint64, MemberRow> ReadMembers()
{
    // The left join keeps members without a home rating row; their number and rating come back
    // null. The AssocId test has to stay in the join, because in a where clause it would drop
    // those members.
    Recordset rs = Module1::ExecSql(QStringLiteral(
        "select m.MemberId, m.LastName, m.FirstName, m.Address, m.MailAddress, m.City, m.State, m.Zip, m.Phone1, "
        "m.Phone2, m.Email, m.Region, r.AssocMemberNumber, r.RatingNumber "
        "from Members m left join MemberRating r on r.MemberId = m.MemberId and r.AssocId = 0"));
    QHash<qint64, MemberRow> rows;
    rows.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        MemberRow row;
        for (const QString& column : kTextColumns) row.texts << rs.Text(column);
        row.texts << rs.Text(QStringLiteral("AssocMemberNumber"));
        row.region = Values::Val(rs.Text(QStringLiteral("Region")));
        row.rating = Values::Val(rs.Value(QStringLiteral("RatingNumber")));
        rows.insert(Values::ToLong(rs.Value(QStringLiteral("MemberId"))), std::move(row));
    }
    return rows;
}

ActionResult Finish(XlsxBook& book)
{
    // The file has to be complete before another program opens it. When closing fails, that result
    // goes back to the caller and nothing is opened.
    const ActionResult closed = book.Close();
    if (!closed) return closed;
    Desktop::OpenWorkbook(book.Path());
    return ActionResult::Done();
}

QString PathIn(const QString& folder, const QString& file)
{
    // An empty folder stands for the current directory. mkpath then makes the folder with any
    // missing parents, so the book has a place to be written to.
    const QString where = folder.isEmpty() ? QStringLiteral(".") : folder;
    QDir().mkpath(where);
    return QDir(where).filePath(file);
}

} // namespace

ActionResult ExportMembers(const std::vector<ListItem>& nameList, const QString& folder)
{
    XlsxBook book(PathIn(folder, MembersFile));
    // An empty list skips the query and the headings, but the book is still closed and opened.
    if (!nameList.empty()) {
        const QHash<qint64, MemberRow> members = ReadMembers();
        for (int col = 1; col <= kMemberHeadings.size(); ++col) book.SetText(2, col, kMemberHeadings[col - 1]);
        for (int i = 1; i <= static_cast<int>(nameList.size()); ++i) {
            const auto found = members.constFind(nameList[i - 1].data);
            if (found == members.cend()) continue; // a member that cannot be read leaves its row empty
            const int row = i + 2;
            for (int col = 1; col <= found->texts.size(); ++col) book.SetText(row, col, found->texts[col - 1]);
            // The eleven texts end in column 11, so region and rating follow in 12 and 13, as
            // numbers rather than text.
            book.SetNumber(row, 12, found->region);
            book.SetNumber(row, 13, found->rating);
        }
    }
    return Finish(book);
}

ActionResult ExportFeesEarnings(const QString& folder)
{
    XlsxBook book(PathIn(folder, FeesFile));
    const QStringList headings = {"Last Name", "First Name", "Earnings", "Fees"};
    for (int col = 1; col <= headings.size(); ++col) book.SetText(1, col, headings[col - 1]);
    // By member id: two people who share a name keep their own sums.
    Recordset rs = Module1::ExecSql(QStringLiteral(
        "select m.MemberId, m.LastName, m.FirstName, sum(c.Earnings) as Earnings, sum(c.EventFee) as Fees "
        "from Members m inner join EventDrawContestants c on c.MemberId = m.MemberId "
        "group by m.MemberId, m.LastName, m.FirstName order by m.LastName, m.FirstName, m.MemberId"));
    // A sum is null when all the values in its group are null. Such a sum becomes an empty text,
    // which keeps it apart from a sum that really is zero.
    auto sumText = [&](const QString& field) {
        const QVariant v = rs.Value(field);
        return v.isNull() ? QString() : Values::NumberText(Values::Val(v));
    };
    for (int row = 2; !rs.Eof(); rs.MoveNext(), ++row) {
        book.SetText(row, 1, rs.Text(QStringLiteral("LastName")));
        book.SetText(row, 2, rs.Text(QStringLiteral("FirstName")));
        book.SetText(row, 3, sumText(QStringLiteral("Earnings")));
        book.SetText(row, 4, sumText(QStringLiteral("Fees")));
    }
    return Finish(book);
}

} // namespace MemberExports
