/*
 * Builds the contestant accounts page in code and carries values between its widgets and m_logic,
 * which does the work. A signal goes through Act or Write: the widgets are copied into the logic's
 * fields, the handler runs, and the fields are copied back to the widgets. The grids are outside
 * this copying, because the logic holds their sheets directly. The constructor depends on its
 * order: widgets first, then the logic that takes their sheets, then the connections that call the
 * logic.
 */
#include "accounts/frmShowEntryAccounts.h"

#include "accounts/frmShowEntryBalance.h"
#include "accounts/frmShowEntryPaymentDetail.h"
#include "accounts/frmShowEntryStalls.h"

#include "core/ScreenErrors.h"
#include "accounts/frmShowEntryAccountsEarnings.h"
#include "platform/OpeningCombo.h"
#include "platform/ChoiceWidgets.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using NamedWidgets::Button;
using NamedWidgets::Named;

namespace {

constexpr int kOtherLimit = 420; // pixels: the events grid keeps the larger part of the page

Grid::Spread* MakeGrid(QWidget* parent, const char* name) { return Named(new Grid::Spread(parent), QLatin1String(name)); }

// The text and the blue are only the starting state: ShowFields writes the text from the logic's
// fields and may turn lblBalance red.
QLabel* Amount(QWidget* parent, const char* name)
{
    auto* label = Named(new QLabel(QStringLiteral("$0.00"), parent), QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    return label;
}

QFrame* Rule(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    return line;
}

void SetText(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

// QLineEdit::setText moves the cursor to the end and drops selection and undo steps, so a box
// whose text is unchanged is left alone.
void SetText(QLineEdit* box, const QString& text)
{
    if (box->text() != text) box->setText(text);
}

} // namespace

frmShowEntryAccounts::frmShowEntryAccounts(QWidget* feesTab, const Choice& cbxRace, frmShowEntryAccountsLogic::Host host)
    : QWidget(feesTab), m_cbxRace(cbxRace)
{
    setObjectName(QStringLiteral("frmShowEntryAccounts"));
    Build();
    // Lets a long action show its progress midway. User input is held back while events are
    // processed, so a click cannot start a second action inside the running one. It must be set
    // before host is moved into the logic.
    host.Repaint = [this] {
        ShowFields();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_logic = std::make_unique<frmShowEntryAccountsLogic>(
        frmShowEntryAccountsLogic::Sheets{fpSpread2->Sheet(), fpOther->Sheet(), fpSpread4->Sheet(), fpSpread5->Sheet()}, cbxRace,
        std::move(host));
    auto* layout = new QVBoxLayout(feesTab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    // The tab is this widget's parent, which is how eventFilter recognises it. Installed after
    // m_logic exists, because its Show event leads to a Reload.
    feesTab->installEventFilter(this);
    // Connected after Build, so the currentChanged that the first addTab sends does not ask for a
    // Reload while there is no logic yet.
    Connect();
    ShowFields();
}

frmShowEntryAccounts::~frmShowEntryAccounts() = default;

void frmShowEntryAccounts::Build()
{
    vaTabPro3 = Named(new QTabWidget(this), QStringLiteral("vaTabPro3"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(vaTabPro3);
    auto* page = new QWidget(vaTabPro3);
    auto* balanceDetail = new QWidget(vaTabPro3);
    // Must stay the first tab: eventFilter and Connect take index 0 to mean this page. The doubled
    // ampersand shows as one; a single one would mark a shortcut key.
    vaTabPro3->addTab(page, QStringLiteral("Contestant Entries && Fees"));
    vaTabPro3->addTab(balanceDetail, QStringLiteral("Balance Detail"));
    auto* paymentDetail = new QWidget(vaTabPro3);
    vaTabPro3->addTab(paymentDetail, QStringLiteral("Payment Detail"));
    m_paymentDetail = new frmShowEntryPaymentDetail(paymentDetail, m_cbxRace);
    auto* earningsDetail = new QWidget(vaTabPro3);
    vaTabPro3->addTab(earningsDetail, QStringLiteral("Earnings Detail"));
    m_earnings = new frmShowEntryAccountsEarnings(earningsDetail, m_cbxRace);

    // The contestant picker: four columns, the box shows the name.
    cbxName1 = Named(new OpeningCombo(page), QStringLiteral("cbxName1"));
    ChoiceWidgets::UseListModel(*cbxName1, {QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Notes")});
    auto* view = new QTreeView(cbxName1);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    cbxName1->setView(view);
    // Widths are counted in average characters of the view's font, so they follow the font size;
    // the copies box below uses the same measure.
    const int chars = view->fontMetrics().averageCharWidth();
    view->setColumnWidth(0, 30 * chars);
    view->setColumnWidth(3, 40 * chars);
    view->setMinimumWidth(100 * chars);
    // Editable allows typing in the box, and NoInsert keeps typed text from becoming a list entry.
    // This call also creates the line edit, so it has to come before the filter is put on that.
    cbxName1->setEditable(true);
    cbxName1->setInsertPolicy(QComboBox::NoInsert);
    cbxName1->setMaxVisibleItems(20);
    cbxName1->setMinimumContentsLength(30);
    cbxName1->installEventFilter(this);
    // Focus can reach the box or its inner line edit, so eventFilter watches both.
    if (cbxName1->lineEdit()) cbxName1->lineEdit()->installEventFilter(this);

    fpSpread2 = MakeGrid(page, "fpSpread2");
    fpOther = MakeGrid(page, "fpOther");
    fpSpread4 = MakeGrid(page, "fpSpread4");
    fpSpread5 = MakeGrid(page, "fpSpread5");
    fpSpread5->hide(); // the receipt is laid out here and printed, never shown

    // Totals.
    auto* totals = Named(new QGroupBox(QStringLiteral("Contestant Balance"), page), QStringLiteral("fraBalance"));
    // The selector names this box, so the colour does not spread to the widgets inside it.
    totals->setStyleSheet(QStringLiteral("QGroupBox#fraBalance { background-color: rgb(255, 255, 192); }"));
    lblEventFees = Amount(totals, "lblEventFees");
    lblOtherFees = Amount(totals, "lblOtherFees");
    lblFee = Amount(totals, "lblFee");
    lblPayment = Amount(totals, "lblPayment");
    lblBalance = Amount(totals, "lblBalance");
    cmdPrintReciept = Button(totals, "cmdPrintReciept", "Print Receipt");
    txtNoCopies = Named(new QLineEdit(QStringLiteral("1"), totals), QStringLiteral("txtNoCopies"));
    // The validator limits typing to 1 to 20 but lets the box be empty in between, and TakeFields
    // passes on the text as it stands.
    txtNoCopies->setValidator(new QIntValidator(1, 20, txtNoCopies));
    txtNoCopies->setMaximumWidth(6 * chars + 12);
    auto* grid = new QGridLayout(totals);
    int row = 0;
    const std::pair<const char*, QLabel*> lines[] = {{"Events:", lblEventFees}, {"Other:", lblOtherFees}, {"Fees:", lblFee},
                                                     {"Pymt:", lblPayment}, {"Balance:", lblBalance}};
    for (const auto& [caption, label] : lines) {
        // The rules stand above the two sums and take a row each: Events 0, Other 1, rule 2, Fees
        // 3, Pymt 4, rule 5, Balance 6. That leaves row 7 for the print button and the copies.
        if (label == lblFee || label == lblBalance) grid->addWidget(Rule(totals), row++, 0, 1, 2);
        grid->addWidget(new QLabel(QLatin1String(caption), totals), row, 0);
        grid->addWidget(label, row++, 1);
    }
    auto* copies = new QHBoxLayout;
    copies->addWidget(cmdPrintReciept);
    copies->addWidget(new QLabel(QStringLiteral("No of copies"), totals));
    copies->addWidget(txtNoCopies);
    grid->addLayout(copies, row, 0, 1, 2);

    // Hidden holders.
    lblContestantId = Named(new QLabel(page), QStringLiteral("lblContestantId"));
    lblTotalDue = Named(new QLabel(page), QStringLiteral("lblTotalDue"));
    lblTotalPayments = Named(new QLabel(page), QStringLiteral("lblTotalPayments"));
    // ShowFields writes these labels, but TakeFields does not read them back: the logic's fields
    // hold the values that count.
    for (QWidget* w : std::initializer_list<QWidget*>{lblContestantId, lblTotalDue, lblTotalPayments}) w->hide();

    // Payments.
    auto* payments = Named(new QGroupBox(page), QStringLiteral("fraPayment"));
    optCheck = Named(new QRadioButton(QStringLiteral("Check"), payments), QStringLiteral("optCheck"));
    optCash = Named(new QRadioButton(QStringLiteral("Cash"), payments), QStringLiteral("optCash"));
    optCredit = Named(new QRadioButton(QStringLiteral("Credit"), payments), QStringLiteral("optCredit"));
    optcreditearnings = Named(new QRadioButton(QStringLiteral("Credit"), payments), QStringLiteral("optcreditearnings"));
    // Hidden, so the user cannot pick it; it is switched on through the logic's fields, and
    // TakeFields reads it back with the visible options.
    optcreditearnings->hide();
    mskAmt2 = Named(new QLineEdit(payments), QStringLiteral("mskAmt2"));
    mskAmt2->setMaxLength(20);
    mskAmt2->installEventFilter(this);
    txtNote = Named(new QLineEdit(payments), QStringLiteral("txtNote"));
    txtNote->setMaxLength(255);
    cmdAddPayment = Button(payments, "cmdAddPayment", "Add");
    auto* pay = new QVBoxLayout(payments);
    auto* types = new QHBoxLayout;
    for (QRadioButton* o : {optCheck, optCash, optCredit, optcreditearnings}) types->addWidget(o);
    types->addStretch();
    pay->addLayout(types);
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Amount"), payments), 0, 0);
    boxes->addWidget(mskAmt2, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Note"), payments), 1, 0);
    boxes->addWidget(txtNote, 1, 1);
    boxes->addWidget(cmdAddPayment, 1, 2);
    pay->addLayout(boxes);
    pay->addWidget(fpSpread4, 1);
    pay->addWidget(new QLabel(QStringLiteral("Double Click to Remove a Payment or Credit"), payments));
    cmdAddEarnings = Button(payments, "cmdAddEarnings", "Apply Earnings");
    pay->addWidget(cmdAddEarnings, 0, Qt::AlignLeft);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Events"), page));
    left->addWidget(fpSpread2, 1);
    auto* otherColumn = new QVBoxLayout;
    otherColumn->addWidget(new QLabel(QStringLiteral("Other"), page));
    otherColumn->addWidget(fpOther, 1);
    // m_logic is still null at this point. The lambda looks it up when called, so it must not be
    // called before the constructor has created the logic.
    m_stalls = new frmShowEntryStalls(page, m_cbxRace, [this] {
        return frmShowEntryStallsLogic::Contestant{m_logic->ContestantId(), m_logic->fields.cbxName1Text};
    });
    // The button is made by m_stalls but placed here, so m_stalls has to be created before this
    // line.
    otherColumn->addWidget(m_stalls->cmdStalls, 0, Qt::AlignLeft);
    auto* top = new QHBoxLayout;
    top->addLayout(otherColumn, 1);
    top->addWidget(totals, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addLayout(top, 1);
    right->addWidget(payments, 1);
    auto* body = new QHBoxLayout;
    // Three parts to two leave the events grid the wider side when the window grows.
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(cbxName1, 0, Qt::AlignLeft);
    pageLayout->addLayout(body, 1);
    pageLayout->addWidget(m_stalls, 1); // the lower half while open

    cmdPrintAllReceipt = Button(balanceDetail, "cmdPrintAllReceipt", "Print All Receipts");
    auto* detail = new QVBoxLayout(balanceDetail);
    detail->addWidget(cmdPrintAllReceipt, 0, Qt::AlignLeft);
    cmdApplyEarn = Button(balanceDetail, "cmdApplyEarn", "Apply Earnings to All");
    cmdRemoveEarn = Button(balanceDetail, "cmdRemoveEarn", "Remove Applied Earnings");
    auto* earnings = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdApplyEarn, cmdRemoveEarn}) earnings->addWidget(w);
    earnings->addStretch();
    detail->addLayout(earnings);
    m_balance = new frmShowEntryBalance(balanceDetail, m_cbxRace);
    detail->addWidget(m_balance, 1);
    // One progress label on the tab, for the balance Calc and the show-wide earnings actions.
    lblCalc = m_balance->CalcLabel();
}

bool frmShowEntryAccounts::eventFilter(QObject* watched, QEvent* event)
{
    // The tab shown again: the contestant is read again, with what the Entries tab booked meanwhile.
    if (watched == parentWidget() && event->type() == QEvent::Show && vaTabPro3->currentIndex() == 0) {
        // Covers the return to the whole tab with page 0 already in front, when currentChanged
        // does not fire.
        Act(QStringLiteral("frmShowEntry.feesTab_Show"), [this] { m_logic->Reload(); });
        return false;
    }
    // Beyond this test the event is a QFocusEvent, which the cast below relies on.
    if (event->type() != QEvent::FocusIn) return false;
    // The picker opens its list as the user moves into it; the amount box selects its text. The
    // focus that comes back as the list closes (or with the window, or set by the program) does not
    // open it again: the list would never stay closed.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
                        reason == Qt::ShortcutFocusReason;
    if (watched == cbxName1 || (cbxName1->lineEdit() && watched == cbxName1->lineEdit())) {
        if (!byUser) return false;
        // Put off until the focus event has been handled. By then the focus may have moved on or
        // the list may be open, so both are checked again; with the box as context, the call is
        // dropped if the box is gone.
        QTimer::singleShot(0, cbxName1, [box = cbxName1] {
            if (box->hasFocus() && !box->view()->isVisible()) box->showPopup();
        });
    } else if (watched == mskAmt2)
        QTimer::singleShot(0, mskAmt2, [box = mskAmt2] { box->selectAll(); });
    // The filter only watches: false lets the widget handle the event as usual. The amount box
    // selects its text whatever the focus reason, and does so late because the mouse press that
    // brought the focus would clear the selection again.
    return false;
}

void frmShowEntryAccounts::Connect()
{
    // The lambdas below keep this reference, so the logic object must not be exchanged once the
    // signals are connected.
    frmShowEntryAccountsLogic& logic = *m_logic;
    // activated is sent for a choice by the user and not for a change of index from code, so
    // ShowFields does not set off this handler.
    connect(cbxName1, &QComboBox::activated, this,
            [this, &logic] { Act(QStringLiteral("frmShowEntry.cbxName1_Click"), [&logic] { logic.cbxName1_Click(); }); });
    connect(fpOther, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changed) {
        Write(QStringLiteral("frmShowEntry.fpOther_EditMode"), [&logic, col, row, mode, changed] { return logic.fpOther_EditMode(col, row, mode, changed); });
    });
    connect(fpSpread2, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changed) {
        Write(QStringLiteral("frmShowEntry.fpSpread2_EditMode"),
              [&logic, col, row, mode, changed] { return logic.fpSpread2_EditMode(col, row, mode, changed); });
    });
    // A check box ends its edit with its click.
    connect(fpSpread2, &Grid::Spread::ButtonClicked, this, [this, &logic](int col, int row, int) {
        // The click is passed on as an edit that ended (mode 0) with a change (true), so check
        // boxes and typed cells share one handler.
        Write(QStringLiteral("frmShowEntry.fpSpread2_EditMode"), [&logic, col, row] { return logic.fpSpread2_EditMode(col, row, 0, true); });
    });
    connect(cmdAddPayment, &QPushButton::clicked, this,
            [this, &logic] { Write(QStringLiteral("frmShowEntry.cmdAddPayment_Click"), [&logic] { return logic.cmdAddPayment_Click(); }); });
    connect(fpSpread4, &Grid::Spread::DblClick, this, [this, &logic](int col, int row) {
        Write(QStringLiteral("frmShowEntry.fpSpread4_DblClick"), [&logic, col, row] { return logic.fpSpread4_DblClick(col, row); });
    });
    connect(cmdPrintReciept, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmShowEntry.cmdPrintReciept_Click"), [&logic] { logic.cmdPrintReciept_Click(); }); });
    connect(cmdPrintAllReceipt, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmShowEntry.cmdPrintAllReceipt_Click"), [&logic] { logic.cmdPrintAllReceipt_Click(); }); });
    // These three handlers have the same signature, so one loop can connect them through member
    // pointers.
    const std::pair<QPushButton*, ActionResult (frmShowEntryAccountsLogic::*)()> earnings[] = {
        {cmdAddEarnings, &frmShowEntryAccountsLogic::cmdAddEarnings_Click},
        {cmdApplyEarn, &frmShowEntryAccountsLogic::cmdApplyEarn_Click},
        {cmdRemoveEarn, &frmShowEntryAccountsLogic::cmdRemoveEarn_Click}};
    for (const auto& [button, handler] : earnings)
        connect(button, &QPushButton::clicked, this, [this, &logic, button, handler] {
            // The place name is built from the object name: cmdApplyEarn gives
            // "frmShowEntry.cmdApplyEarn_Click". Renaming a button in Build changes this text too.
            Write(QStringLiteral("frmShowEntry.") + button->objectName() + QStringLiteral("_Click"), [&logic, handler] { return (logic.*handler)(); });
        });
    // Showing the contestant's page reads it again: a Paid tick elsewhere may have booked a payment.
    connect(vaTabPro3, &QTabWidget::currentChanged, this, [this, &logic](int index) {
        if (index == 0) Act(QStringLiteral("frmShowEntry.vaTabPro3_Click"), [&logic] { logic.Reload(); });
    });
}

void frmShowEntryAccounts::Act(const QString& where, const std::function<void()>& action)
{
    // Must come before the action: the handler works on the fields, and ShowFields, also when
    // called through Repaint, would overwrite anything typed but not yet taken.
    TakeFields();
    const qint64 contestant = m_logic->ContestantId();
    ScreenErrors::Run(where, action);
    ShowFields();
    // The stalls are loaded again only when the action has switched to another contestant, not
    // after each edit or payment.
    if (m_logic->ContestantId() != contestant)
        m_stalls->Act(QStringLiteral("frmShowEntry.LoadMemberStalls"), [this] { m_stalls->Logic().LoadMemberStalls(); });
}

void frmShowEntryAccounts::Write(const QString& where, const std::function<ActionResult()>& action)
{
    // Stays Done if the action is left before it assigns a result. Report comes after Act, so the
    // widgets already show the new values by then.
    ActionResult result = ActionResult::Done();
    Act(where, [&] { result = action(); });
    ScreenErrors::Report(result);
}

void frmShowEntryAccounts::TakeFields()
{
    // Only what the user can enter is taken. Labels are output, and the picker's text is not read
    // back: cbxName1Text remains what the logic set.
    AccountsFields& f = m_logic->fields;
    ChoiceWidgets::Take(*cbxName1, f.cbxName1);
    f.optCheck = optCheck->isChecked();
    f.optCash = optCash->isChecked();
    f.optCredit = optCredit->isChecked();
    f.optcreditearnings = optcreditearnings->isChecked();
    f.mskAmt2 = mskAmt2->text();
    f.txtNote = txtNote->text();
    f.txtNoCopies = txtNoCopies->text();
}

void frmShowEntryAccounts::ShowFields()
{
    const AccountsFields& f = m_logic->fields;
    ChoiceWidgets::Show(*cbxName1, f.cbxName1);
    // The text is set apart from the selected entry, so typed text that differs from the logic's
    // name is replaced here. Signals are blocked so that this does not count as an edit.
    if (cbxName1->currentText() != f.cbxName1Text) {
        const QSignalBlocker blocker(cbxName1);
        cbxName1->setEditText(f.cbxName1Text);
    }
    const std::pair<QLabel*, const QString*> labels[] = {
        {lblEventFees, &f.lblEventFees}, {lblOtherFees, &f.lblOtherFees}, {lblFee, &f.lblFee},
        {lblPayment, &f.lblPayment},     {lblBalance, &f.lblBalance},     {lblContestantId, &f.lblContestantId},
        {lblTotalDue, &f.lblTotalDue},   {lblTotalPayments, &f.lblTotalPayments}};
    for (const auto& [label, text] : labels) SetText(label, *text);
    lblBalance->setStyleSheet(f.lblBalanceRed ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: rgb(0, 0, 255);"));
    // One option at most: an exclusive group cannot show none, so each is set on its own.
    for (auto [box, on] : {std::pair{optCheck, f.optCheck}, {optCash, f.optCash}, {optCredit, f.optCredit},
                           {optcreditearnings, f.optcreditearnings}}) {
        // While it is exclusive, the checked button ignores setChecked(false), and a cleared
        // choice would stay on screen. Exclusivity is switched back on right away, so the user's
        // next click still clears the other options.
        box->setAutoExclusive(false);
        box->setChecked(on);
        box->setAutoExclusive(true);
    }
    SetText(mskAmt2, f.mskAmt2);
    SetText(txtNote, f.txtNote);
    SetText(txtNoCopies, f.txtNoCopies);
    // The label is shared with m_balance, so a text put there by other code is replaced by the
    // logic's at each call.
    SetText(lblCalc, f.lblCalc);
    lblCalc->setVisible(f.lblCalcVisible);
    // The quantity is typed on the fee's line: the four columns stay whole beside the totals, up
    // to a limit past which a long fee name scrolls.
    const int whole = std::min(kOtherLimit, fpOther->WholeWidth());
    // A whole width of 380 pixels is used as it is, while 500 is held to 420. Measured at each
    // call, since the columns may have changed, and set only when different to spare a new layout.
    if (fpOther->minimumWidth() != whole) fpOther->setMinimumWidth(whole);
}
