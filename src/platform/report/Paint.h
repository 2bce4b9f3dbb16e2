#pragma once
// Painting placed pages: on the printer (or its PDF), on screen in the viewer, all through one painter.
#include "platform/ActionResult.h"
#include "platform/report/Page.h"

class QPainter;

namespace Report {

// Page n (from 0) of the document, in a painter whose units are twips from the paper's top left corner
// (the painter's transform scales twips to the device); the paper itself is not filled.
void Paint(QPainter& painter, const Document& document, int page);

// Every page to the program's printer (Printer::Job: the default printer, else a PDF in the folder),
// without a dialog; a document without pages prints nothing.
ActionResult Print(const Document& document, const QString& outputFolder, const QString& jobName);

} // namespace Report
