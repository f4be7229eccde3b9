#pragma once
// The editor's check and conversions as one piece of work on a copy of its text: the check of
// the text's language, then, when it passes, the conversion. Nothing here touches a window, so
// the work runs off the GUI thread and the window applies the result in one step.
#include <QString>
#include <QStringList>

#include "common/tabledata.h"
#include "platform/progress.h"
#include "velmora/documents/formats/docsettings.h"

namespace velmora {

class TextConversion {
 public:
  enum Target { CheckOnly, ToSku, ToTable };
  TextConversion(QStringList text, DocSettings settings, Target target)
      : text_(std::move(text)), settings_(settings), target_(target) {}

  // Throws VexoError when a converter refuses the text (too large a result), and
  // longtask::Stopped on a stop; the results are then not to be used.
  void run(longtask::Progress* progress = nullptr);

  // The check's messages, and whether it failed (then nothing was converted).
  QStringList messages;
  bool failed = false;
  int errors = 0;
  QString sku;        // ToSku: the СКУ text, its lines joined by '\n'
  PackedTable table;  // ToTable: the rows

 private:
  QStringList text_;
  DocSettings settings_;
  Target target_;
};

}  // namespace velmora
