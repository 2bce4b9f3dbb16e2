/*
 * Checks the readers that take records and fields out of an association's XML reply, using literal
 * replies and no service. The positional readers count from 1 and the named readers look a field
 * up within a table; both give an empty string for whatever is not there. ReadReply is the
 * stricter way in: it checks shape and size first, then returns the records or a reason for
 * refusing. The positional readers have no way to pass on a reason, so a refused reply looks to
 * them like one with no records.
 */
#include "association/ReplyRecords.h"
#include "association/XmlReply.h"
#include "platform/XmlLimits.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// The records differ in length on purpose. Field 3 of the first is present but empty, while the
// second has no field 3; both must read as empty text.
const QString kTwoRecords = QStringLiteral(
    "<NewDataSet>\n"
    "  <Table><Name>Ann</Name><City>Cody</City><Notes/></Table>\n"
    "  <Table><Name>Bo</Name><City>Ely</City></Table>\n"
    "</NewDataSet>");

TEST(XmlReply, RecordsAndFieldsByPosition)
{
    struct Case {
        const char* what;
        QString reply;
        int count;
        int record, field;
        QString text;
    };
    // Record 0 and field 0 are out of range, not the first of their kind. A reply that opens with
    // an XML declaration counts as having no records here, even though its root holds a Table. A
    // null and an empty QString compare equal, so the text alone cannot tell a missing field from
    // an empty one.
    const Case cases[] = {
        {"a field", kTwoRecords, 2, 2, 2, QStringLiteral("Ely")},
        {"the first field", kTwoRecords, 2, 1, 1, QStringLiteral("Ann")},
        {"record 0", kTwoRecords, 2, 0, 1, {}},
        {"one past the last record", kTwoRecords, 2, 3, 1, {}},
        {"field 0", kTwoRecords, 2, 1, 0, {}},
        {"past the last field", kTwoRecords, 2, 2, 3, {}},
        {"an empty field element", kTwoRecords, 2, 1, 3, {}},
        {"an empty root", QStringLiteral("<NewDataSet/>"), 0, 1, 1, {}},
        {"a declaration first", QStringLiteral("<?xml version=\"1.0\"?><NewDataSet><Table><A>1</A></Table></NewDataSet>"), 0, 1, 1, {}},
        {"not XML", QStringLiteral("Server busy"), 0, 1, 1, {}},
        {"an empty reply", QString(), 0, 1, 1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlRecordCount(c.reply), c.count) << c.what;
        EXPECT_EQ(XmlRecordField(c.reply, c.record, c.field), c.text) << c.what;
    }
}

TEST(XmlReply, FieldsByName)
{
    // The first Table has no DisplayConfirm, so the lookup has to go on to the next Table instead
    // of stopping at the first. Field names match in any case, table names only exactly.
    const QString reply = QStringLiteral(
        "<NewDataSet><Table><Other>x</Other></Table><Table><DisplayConfirm>C-17</DisplayConfirm></Table>"
        "<Table1><EID>4</EID><CO1></CO1></Table1></NewDataSet>");
    struct Case {
        const char* what;
        QString table, field, text;
    };
    const Case cases[] = {
        {"the second record has it", QStringLiteral("Table"), QStringLiteral("DisplayConfirm"), QStringLiteral("C-17")},
        {"field name in any case", QStringLiteral("Table"), QStringLiteral("displayconfirm"), QStringLiteral("C-17")},
        {"table name case counts", QStringLiteral("TABLE"), QStringLiteral("DisplayConfirm"), {}},
        {"another table", QStringLiteral("Table1"), QStringLiteral("eid"), QStringLiteral("4")},
        {"an empty field", QStringLiteral("Table1"), QStringLiteral("CO1"), {}},
        {"no such field", QStringLiteral("Table1"), QStringLiteral("CO2"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlTableField(reply, c.table, c.field), c.text) << c.what;

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(reply));
    // These readers work on one node already found, so the search stays within that entry. EID is
    // its first field, which makes position 1 and the name "Eid" give the same text.
    const QDomNodeList entries = doc.elementsByTagName(QStringLiteral("Table1"));
    EXPECT_EQ(XmlNodeField(entries.at(0), QStringLiteral("Eid")), QStringLiteral("4"));
    EXPECT_EQ(XmlNodeField(entries.at(0), QStringLiteral("PerfId")), QString());
    EXPECT_EQ(XmlField(entries.at(0), 1), QStringLiteral("4"));
}

// Elements nested depth deep, the innermost holding a text.
QString Nested(int depth)
{
    // Nested(2) gives <a><a>x</a></a>: depth counts elements, the root included.
    return QStringLiteral("<a>").repeated(depth) + QStringLiteral("x") + QStringLiteral("</a>").repeated(depth);
}

// The wrapper adds three levels of its own around inner.
QString InAField(const QString& inner) { return QStringLiteral("<NewDataSet><Table><F>") + inner + QStringLiteral("</F></Table></NewDataSet>"); }

// A reply is refused with its reason when it is not XML or past the limits, before a tree is built
// of it; within them it is read whole.
TEST(ReplyRecords, ARepliesShapeDecidesWhetherItIsRead)
{
    // The wrapper with an empty field is 47 characters. Filling the field with MaxSize minus 47
    // characters makes a reply of exactly the limit, and one more goes past it.
    const qsizetype frame = InAField(QString()).size();
    // Each entity repeats the one before it 20 times, so &d; stands for 20 x 20 x 20 = 8,000
    // copies of a. The reply itself is short and shallow, so neither the size nor the depth limit
    // catches it; the parser has to give up, which is reported as "not XML".
    const QString bomb = QStringLiteral(
        "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<NewDataSet><Table><L>&d;</L></Table></NewDataSet>");
    struct Case {
        const char* what;
        QString reply;
        int records;        // records read; -1: refused
        const char* reason; // a part of the refusal
    };
    // At the depth limit the count is 1 because the root's single child is the one record, however
    // deep it goes.
    const Case cases[] = {
        {"a data set", kTwoRecords, 2, ""},
        {"nested 1,000,000 deep", Nested(1000000), -1, "nested more than 64 deep"},
        {"nested 40,000 deep", Nested(40000), -1, "nested more than 64 deep"},
        {"nested 40,000 deep in a field", InAField(Nested(40000)), -1, "nested more than 64 deep"},
        {"nested to the limit", Nested(XmlLimits::MaxDepth), 1, ""},
        {"one past the limit", Nested(XmlLimits::MaxDepth + 1), -1, "nested more than 64 deep"},
        {"20 MB in all", InAField(QString(XmlLimits::MaxSize - frame, QLatin1Char('x'))), 1, ""},
        {"one character past 20 MB", InAField(QString(XmlLimits::MaxSize - frame + 1, QLatin1Char('x'))), -1, "larger than 20 MB"},
        {"not XML", QStringLiteral("Server busy"), -1, "not XML"},
        {"cut short", QStringLiteral("<NewDataSet><Table>"), -1, "not XML"},
        {"entities past the parser's limit", bomb, -1, "not XML"},
    };
    for (const Case& c : cases) {
        QString error;
        const auto read = ReadReply(c.reply, &error);
        // Asserted, not expected: the branch below depends on the outcome being the right one. A
        // reply that was read must leave the error text empty.
        ASSERT_EQ(read.has_value(), c.records >= 0) << c.what << ": " << error.toStdString();
        if (read) {
            EXPECT_EQ(int(read->records.size()), c.records) << c.what;
            EXPECT_TRUE(error.isEmpty()) << c.what;
        } else {
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
        }
    }
    // The positional readers take such a reply for no records.
    EXPECT_EQ(XmlRecordCount(InAField(Nested(40000))), 0);
    EXPECT_EQ(XmlRecordField(InAField(Nested(40000)), 1, 1), QString());
}

TEST(ReplyRecords, EveryElementWithFieldsIsARecordInDocumentOrder)
{
    QString error;
    // T1 is a record, and so is B inside it. B also counts as a field of T1, whose value is all
    // the text beneath it: "23". The root R is not listed, although it has children.
    const auto read = ReadReply(QStringLiteral("<R><T1><A>1</A><B><C>2</C><D>3</D></B></T1><T2><E>4</E></T2><F/></R>"), &error);
    ASSERT_TRUE(read) << error.toStdString();
    QStringList names, values;
    for (const ReplyRecord& r : read->all) {
        names << r.name;
        values << r.values.join(QLatin1Char(','));
    }
    EXPECT_EQ(names, (QStringList{"T1", "B", "T2"}));
    EXPECT_EQ(values, (QStringList{"1,23", "2,3", "4"}));
    // records holds the root's direct children, T1, T2 and F, with or without fields. all leaves
    // out F, which has none, and adds the nested B.
    ASSERT_EQ(read->records.size(), 3u);
    EXPECT_EQ(read->records[2].name, QStringLiteral("F"));
}

} // namespace
