#include "association/XmlReply.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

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
    const QDomNodeList entries = doc.elementsByTagName(QStringLiteral("Table1"));
    EXPECT_EQ(XmlNodeField(entries.at(0), QStringLiteral("Eid")), QStringLiteral("4"));
    EXPECT_EQ(XmlNodeField(entries.at(0), QStringLiteral("PerfId")), QString());
    EXPECT_EQ(XmlField(entries.at(0), 1), QStringLiteral("4"));
}

} // namespace
