#pragma once
// The draw screen's printouts drawn straight on the printer: the run order form and the run labels.
// Each is laid out whole from the loaded event first, then printed in one job.
#include "platform/ActionResult.h"
#include "platform/report/Page.h"

#include <QDateTime>
#include <QString>

class clsEvent;
class frmDrawLogic;

namespace DrawPrintouts {

// A rating as the printouts show it: the fixed US plain number ("3.5", "4", "0").
QString RatingText(double rating);

// The run order form: ten entry blocks a page under the page header, ruled columns to write in.
Report::Document RunOrderSheet(clsEvent& event, const QString& eventName, const QDateTime& stamp);
// Sheets of thirty labels, three across and ten down, one label per entry.
Report::Document RunLabels(clsEvent& event, bool detail);

// The screen's print buttons; without a loaded event they do nothing.
ActionResult PrintRunOrder(frmDrawLogic& logic, const QString& eventName);
ActionResult PrintAveryLabels(frmDrawLogic& logic, bool detail);

} // namespace DrawPrintouts
