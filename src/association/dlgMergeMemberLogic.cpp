/*
 * Lists every member except the new one and remembers which row was picked. Form_Activate stores
 * each id as a tag on its row, and fpSpread1_Click reads it back into lblMemberId.
 */
#include "association/dlgMergeMemberLogic.h"

#include "core/Module1.h"
#include "platform/Recordset.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

void dlgMergeMemberLogic::Form_Activate(Grid::SpreadSheet& fpSpread1)
{
    fpSpread1.SetMaxRows(0);
    Grid::SetCaptions(fpSpread1, {QStringLiteral("Member #"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                       QStringLiteral("Address"), QStringLiteral("Mail Address"), QStringLiteral("City"),
                                       QStringLiteral("State"), QStringLiteral("Zip")});
    fpSpread1.SetLock(Grid::Block::All(), true); // a list to pick from
    // Ordering by MemberId last keeps members of the same name in a fixed order.
    Recordset rs = Module1::ExecSql(QStringLiteral("select MemberId, LastName, FirstName, Address, MailAddress, City, State, Zip "
                                                   "from Members where MemberId <> ? order by LastName, FirstName, MemberId"),
                                    {lblNewMemberId});
    fpSpread1.SetMaxRows(rs.RecordCount());
    int row = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++row;
        fpSpread1.SetTag(1, row, rs.LongValue(0));
        // Result column 0 is the tag, so columns 1 to 7 fill sheet columns 2 to 8.
        for (int c = 1; c < 8; ++c)
            fpSpread1.SetText(c + 1, row, rs.Text(c));
    }
}

void dlgMergeMemberLogic::fpSpread1_Click(int row, const Grid::SpreadSheet& fpSpread1)
{
    // A click outside the rows clears the earlier choice: with 5 members, row 0 or 6 gives 0.
    lblMemberId = row >= 1 && row <= fpSpread1.MaxRows() ? fpSpread1.TagValue(1, row) : 0;
}
