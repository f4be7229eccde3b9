#pragma once
// What a transition-table window of either program keeps of its table apart from the grid: the
// file (name, modified flag; see FileDocument) and its signal coding.
#include "common/filedocument.h"

class TableDocument : public FileDocument {
  Q_OBJECT
 public:
  explicit TableDocument(QObject* parent = nullptr);

  // 1 "Abstract", 0 "Binary".
  int signalCoding() const { return signalCoding_; }
  void setSignalCoding(int coding) { signalCoding_ = coding; }

 private:
  int signalCoding_ = 0;
};
