// The cheque layout's boxes and the test print.
#include "config/frmConfigLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "platform/Values.h"
#include "platform/report/Paint.h"

#include <cmath>

namespace {

using F = frmConfigLogic::Fields;
using Cheque::Layout;

// The text as a number, or nothing while it holds none (empty, "-", ".", "inf").
std::optional<double> Number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

// One table drives loading, saving and the page layout, so a row added here is picked up by
// LoadChequeBoxes and PageLayout without further code. The lambdas capture nothing, which lets
// them convert to the plain function pointers that ChequeBox::place holds. The vector is static,
// so the returned reference stays valid.
const std::vector<frmConfigLogic::ChequeBox>& frmConfigLogic::ChequeBoxes()
{
    static const std::vector<ChequeBox> boxes{
        {"txtCheckAmtX", "CheckAmtX", &F::txtCheckAmtX, [](Layout& l) -> double& { return l.amount.x; }},
        {"txtCheckAmtY", "CheckAmtY", &F::txtCheckAmtY, [](Layout& l) -> double& { return l.amount.y; }},
        {"txtCheckWordsX", "CheckWordsX", &F::txtCheckWordsX, [](Layout& l) -> double& { return l.words.x; }},
        {"txtCheckWordsY", "CheckWordsY", &F::txtCheckWordsY, [](Layout& l) -> double& { return l.words.y; }},
        {"txtCheckNameX", "CheckNameX", &F::txtCheckNameX, [](Layout& l) -> double& { return l.name.x; }},
        {"txtCheckNameY", "CheckNameY", &F::txtCheckNameY, [](Layout& l) -> double& { return l.name.y; }},
        {"txtCheckMemoX", "CheckMemoX", &F::txtCheckMemoX, [](Layout& l) -> double& { return l.memo.x; }},
        {"txtCheckMemoY", "CheckMemoY", &F::txtCheckMemoY, [](Layout& l) -> double& { return l.memo.y; }},
        {"txtCheckDetailX", "CheckDetailX", &F::txtCheckDetailX, [](Layout& l) -> double& { return l.detail.x; }},
        {"txtCheckDetailY", "CheckDetailY", &F::txtCheckDetailY, [](Layout& l) -> double& { return l.detail.y; }},
        {"txtCheckPrintDateX", "CheckPrintDateX", &F::txtCheckPrintDateX, [](Layout& l) -> double& { return l.date.x; }},
        {"txtCheckPrintDateY", "CheckPrintDateY", &F::txtCheckPrintDateY, [](Layout& l) -> double& { return l.date.y; }},
        {"txtAddressBlockX", "AddressBlockX", &F::txtAddressBlockX, [](Layout& l) -> double& { return l.address.x; }},
        {"txtAddressBlockY", "AddressBlockY", &F::txtAddressBlockY, [](Layout& l) -> double& { return l.address.y; }},
        {"txtCheckStart2", "CheckStart2", &F::txtCheckStart2, [](Layout& l) -> double& { return l.start2; }},
        {"txtCheckStart3", "CheckStart3", &F::txtCheckStart3, [](Layout& l) -> double& { return l.start3; }},
    };
    return boxes;
}

void frmConfigLogic::LoadChequeBoxes()
{
    // Read as the cheques read it; an unreadable row shows 0 everywhere.
    Layout stored = Cheque::ReadLayout().value_or(Layout{});
    // Only fields is filled here; m_shown, against which ChequeBox_Change compares, is left alone.
    // QString::number keeps six significant digits, so a stored 3.1234567 shows as 3.12346.
    for (const ChequeBox& b : ChequeBoxes()) fields.*b.field = QString::number(b.place(stored));
}

ActionResult frmConfigLogic::ChequeBox_Change(const ChequeBox& box)
{
    const std::optional<double> value = Number(fields.*box.field);
    // The comparison is between numbers, not texts: with "2.5" stored, typing "2.50" writes
    // nothing. A half-typed "-" is no number, so it is declined and stays in the box for the user
    // to finish. If the shown text holds no number, a valid new value counts as different and is
    // written.
    if (!value || value == Number(m_shown.*box.field)) return ActionResult::Declined();
    const ActionResult done = WriteSetting(box.column, *value);
    if (!done) {
        // After a refused write the box goes back to the last stored text, so fields and m_shown
        // agree again.
        fields.*box.field = m_shown.*box.field;
        return done;
    }
    m_shown.*box.field = fields.*box.field;
    return done;
}

void frmConfigLogic::ChequeBox_LostFocus(const ChequeBox& box)
{
    // Nothing needs writing here: ChequeBox_Change declined the unusable text, so m_shown still
    // holds the last stored one.
    if (!Number(fields.*box.field)) fields.*box.field = m_shown.*box.field;
}

Layout frmConfigLogic::PageLayout() const
{
    Layout layout;
    // Each place function returns a reference into the layout, so the assignment goes straight
    // into the right coordinate. The settings row is not read, which is why the values on the page
    // count here even when they were not stored.
    for (const ChequeBox& b : ChequeBoxes()) b.place(layout) = Values::Val(fields.*b.field);
    layout.triple = fields.chkTripleCheck;
    return layout;
}

ActionResult frmConfigLogic::cmdTestPrint_Click()
{
    // PrintTestCheck only returns its result; passing it to ScreenErrors happens here, so a caller
    // that uses PrintTestCheck directly must handle a failure itself.
    const ActionResult done = PrintTestCheck();
    ScreenErrors::Report(done);
    return done;
}

ActionResult frmConfigLogic::PrintTestCheck()
{
    // The document starts empty, so a second test print does not add to the pages of the first. It
    // stays in the member after printing, even after a failed print, and LastTestPrint hands it
    // out.
    m_testPrint = {};
    Report::PageWriter out(m_testPrint);
    Cheque::DrawSample(out, PageLayout());
    const ActionResult printed = Report::Print(m_testPrint, Module1::OutputPath, QStringLiteral("Test Check"));
    if (!printed) return ActionResult::Failed(QStringLiteral("The test check could not be printed. ") + printed.Message);
    return printed;
}
