#include "velmora/frameapi/frame.h"
#include "velmora/documents/doccreate.h"
#include "velmora/documents/txtform.h"

namespace velmora {

TDocChild* createTextWindow(TFrame* frame, const QString& path) {
  auto* w = new TTxtForm();
  w->setFrame(frame);  // a long load shows its progress and its stop over the frame
  if (!path.isEmpty() && !w->LoadFromFile(path)) {  // the reason has been shown, or it was stopped
    delete w;
    return nullptr;
  }
  if (frame) frame->addChild(w);
  return w;
}

}  // namespace velmora
