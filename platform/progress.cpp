#include "platform/progress.h"

namespace longtask {

void Progress::setText(const QString& text) {
  std::lock_guard<std::mutex> hold(textLock_);
  text_ = text;
}

QString Progress::text() const {
  std::lock_guard<std::mutex> hold(textLock_);
  return text_;
}

}  // namespace longtask
