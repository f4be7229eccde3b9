#include "platform/mdilayout.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace docwin {
namespace {

// Moves `r` back inside `area` along one axis; it starts at the area's edge when it cannot fit.
int inside(int at, int length, int areaAt, int areaLength) {
  return std::max(areaAt, std::min(at, areaAt + areaLength - length));
}

// The bounds of a sub-window's frame: its own and those of the window it holds, with the frame
// around it (a window of fixed size keeps its sub-window at that size).
QSize frameExtra(const QMdiSubWindow* sub) {
  return sub->widget() ? sub->size() - sub->widget()->size() : QSize();
}

QSize leastSize(const QMdiSubWindow* sub) {
  QSize least = sub->minimumSize().expandedTo(sub->minimumSizeHint());
  if (const QWidget* w = sub->widget()) least = least.expandedTo(w->minimumSize() + frameExtra(sub));
  return least;
}

QSize mostSize(const QMdiSubWindow* sub) {
  QSize most = sub->maximumSize();
  if (const QWidget* w = sub->widget()) {
    const QSize extra = frameExtra(sub);
    if (w->maximumWidth() < QWIDGETSIZE_MAX)
      most.setWidth(std::min(most.width(), w->maximumWidth() + extra.width()));
    if (w->maximumHeight() < QWIDGETSIZE_MAX)
      most.setHeight(std::min(most.height(), w->maximumHeight() + extra.height()));
  }
  return most;
}

bool arranged(const QMdiSubWindow* sub) { return !sub->isHidden() && !sub->isMinimized(); }

int cascadeStep(const QMdiSubWindow* sub) {
  return sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
}

// The windows a tiling or cascade arranges, in the order they were made; maximised ones restored.
QList<QMdiSubWindow*> restoredForLayout(QMdiArea* area) {
  QList<QMdiSubWindow*> subs;
  for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
    if (arranged(s)) subs << s;
  for (QMdiSubWindow* s : subs)
    if (s->isMaximized()) s->showNormal();
  return subs;
}

}  // namespace

QRect placeNew(const QRect& area, QSize size, QSize minimum, const std::optional<QRect>& last, int step,
               const QList<QPoint>& taken) {
  const QSize s = size.boundedTo(area.size()).expandedTo(minimum);
  const auto free = [&](const QPoint& p) { return !taken.contains(p); };
  if (last) {
    const QRect next(last->topLeft() + QPoint(step, step), s);
    if (area.contains(next) && free(next.topLeft())) return next;
  }
  step = std::max(step, 1);
  // The room left of the area from p, and the first free place whose room takes `want`.
  const auto room = [&](const QPoint& p) {
    return QSize(area.right() - p.x() + 1, area.bottom() - p.y() + 1);
  };
  const auto fits = [&](const QSize& want, const QSize& in) {
    return want.width() <= in.width() && want.height() <= in.height();
  };
  const auto firstFree = [&](const QSize& want) -> std::optional<QPoint> {
    for (int round = 0; area.left() + round * step <= area.right(); ++round)
      for (int k = 0;; ++k) {
        const QPoint p = area.topLeft() + QPoint((round + k) * step, k * step);
        if (!fits(want, room(p))) break;
        if (free(p)) return p;
      }
    return std::nullopt;
  };
  // The whole window where it can go; else a free place for it shrunk, not below its least size.
  if (const auto p = firstFree(s)) return QRect(*p, s);
  if (const auto p = firstFree(minimum)) return QRect(*p, s.boundedTo(room(*p)));
  return QRect(area.topLeft(), s);
}

QRect intoArea(const QRect& frame, const QRect& area, QSize minimum) {
  const QSize s = frame.size().boundedTo(area.size()).expandedTo(minimum);
  return QRect(QPoint(inside(frame.left(), s.width(), area.left(), area.width()),
                      inside(frame.top(), s.height(), area.top(), area.height())),
               s);
}

QList<QRect> tiles(const QRect& area, int count) {
  QList<QRect> out;
  if (count <= 0) return out;
  const int columns = int(std::ceil(std::sqrt(double(count))));
  const int rows = (count + columns - 1) / columns;
  for (int row = 0; row < rows; ++row) {
    const int inRow = row == rows - 1 ? count - columns * (rows - 1) : columns;
    const int top = area.top() + row * area.height() / rows;
    const int bottom = area.top() + (row + 1) * area.height() / rows;
    for (int c = 0; c < inRow; ++c) {
      const int left = area.left() + c * area.width() / inRow;
      const int right = area.left() + (c + 1) * area.width() / inRow;
      out << QRect(left, top, right - left, bottom - top);
    }
  }
  return out;
}

QRect fitTile(const QRect& tile, const QRect& area, QSize minimum, QSize maximum) {
  const QSize s = tile.size().expandedTo(minimum).boundedTo(maximum);
  return QRect(QPoint(inside(tile.left(), s.width(), area.left(), area.width()),
                      inside(tile.top(), s.height(), area.top(), area.height())),
               s);
}

void placeInArea(QMdiArea* area, QMdiSubWindow* sub) {
  if (sub->isMaximized() || sub->isMinimized()) return;
  std::optional<QRect> last;
  QList<QPoint> taken;
  for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
    if (s != sub && arranged(s) && !s->isMaximized()) {
      last = s->geometry();
      taken << s->geometry().topLeft();
    }
  sub->setGeometry(
      placeNew(area->viewport()->rect(), sub->size(), leastSize(sub), last, cascadeStep(sub), taken));
}

void tileArea(QMdiArea* area) {
  const QList<QMdiSubWindow*> subs = restoredForLayout(area);
  const QRect room = area->viewport()->rect();
  const QList<QRect> cells = tiles(room, int(subs.size()));
  for (int i = 0; i < subs.size(); ++i)
    subs[i]->setGeometry(fitTile(cells[i], room, leastSize(subs[i]), mostSize(subs[i])));
}

void cascadeArea(QMdiArea* area) {
  QList<QMdiSubWindow*> subs = restoredForLayout(area);
  if (QMdiSubWindow* active = area->activeSubWindow(); subs.removeOne(active)) subs << active;
  const QRect room = area->viewport()->rect();
  std::optional<QRect> last;
  QList<QPoint> taken;
  for (QMdiSubWindow* s : subs) {
    const QRect r = placeNew(room, s->size(), leastSize(s), last, cascadeStep(s), taken);
    s->setGeometry(r);
    s->raise();
    last = r;
    taken << r.topLeft();
  }
}

namespace {
class KeepInArea final : public QObject {
 public:
  explicit KeepInArea(QMdiArea* area) : QObject(area), area_(area) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Resize) return false;
    const QRect room = area_->viewport()->rect();
    for (QMdiSubWindow* s : area_->subWindowList())
      if (arranged(s) && !s->isMaximized() && !room.contains(s->geometry()))
        s->setGeometry(intoArea(s->geometry(), room, leastSize(s)));
    return false;
  }

 private:
  QMdiArea* area_;
};
}  // namespace

void keepInArea(QMdiArea* area) { area->viewport()->installEventFilter(new KeepInArea(area)); }

void bringIntoView(QMdiArea* area, QMdiSubWindow* sub) {
  if (sub->isMinimized()) sub->showNormal();
  if (!sub->isMaximized())
    sub->setGeometry(intoArea(sub->geometry(), area->viewport()->rect(), leastSize(sub)));
  area->setActiveSubWindow(sub);
}

}  // namespace docwin
