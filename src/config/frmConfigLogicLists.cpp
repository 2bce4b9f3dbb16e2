// The name lists of the "Events" tab, the sanctioning associations and the home association.
#include "config/frmConfigLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace {

// The table and column behind each plain list. RatingDesc's column is a keyword: quoted.
struct ListTable {
    const char* table;
    const char* column;
};

// The names returned here are placed directly in SQL text, so they must remain fixed constants;
// names typed by the user travel as parameters instead. Assoc leaves the switch and gets the table
// after it.
ListTable TableOf(frmConfigLogic::List list)
{
    switch (list) {
    case frmConfigLogic::List::Fees: return {"Fees", "FeeDesc"};
    case frmConfigLogic::List::Events: return {"Events", "EventName"};
    case frmConfigLogic::List::Classes: return {"ShowCategory", "Category"};
    case frmConfigLogic::List::Ratings: return {"RatingDesc", "\"desc\""};
    case frmConfigLogic::List::Assoc: break;
    }
    return {"MemberAssoc", "AssocDesc"};
}

// The query must return the text in column 0 and a number in column 1, which becomes the item's
// data. Afterwards the first item is selected and shown in the box; an empty result gives index
// -1.
void Fill(frmConfigLogic::NameBox& box, const QString& sql)
{
    box.list.Clear();
    for (Recordset rs = Module1::ExecSql(sql); !rs.Bof() && !rs.Eof(); rs.MoveNext())
        box.list.Add(rs.Text(0), Values::ToLong(rs.Value(1)));
    box.list.index = box.list.Count() > 0 ? 0 : -1;
    box.text = box.list.Text();
}

void FillList(frmConfigLogic::NameBox& box, frmConfigLogic::List list)
{
    if (list == frmConfigLogic::List::Assoc) {
        // Ids 0 and 1 are left out of the drop-down: 0 is the home association, which has its own
        // box, and cmdRemove_Click refuses both.
        Fill(box, QStringLiteral("select AssocDesc, AssocId from MemberAssoc where AssocId > 1 order by AssocId"));
        return;
    }
    const ListTable t = TableOf(list);
    // The plain lists have no id to carry, so the query supplies a constant 0 as the second column
    // that Fill expects.
    Fill(box, QStringLiteral("select %1, 0 from %2 order by rowid").arg(QLatin1String(t.column), QLatin1String(t.table)));
}

// LoadLists fills just the lists named here. A new List value must be added here and also given
// its case in TableOf and Box, or it would fall through to the associations.
constexpr frmConfigLogic::List AllLists[] = {frmConfigLogic::List::Fees, frmConfigLogic::List::Events, frmConfigLogic::List::Classes,
                                             frmConfigLogic::List::Ratings, frmConfigLogic::List::Assoc};

} // namespace

// Returns a reference into fields, so changes made through it show up in the page's values
// directly.
frmConfigLogic::NameBox& frmConfigLogic::Box(List list)
{
    switch (list) {
    case List::Fees: return fields.cbxFees;
    case List::Events: return fields.cbxEvents;
    case List::Classes: return fields.cbxClasses;
    case List::Ratings: return fields.cbxRatings;
    case List::Assoc: break;
    }
    return fields.cbxAssoc;
}

void frmConfigLogic::LoadLists()
{
    for (List list : AllLists) FillList(Box(list), list);
    fields.txtHomeAssoc = Values::Text(Module1::ExecSql(QStringLiteral("select AssocDesc from MemberAssoc where AssocId = 0")).Value(0));
}

ActionResult frmConfigLogic::cmdAdd_Click(List list)
{
    NameBox& box = Box(list);
    const QString name = box.text; // as typed
    // Duplicates are found without regard to case: with "Open" in the list, "open" is declined.
    // The test looks at the loaded items, not at the table.
    for (const ListItem& item : box.list.items)
        if (item.text.toUpper() == name.toUpper()) return ActionResult::Declined();
    // Set inside the write and used after it for the new list item. It stays 0 for the plain
    // lists, which matches what Fill loads for them.
    qint64 id = 0;
    // For an association the highest id is read in the same write as the insert. A highest id of 5
    // gives 6; with only the home row, 0 + 1 gives 1, which is raised to 2, the lowest id that
    // FillList shows.
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        if (list != List::Assoc) {
            const ListTable t = TableOf(list);
            return Module1::ExecOk(QStringLiteral("insert into %1 (%2) values (?)").arg(QLatin1String(t.table), QLatin1String(t.column)),
                                   {name});
        }
        // Ids above the home row's; 1 is never given out here.
        id = std::max<qint64>(2, Values::ToLong(Module1::ExecSql(QStringLiteral("select max(AssocId) from MemberAssoc")).Value(0)) + 1);
        return Module1::ExecOk(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (?, ?)"), {id, name});
    });
    if (!ScreenErrors::Report(done)) return done;
    // The item is appended only after the insert succeeded. It carries the new id, which
    // cmdRemove_Click later reads from the item's data.
    box.list.Add(name, id);
    box.list.index = box.list.Count() - 1;
    return done;
}

ActionResult frmConfigLogic::cmdRemove_Click(List list)
{
    if (list == List::Assoc) {
        NameBox& box = fields.cbxAssoc;
        // The match is case-sensitive here, unlike in cmdAdd_Click, so a text that differs from
        // the listed name even in case removes nothing.
        const int at = box.list.FindText(box.text, Qt::CaseSensitive);
        if (at < 0) return ActionResult::Declined();
        const qint64 id = box.list.items[at].data;
        if (id == 0 || id == 1) return ActionResult::Declined();
        // Both uses are counted before anything changes, so the question names just the effects
        // that apply. An association that neither events nor ratings use is deleted without a
        // question.
        const bool events = Values::ToLong(Module1::ExecSql(QStringLiteral("select count(*) from ShowEvents where EventAssocId = ?"), {id})
                                               .Value(0))
                            > 0;
        const bool ratings =
            Values::ToLong(Module1::ExecSql(QStringLiteral("select count(*) from MemberRating where AssocId = ?"), {id}).Value(0)) > 0;
        if (events || ratings) {
            QString text;
            if (events)
                text += QStringLiteral("There are events that are sanctioned with this Association.  Deleting this Association will "
                                       "reset these events to the home association.\r\n");
            if (ratings) text += QStringLiteral("There are members with ratings for this Association.  These ratings will be deleted. \r\n");
            text += QStringLiteral("Are you sure? ");
            if (Ask::MsgBox(text, Ask::Buttons::YesNo, QStringLiteral("Info")) != Ask::Answer::Yes) return ActionResult::Declined();
        }
        // The rows that refer to the association are dealt with before the association itself:
        // events move to the home association, id 0, and ratings are deleted. The && chain stops
        // at the first statement that fails and hands that result to Perform.
        const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
            return Module1::ExecOk(QStringLiteral("update ShowEvents set EventAssocId = 0 where EventAssocId = ?"), {id})
                   && Module1::ExecOk(QStringLiteral("delete from MemberRating where AssocId = ?"), {id})
                   && Module1::ExecOk(QStringLiteral("delete from MemberAssoc where AssocId = ?"), {id});
        });
        if (!ScreenErrors::Report(done)) return done;
        FillList(box, List::Assoc);
        return done;
    }
    NameBox& box = Box(list);
    const QString name = box.text;
    // "None" is kept in whatever case it is typed, and the test comes before the search so that
    // the user is told the reason.
    if (list == List::Ratings && name.toUpper() == QLatin1String("NONE")) {
        Ask::MsgBox(QStringLiteral("Cannot remove this description"), Ask::Buttons::OK, QStringLiteral("Info"));
        return ActionResult::Declined();
    }
    if (box.list.FindText(name, Qt::CaseSensitive) < 0) return ActionResult::Declined();
    const ListTable t = TableOf(list);
    // The plain lists are deleted by name, as they carry no id, so every row holding exactly this
    // name goes. Refilling the box from the table then shows the result and selects the first
    // item.
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        return Module1::ExecOk(QStringLiteral("delete from %1 where %2 = ?").arg(QLatin1String(t.table), QLatin1String(t.column)), {name});
    });
    if (!ScreenErrors::Report(done)) return done;
    FillList(box, list); // as the table now has it
    return done;
}

ActionResult frmConfigLogic::txtHomeAssoc_LostFocus()
{
    const QString trimmed = fields.txtHomeAssoc.trimmed();
    // A cleared box is stored as a single space rather than as an empty text, while " Club " is
    // stored as "Club". The comparison with m_shown uses this prepared form, so added blanks alone
    // cause no write.
    const QString name = trimmed.isEmpty() ? QStringLiteral(" ") : trimmed;
    if (name == m_shown.txtHomeAssoc) return ActionResult::Declined();
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        // The home row may not exist yet, so the count decides between an update and an insert
        // with the fixed id 0.
        const bool there =
            Values::ToLong(Module1::ExecSql(QStringLiteral("select count(*) from MemberAssoc where AssocId = 0")).Value(0)) > 0;
        return there ? Module1::ExecOk(QStringLiteral("update MemberAssoc set AssocDesc = ? where AssocId = 0"), {name})
                     : Module1::ExecOk(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (0, ?)"), {name});
    });
    // The box is set from m_shown in either case: after a success it shows the trimmed name just
    // stored, after a refusal the earlier one.
    if (ScreenErrors::Report(done)) m_shown.txtHomeAssoc = name;
    fields.txtHomeAssoc = m_shown.txtHomeAssoc;
    return done;
}
