#pragma once
// The zoom choices of the grid print preview and the shared procedure that applies one.
#include <QStringList>
#include <functional>

namespace Grid {
class SpreadPreview;
}

namespace Module1 {

// The 14 choices in list order; a choice's index is what SetPreviewZoom takes.
QStringList PreviewZoomChoices();

// Sets the preview control of the print preview window by the zoom index; any other index changes nothing.
void SetPreviewZoom(int index);
void SetPreviewZoom(Grid::SpreadPreview& preview, int index);

// The print preview window tells how its preview control is reached, creating the window when it does
// not exist yet. With none set, SetPreviewZoom(index) does nothing.
void SetPreviewTarget(std::function<Grid::SpreadPreview*()> target);

} // namespace Module1
