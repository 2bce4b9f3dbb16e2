#pragma once
// The run results view without its widgets: the event the run screen handed over, the column
// chooser, the "On gos" choice, the view's own page state and its placement in section "FormSize".
// Calculate ranks that one event and writes the day's results page in the view's row style.
#include "model/clsEvent.h"
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "results/ResultsState.h"

#include <functional>
#include <memory>

class frmResultsViewLogic {
public:
    struct Host {
        // Prints the page the browser shows, without a dialog.
        std::function<ActionResult()> PrintPage;
    };
    // The values of the view's controls, named after them.
    struct Fields {
        Choice lstShowItems, lstShowDisplay; // "Available" and "Selected", each with its highlighted item
        bool chkUseOn = false;
        // The hand-over: show name, show id, event id and event name as the run screen gave them.
        QString lblShows, lblRaceId, lblEventId, lblEvent;
        QString WebBrowser1File;    // the page file to show
        int WebBrowser1Version = 0; // raised each time a page is to be shown anew, under the same name too
    };
    // The main window's strips the view opens clear of, in twips.
    struct Frame {
        int menuWidth = 0;
        int headerHeight = 0;
    };
    // Where the view opens, in twips from the main window's top left.
    struct Placement {
        int left = 0, top = 0, width = 0, height = 0;
        bool operator==(const Placement&) const = default;
    };

    static constexpr int DefaultWidth = 13125;
    static constexpr int DefaultHeight = 10215;
    static const QStringList kAvailableItems;
    static const QStringList kSelectedItems;

    explicit frmResultsViewLogic(Host host = {});
    ~frmResultsViewLogic();

    Fields fields;

    // The run screen's values; an open view shows its last page until Calculate.
    void HandOver(const QString& showName, const QString& raceId, const QString& eventId, const QString& eventName);

    // Opening: the placement (placing on until PlacingDone), the column lists, the header title,
    // the empty start page, then Calculate.
    ActionResult Form_Load(const Frame& frame);
    const Placement& Placed() const { return m_placed; }
    bool Placing() const { return m_placing; }
    void PlacingDone() { m_placing = false; }
    // Every resize outside placing stores the size; the close stores the place.
    void Form_Resize(int widthTwips, int heightTwips);
    void Form_Unload(int leftTwips, int topTwips);

    // Ranks the handed-over event and writes its page.
    ActionResult cmdRecalc_Click();
    ActionResult cmdPrint_Click();
    // Column chooser: moves the highlighted item from one list to the end of the other.
    void cmdAddShowItems_Click();
    void cmdRemoveShowDisplay_Click();

    const clsEvent& m_oEvent() const { return *m_event; }
    const ResultsState& PageState() const { return m_state; }

private:
    ActionResult Calculate();

    Host m_host;
    std::unique_ptr<clsEvent> m_event;
    ResultsState m_state;
    Placement m_placed;
    bool m_placing = false;
};
