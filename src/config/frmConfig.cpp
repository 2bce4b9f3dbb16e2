// The configuration page's controls, laid out tab by tab.
#include "config/frmConfig.h"

#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadHeadings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using NamedWidgets::Button;
using NamedWidgets::Named;

namespace {

// The parent owns the box, so the returned pointer must not be deleted. The length limit cuts text
// set by the program as well as typed text, so a box for longer values has to raise the default of
// 50.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength = 50)
{
    auto* box = Named(new QLineEdit(parent), QLatin1String(name));
    box->setMaxLength(maxLength);
    return box;
}

// A two-digit box of the season start.
QLineEdit* TwoDigits(QWidget* parent, const char* name)
{
    QLineEdit* box = Box(parent, name, 2);
    // The pattern admits zero to two digits and no range, so 13 or 00 can still be typed; the
    // month and day are checked when their box loses the focus.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), box));
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return box;
}

// Keeps the code in a dynamic property, apart from the caption, because ConnectTimer stores that
// property and ShowFields compares it with the field. COM 3 carries 3 and Even carries E, so a
// caption can change without touching stored values.
QRadioButton* Option(QWidget* parent, const char* name, const char* caption, const char* code)
{
    auto* option = Named(new QRadioButton(QLatin1String(caption), parent), QLatin1String(name));
    option->setProperty("code", QLatin1String(code));
    return option;
}

// setLayout hands the layout to the group box and moves its widgets under it, so widgets first
// created with the tab as parent end up as children of the box.
QGroupBox* Group(QWidget* parent, const char* caption, QLayout* layout)
{
    auto* group = new QGroupBox(QLatin1String(caption), parent);
    group->setLayout(layout);
    return group;
}

// Returns a layout without a parent; the caller must put it into a widget or another layout, which
// then owns it. The stretch at the end takes the spare width, so the widgets stay together on the
// left.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch(1);
    return row;
}

} // namespace

// The order matters: the tabs create the widgets and fill m_frames and m_chequeBoxes, the logic
// then takes the team sheet that GeneralTab made, ConnectHandlers needs both, and Form_Load comes
// last because it ends by calling ShowFields, which reads m_logic.
frmConfig::frmConfig(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("frmConfig"));
    auto* layout = new QVBoxLayout(this);
    txtArenaName = Box(this, "txtArenaName");
    QFont bold = txtArenaName->font();
    bold.setBold(true);
    txtArenaName->setFont(bold);
    txtArenaName->setMinimumWidth(txtArenaName->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 25);
    layout->addLayout(Row({new QLabel(QStringLiteral("Vaziz Name"), this), txtArenaName}));
    vaTabPro1 = Named(new QTabWidget(this), QStringLiteral("vaTabPro1"));
    vaTabPro1->addTab(SystemTab(), QStringLiteral("System"));
    vaTabPro1->addTab(EventsTab(), QStringLiteral("Events"));
    vaTabPro1->addTab(GeneralTab(), QStringLiteral("General"));
    vaTabPro1->addTab(ImportTab(), QStringLiteral("Import"));
    layout->addWidget(vaTabPro1, 1);

    // The first callback lets the logic refresh the page without knowing its widgets. Both capture
    // this, which holds because the page owns the logic and destroys it with itself.
    m_logic = std::make_unique<frmConfigLogic>(fpSpread1->Sheet(),
                                               frmConfigLogic::Host{[this] { ShowFields(); }, [this] { txtNewDb->setFocus(); }});
    ConnectHandlers();
    ScreenErrors::Run(QStringLiteral("frmConfig.Form_Load"), [this] { m_logic->Form_Load(); });
}

frmConfig::~frmConfig() = default;

void frmConfig::Form_Activate() { Shell::SetHeaderTitle(QStringLiteral("System Configuration")); }

QWidget* frmConfig::SystemTab()
{
    auto* tab = new QWidget;
    auto* layout = new QGridLayout(tab);
    mskMonth = TwoDigits(tab, "mskMonth");
    mskDay = TwoDigits(tab, "mskDay");
    layout->addWidget(Group(tab, "Year Start Date (MM/YY)", Row({mskMonth, new QLabel(QStringLiteral("/"), tab), mskDay})), 0, 0);

    // 32767 in place of Box's 50 keeps a long path or server description from being cut.
    // ShowFields fills the box, since the user cannot type in it.
    txtDatabase = Box(tab, "txtDatabase", 32767);
    txtDatabase->setReadOnly(true);
    txtDatabase->setMinimumWidth(txtDatabase->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    cmdDatabase = Button(tab, "cmdDatabase", "Change Database...");
    auto* database = new QHBoxLayout;
    database->addWidget(txtDatabase, 1);
    database->addWidget(cmdDatabase);
    layout->addWidget(Group(tab, "Select Database", database), 0, 1);

    cmdBackup = Button(tab, "cmdBackup", "Create Database Backup");
    lblbackup = Named(new QLabel(tab), QStringLiteral("lblbackup"));
    lblbackup->setWordWrap(true);
    auto* backup = new QVBoxLayout;
    backup->addLayout(Row({cmdBackup}));
    backup->addWidget(lblbackup);
    layout->addWidget(Group(tab, "Backup Database", backup), 1, 0, 1, 2);

    layout->addWidget(Group(tab, "Timer Settings", new QHBoxLayout), 2, 0, 1, 2);
    // Fetches the group box just placed at row 2 and puts the timer frames into its empty layout,
    // which also makes them children of that box.
    layout->itemAtPosition(2, 0)->widget()->layout()->addWidget(TimerFrames());

    // The new-database routine exists on the page but is not offered.
    cmdCreateDB = Button(tab, "cmdCreateDB", "Create New database");
    txtNewDb = Box(tab, "txtNewDb", 255);
    for (QWidget* w : {static_cast<QWidget*>(cmdCreateDB), static_cast<QWidget*>(txtNewDb)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    layout->addLayout(Row({txtNewDb, cmdCreateDB}), 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    return tab;
}

// Builds one column for each row of the table below and registers it in m_frames, the list
// ConnectTimer and ShowFields work through. A new setting therefore needs a row here and a field
// the logic stores, but no handler of its own on the page.
QWidget* frmConfig::TimerFrames()
{
    auto* frames = new QWidget;
    auto* row = new QHBoxLayout(frames);
    row->setContentsMargins(0, 0, 0, 0);
    txtOther = Box(frames, "txtOther");
    txtOther->setMaximumWidth(txtOther->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    struct Frame {
        const char* caption;
        QString frmConfigLogic::Fields::*field;
        std::vector<QRadioButton*> options;
    };
    // Creating the buttons inside the table assigns the page's members at the same time. The last
    // argument of Option is the code to store, and field names the member of Fields that receives
    // it; OtherBaud marks the option whose rate is typed into txtOther.
    std::vector<Frame> table{
        {"Port", &frmConfigLogic::Fields::optPort,
         {optPort1 = Option(frames, "optPort1", "COM 1", "1"), optPort2 = Option(frames, "optPort2", "COM 2", "2"),
          optPort3 = Option(frames, "optPort3", "COM 3", "3"), optPort4 = Option(frames, "optPort4", "COM 4", "4")}},
        {"Baud", &frmConfigLogic::Fields::optBaud,
         {opt1200 = Option(frames, "opt1200", "1200", "1200"), opt2400 = Option(frames, "opt2400", "2400", "2400"),
          opt9600 = Option(frames, "opt9600", "9600", "9600"), optOther = Option(frames, "optOther", "Other", frmConfigLogic::OtherBaud)}},
        {"Parity", &frmConfigLogic::Fields::optParity,
         {optEven = Option(frames, "optEven", "Even", "E"), OptOdd = Option(frames, "OptOdd", "Odd", "O"),
          optNone = Option(frames, "optNone", "None", "N")}},
        {"Word", &frmConfigLogic::Fields::optWord, {optWord7 = Option(frames, "optWord7", "7", "7"), OptWord8 = Option(frames, "OptWord8", "8", "8")}},
        {"Stop Bits", &frmConfigLogic::Fields::optStop,
         {optStop1 = Option(frames, "optStop1", "1", "1"), optStop2 = Option(frames, "optStop2", "2", "2")}},
    };
    for (const Frame& f : table) {
        auto* column = new QVBoxLayout;
        // One button group per column makes the options exclusive within their frame, so choosing
        // COM 2 clears COM 1 but leaves the baud rate alone.
        auto* group = new QButtonGroup(frames);
        for (QRadioButton* option : f.options) {
            group->addButton(option);
            column->addWidget(option, 0, Qt::AlignLeft);
        }
        if (f.field == &frmConfigLogic::Fields::optBaud) column->addWidget(txtOther);
        column->addStretch(1);
        row->addWidget(Group(frames, f.caption, column));
        m_frames.push_back({group, f.field});
    }
    lblCommOK = Named(new QLabel(frames), QStringLiteral("lblCommOK"));
    lblCommOK->setAlignment(Qt::AlignCenter);
    QFont large = lblCommOK->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setBold(true);
    lblCommOK->setFont(large);
    lblCommStatus = Named(new QLabel(QStringLiteral("The Run page opens the timer port when it loads."), frames),
                          QStringLiteral("lblCommStatus"));
    lblCommStatus->setWordWrap(true);
    auto* status = new QVBoxLayout;
    status->addWidget(lblCommOK);
    status->addWidget(lblCommStatus);
    status->addStretch(1);
    row->addLayout(status, 1);
    return frames;
}

// Lays out one line for each row of the table: caption, editable combo box, Add and Remove. The
// home association follows in grid row 5, after the five lists in rows 0 to 4, and row 6 takes the
// spare height.
QWidget* frmConfig::EventsTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    struct Line {
        const char* caption;
        QComboBox*& box;
        const char* name;
        const char* add;
        const char* remove;
    } lines[] = {
        {"Fees:", cbxFees, "cbxFees", "cmdAddFee", "cmdRemoveFee"},
        {"Events:", cbxEvents, "cbxEvents", "cmdEventAdd", "cmdEventRemove"},
        {"Classess:", cbxClasses, "cbxClasses", "cmdCategoryAdd", "cmdCategoryRemove"},
        {"Ratings Positions:", cbxRatings, "cbxRatings", "cmdAddRating", "cmdRemoveRating"},
        {"Sanctioning Association:", cbxAssoc, "cbxAssoc", "cmdAddAssoc", "cmdRemoveAssoc"},
    };
    int row = 0;
    for (Line& l : lines) {
        l.box = Named(new QComboBox(tab), QLatin1String(l.name));
        l.box->setEditable(true);
        // Enter in the box must not add an entry by itself: the Add and Remove buttons do that
        // through handlers that also pass the list to the logic.
        l.box->setInsertPolicy(QComboBox::NoInsert);
        l.box->lineEdit()->setMaxLength(50);
        l.box->setMinimumContentsLength(25);
        grid->addWidget(new QLabel(QLatin1String(l.caption), tab), row, 0);
        grid->addWidget(l.box, row, 1);
        // No member keeps the Add and Remove buttons. ConnectLists looks them up by these object
        // names, so a name changed here must be changed in its table too.
        grid->addWidget(Button(tab, l.add, "Add"), row, 2);
        grid->addWidget(Button(tab, l.remove, "Remove"), row, 3);
        ++row;
    }
    txtHomeAssoc = Box(tab, "txtHomeAssoc");
    grid->addWidget(new QLabel(QStringLiteral("Home Association:"), tab), row, 0);
    grid->addWidget(txtHomeAssoc, row, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(row + 1, 1);
    return tab;
}

QWidget* frmConfig::GeneralTab()
{
    auto* tab = new QWidget;
    auto* layout = new QGridLayout(tab);
    Dir1 = Box(tab, "Dir1", 32767);
    Dir1->setReadOnly(true);
    Dir1->setMinimumWidth(Dir1->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 25);
    cmdDir1 = Button(tab, "cmdDir1", "...");
    auto* folder = new QHBoxLayout;
    folder->addWidget(Dir1, 1);
    folder->addWidget(cmdDir1);
    layout->addWidget(Group(tab, "Output file directory", folder), 0, 0);

    chkTripleCheck = Named(new QCheckBox(QStringLiteral("Print Triplicate"), tab), QStringLiteral("chkTripleCheck"));
    chkAudit = Named(new QCheckBox(QStringLiteral("Run Event Audit On"), tab), QStringLiteral("chkAudit"));
    chkMailing = Named(new QCheckBox(QStringLiteral("Mailing Address on Receipts"), tab), QStringLiteral("chkMailing"));
    auto* flags = new QVBoxLayout;
    for (QCheckBox* c : {chkTripleCheck, chkAudit, chkMailing}) flags->addWidget(c, 0, Qt::AlignLeft); // a click beside the text misses it
    layout->addLayout(flags, 1, 0);

    txtAssocRecip = Box(tab, "txtAssocRecip", 100);
    auto* recipient = new QHBoxLayout;
    recipient->addWidget(txtAssocRecip);
    layout->addWidget(Group(tab, "Association Upload Email Address", recipient), 2, 0);

    // Must exist before the logic does, because the constructor passes this grid's sheet to it.
    // The column constants come from the logic so that both address the same columns.
    fpSpread1 = Named(new Grid::Spread(tab, 3, 0), QStringLiteral("fpSpread1"));
    Grid::SetHeadings(fpSpread1->Sheet(), {QStringLiteral("Team Name"), QStringLiteral("Contact Name"), QStringLiteral("Contact Phone")});
    fpSpread1->Sheet().SetColWidth(frmConfigLogic::ColTeamName, 20);
    fpSpread1->Sheet().SetColWidth(frmConfigLogic::ColContact, 20);
    fpSpread1->Sheet().SetColWidth(frmConfigLogic::ColPhone, 14);
    fpSpread1->Sheet().SetProtect(false);
    cmdAddRow = Button(tab, "cmdAddRow", "Add Row");
    cmdDelRow = Button(tab, "cmdDelRow", "Delete Row");
    auto* teams = new QVBoxLayout;
    teams->addWidget(Named(new QLabel(QStringLiteral("Teams"), tab), QStringLiteral("Label26")));
    teams->addWidget(fpSpread1, 1);
    teams->addLayout(Row({cmdAddRow, cmdDelRow}));
    layout->addLayout(teams, 0, 1, 4, 1);

    layout->addWidget(CheckFormat(tab), 3, 0);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);
    return tab;
}

// Builds nine rows of position boxes, grid rows 1 to 9 below the headings, with Test Print in row
// 10. The lambda decimal links a box to its entry in the logic; the handlers then work through
// m_chequeBoxes instead of naming the boxes.
QWidget* frmConfig::CheckFormat(QWidget* tab)
{
    auto* check = Named(new QGroupBox(QStringLiteral("Check Format"), tab), QStringLiteral("fraCheck"));
    auto* grid = new QGridLayout(check);
    grid->addWidget(new QLabel(QStringLiteral("Horiz Pos in Inches"), check), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vert Pos in Inches"), check), 0, 2);
    const struct {
        const char* caption;
        const char* x; // nullptr: an offset has no horizontal box
        const char* y;
    } rows[] = {
        {"Check Amount", "txtCheckAmtX", "txtCheckAmtY"},
        {"Amount in words", "txtCheckWordsX", "txtCheckWordsY"},
        {"Name", "txtCheckNameX", "txtCheckNameY"},
        {"Memo", "txtCheckMemoX", "txtCheckMemoY"},
        {"Detail", "txtCheckDetailX", "txtCheckDetailY"},
        {"Check Date", "txtCheckPrintDateX", "txtCheckPrintDateY"},
        {"Address Block (Mail Address, City, State, Zip)", "txtAddressBlockX", "txtAddressBlockY"},
        {"Check #2 Offset", nullptr, "txtCheckStart2"},
        {"Check #3 Offset", nullptr, "txtCheckStart3"},
    };
    const auto decimal = [this, check](const char* name) {
        QLineEdit* box = Box(check, name, 10);
        // Accepts an empty box, -0.5 or .25 and refuses letters or a second point. Unfinished text
        // such as a lone minus sign also matches, so the logic can receive it.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*\\.?\\d*")), box));
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000.0000")) + 12);
        // Pairs the box with the logic's entry of the same name; without an entry the box would be
        // left out of showing and saving. The entry's address is kept, so ChequeBoxes() must
        // return a table that lives as long as the page.
        for (const frmConfigLogic::ChequeBox& b : frmConfigLogic::ChequeBoxes())
            if (QLatin1String(b.name) == QLatin1String(name)) m_chequeBoxes.push_back({box, &b});
        return box;
    };
    int row = 1;
    for (const auto& r : rows) {
        auto* caption = new QLabel(QLatin1String(r.caption), check);
        caption->setWordWrap(true);
        grid->addWidget(caption, row, 0);
        if (r.x) grid->addWidget(decimal(r.x), row, 1);
        grid->addWidget(decimal(r.y), row, 2);
        ++row;
    }
    cmdTestPrint = Button(check, "cmdTestPrint", "Test Print");
    grid->addWidget(cmdTestPrint, row, 2);
    grid->setColumnStretch(0, 1);
    return check;
}

QWidget* frmConfig::ImportTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // Starts empty; ShowTree fills it from the nodes in the fields and keeps each node's key in
    // the item's user data.
    TreeView1 = Named(new QTreeWidget(tab), QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    layout->addWidget(TreeView1);
    return tab;
}
