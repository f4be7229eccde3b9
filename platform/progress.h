#pragma once
// What a long command's work knows of the person waiting for it: it says how far it has got and
// learns whether it was asked to stop. Any thread may call any of it; set() and check() are an
// atomic store and load, cheap enough for an inner loop.
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <mutex>

namespace longtask {

// Thrown by Progress::check() once a stop was asked for. The runner takes it as the end of a
// stopped command, so work that throws it must leave nothing half-changed outside itself.
struct Stopped {};

class Progress {
 public:
  // How far: `done` of `total` units (total 0: not known).
  void set(qint64 done, qint64 total) {
    total_.store(total, std::memory_order_relaxed);
    done_.store(done, std::memory_order_relaxed);
  }
  // What is being done just now, shown under the command's own text.
  void setText(const QString& text);
  QString text() const;
  qint64 done() const { return done_.load(std::memory_order_relaxed); }
  qint64 total() const { return total_.load(std::memory_order_relaxed); }

  void requestStop() { stop_.store(true, std::memory_order_relaxed); }
  bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }
  // Throws Stopped once a stop was asked for.
  void check() const {
    if (stopRequested()) throw Stopped{};
  }

 private:
  std::atomic<qint64> done_{0}, total_{0};
  std::atomic<bool> stop_{false};
  mutable std::mutex textLock_;
  QString text_;
};

// For engines that take an optional progress: a null one is never stopped.
inline void check(const Progress* p) {
  if (p) p->check();
}

}  // namespace longtask
