#pragma once
// The compiled-automaton file (*.fsm) written by our compiler and read by our simulators
// and determinizer. The format is described in servers/FSM_FORMAT.md.
#include <QString>
#include <QStringList>

#include "platform/progress.h"
#include "servers/fsmmodel.h"

namespace fsm {

class FsmFile {
 public:
  static const QString& signature();  // the first line
  // Each of these throws longtask::Stopped once `progress` is asked to stop; *model and the
  // file are then as they were.
  static QStringList toLines(const Model& model, longtask::Progress* progress = nullptr);
  // Reads the whole text; on a fault returns false, sets *error (with the line number) and
  // leaves *model unchanged.
  static bool parse(const QStringList& lines, Model* model, QString* error,
                    longtask::Progress* progress = nullptr);
  static bool read(const QString& path, Model* model, QString* error, longtask::Progress* progress = nullptr);
  // Atomic: a failed write leaves the old file whole.
  static bool write(const QString& path, const Model& model, QString* error,
                    longtask::Progress* progress = nullptr);
};

}  // namespace fsm
