#pragma once
// Where the document windows of both frames go in the MDI area. A new window cascades from the
// one placed before it; when it would reach past the area it takes the first place of a cascade
// from the top left (each further cascade one step to the right) where no other window's corner
// is; one larger than the area is shrunk to fit, or put at the top left when it cannot shrink.
// Tiling and cascading fill the area as it is and never ask the frame to grow, and windows stay
// within reach when the area shrinks.
#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

class QMdiArea;
class QMdiSubWindow;

namespace docwin {

// The frame of a new window of `size` (at least `minimum`) in `area`; `last` is the frame of the
// window placed before it, `step` the cascade's offset, `taken` the corners of the other windows.
QRect placeNew(const QRect& area, QSize size, QSize minimum, const std::optional<QRect>& last, int step,
               const QList<QPoint>& taken = {});
// A window's frame moved back inside `area`, shrunk (not below `minimum`) when larger than it.
QRect intoArea(const QRect& frame, const QRect& area, QSize minimum);
// `count` tiles covering `area`: rows of equal columns, the last row sharing its width among
// what is left.
QList<QRect> tiles(const QRect& area, int count);
// A window's frame in `tile`: the tile's size within [minimum, maximum] (a window that cannot
// shrink keeps its size), moved back inside `area` when it reaches past it.
QRect fitTile(const QRect& tile, const QRect& area, QSize minimum, QSize maximum);

// The same on a frame's MDI area: place a sub-window just added and shown; tile or cascade the
// windows that are neither hidden nor minimised (maximised ones are restored first; the cascade
// ends with the active window, on top).
void placeInArea(QMdiArea* area, QMdiSubWindow* sub);
void tileArea(QMdiArea* area);
void cascadeArea(QMdiArea* area);
// From now on, whenever the area shrinks, a window reaching past it is moved back inside.
void keepInArea(QMdiArea* area);
// Makes `sub` the active window where the user sees it: restored when minimised, moved inside.
void bringIntoView(QMdiArea* area, QMdiSubWindow* sub);

}  // namespace docwin
