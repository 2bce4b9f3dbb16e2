// The Gos tab's next-go rules: the loaded go's own columns, each written when its control is clicked.
#include "setup/frmSetupLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "model/Codes.h"
#include "model/ModelSql.h"
#include "platform/WriteTransaction.h"

namespace {

constexpr int kMaxCount = 32767;

struct RuleColumn {
    const char* column;
    bool SetupFields::*box;
    bool clsEvent::*value;
};

RuleColumn Column(frmSetupLogic::NextRule rule)
{
    using R = frmSetupLogic::NextRule;
    switch (rule) {
    case R::Advance: return {"EventNextAutoAdv", &SetupFields::chkAdvance, &clsEvent::EventNextAutoAdv};
    case R::Ok: return {"EventNextOK", &SetupFields::chkOk, &clsEvent::EventNextOK};
    case R::Nt: return {"EventNextNT", &SetupFields::chkNt, &clsEvent::EventNextNT};
    case R::Valid: return {"EventNextValid", &SetupFields::chkValid, &clsEvent::EventNextValid};
    case R::ValidEach: return {"EventNextValidEach", &SetupFields::chkValidEach, &clsEvent::EventNextValidEach};
    case R::Handicap: return {"EventNextHandicap", &SetupFields::optHandicap, &clsEvent::EventNextHandicap};
    case R::Stock: return {"EventNextStock", &SetupFields::chkStock, &clsEvent::EventNextStock};
    case R::Position: return {"EventNextPosition", &SetupFields::chkPosition, &clsEvent::EventNextPosition};
    case R::Team: return {"EventNextTeam", &SetupFields::chkEntry, &clsEvent::EventNextTeam};
    }
    return {};
}

// The boxes of the rules, each with the event's property it shows.
const std::pair<bool SetupFields::*, bool clsEvent::*> kRuleBoxes[] = {
    {&SetupFields::chkAdvance, &clsEvent::EventNextAutoAdv}, {&SetupFields::chkOk, &clsEvent::EventNextOK},
    {&SetupFields::chkNt, &clsEvent::EventNextNT},           {&SetupFields::chkValid, &clsEvent::EventNextValid},
    {&SetupFields::chkValidEach, &clsEvent::EventNextValidEach}, {&SetupFields::chkNextAll, &clsEvent::EventNextAll},
    {&SetupFields::chkTopN, &clsEvent::EventNextTopN},       {&SetupFields::chkTopPer, &clsEvent::EventNextTopPer},
    {&SetupFields::optHandicap, &clsEvent::EventNextHandicap}, {&SetupFields::chkStock, &clsEvent::EventNextStock},
    {&SetupFields::chkPosition, &clsEvent::EventNextPosition}, {&SetupFields::chkEntry, &clsEvent::EventNextTeam},
};

int ShownDrawOrder(int stored)
{
    switch (stored) {
    case NextLowHigh:
    case NextHighLow:
    case NextRandom:
    case NextReverse: return stored;
    default: return NextOriginal; // 4, and 0 on a go whose rules were never set
    }
}

} // namespace

void frmSetupLogic::ShowNextRules()
{
    const clsEvent& e = *m_oEvent;
    fields.txtNextNum = QString::number(e.EventNextNum);
    if (fields.goRulesEnabled) {
        for (const auto& [box, value] : kRuleBoxes) fields.*box = e.*value;
        fields.nextDrawOrder = ShownDrawOrder(e.EventNextDrawOrder);
        return;
    }
    // A first go has no sources: its rules show cleared, "N/T" ticked; the handicap box keeps its state.
    for (const auto& [box, value] : kRuleBoxes)
        if (box != &SetupFields::optHandicap) fields.*box = false;
    fields.chkNt = true;
    fields.nextDrawOrder = 0;
}

bool frmSetupLogic::WriteNextRule(const char* column, const QVariant& value)
{
    return ModelSql::Write(QStringLiteral("update ShowEvents set ") + QLatin1String(column) + QStringLiteral(" = ? where RaceId = ? and EventId = ?"),
                           {value, m_oEvent->ShowId, m_oEvent->EventId});
}

// Every rule handler: an event must be loaded and its rules open to change; once written, the event
// in memory takes the boxes, and when not, the boxes show the stored rules again.
ActionResult frmSetupLogic::WriteRules(const std::function<bool()>& writes)
{
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    if (!fields.goRulesEnabled) return ActionResult::Declined();
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), writes);
    if (!ScreenErrors::Report(result)) {
        ShowNextRules();
        return result;
    }
    clsEvent& e = *m_oEvent;
    for (const auto& [box, value] : kRuleBoxes) e.*value = fields.*box;
    if (fields.nextDrawOrder != 0) e.EventNextDrawOrder = fields.nextDrawOrder;
    return result;
}

ActionResult frmSetupLogic::NextRule_Click(NextRule rule)
{
    const RuleColumn c = Column(rule);
    return WriteRules([&] { return WriteNextRule(c.column, fields.*c.box ? 1 : 0); });
}

bool frmSetupLogic::WriteTopGroup(TopGroup box)
{
    struct Member {
        const char* column;
        bool SetupFields::*field;
        TopGroup others[2]; // cleared and written after it, in this order
    };
    static const Member group[] = {
        {"EventNextAll", &SetupFields::chkNextAll, {TopGroup::TopPer, TopGroup::TopN}},
        {"EventNextTopN", &SetupFields::chkTopN, {TopGroup::TopPer, TopGroup::All}},
        {"EventNextTopPer", &SetupFields::chkTopPer, {TopGroup::TopN, TopGroup::All}},
    };
    const Member& m = group[static_cast<int>(box)];
    const bool on = fields.*m.field;
    if (!WriteNextRule(m.column, on ? 1 : 0)) return false;
    if (!on) return true; // a clear box writes only itself
    for (TopGroup other : m.others) {
        fields.*group[static_cast<int>(other)].field = false;
        if (!WriteTopGroup(other)) return false;
    }
    return true;
}

ActionResult frmSetupLogic::TopGroup_Change(TopGroup box)
{
    return WriteRules([&] { return WriteTopGroup(box); });
}

ActionResult frmSetupLogic::chkNextAll_Change() { return TopGroup_Change(TopGroup::All); }

ActionResult frmSetupLogic::chkTopN_Change() { return TopGroup_Change(TopGroup::TopN); }

ActionResult frmSetupLogic::chkTopPer_Change() { return TopGroup_Change(TopGroup::TopPer); }

ActionResult frmSetupLogic::NextDrawOrder_Click(int code)
{
    if (fields.nextDrawOrder != code) return ActionResult::Declined(); // the option that lost the selection
    return WriteRules([&] { return WriteNextRule("EventNextDrawOrder", code); });
}

ActionResult frmSetupLogic::txtNextNum_LostFocus()
{
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    bool isNumber = false;
    const int n = fields.txtNextNum.trimmed().toInt(&isNumber);
    const int stored = m_oEvent->EventNextNum;
    if (!isNumber || n < 0 || n > kMaxCount || n == stored) {
        fields.txtNextNum = QString::number(stored); // not a count, or unchanged: the stored one again
        return ActionResult::Declined();
    }
    const ActionResult result = WriteRules([&] { return WriteNextRule("EventNextNum", n); });
    if (result) m_oEvent->EventNextNum = n;
    fields.txtNextNum = QString::number(m_oEvent->EventNextNum);
    return result;
}
