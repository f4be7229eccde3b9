#pragma once
// The scaling bench: every command of both programs at four sizes spanning a hundred times,
// each with its time, its peak resident memory over the size of its input, and the plain read
// of the same input's bytes (or the least the command must do with it) in the same run. From the two largest sizes it prints the growth
// for ten times the input and marks the command "linear" or "SUPERLINEAR".
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "common/tabledata.h"

namespace scaling {

// One run of a command, made ready: `run` does the command once (it may be called again);
// `file` holds the input's bytes as its file has them, for the memory figure and the reference.
struct Work {
  std::function<void()> run;
  QString file;
  // The least the command must do with its input, when that is more than reading the file's
  // bytes (a compiler reads every cell once); the ratio is taken to it.
  std::function<void()> reference = {};
};

struct Case {
  const char* program;  // "Velmora" or "Tiravo"
  const char* command;
  const char* unit;  // what the size counts
  std::array<qint64, 4> sizes;
  std::function<Work(qint64 size)> prepare;
};

std::vector<Case>& cases();
// Registers a case at start-up.
struct Add {
  explicit Add(Case c) { cases().push_back(std::move(c)); }
};

// A file of the bench's own directory (made once per name by the caller).
QString pathFor(const QString& name);
void writeFile(const QString& path, const QByteArray& bytes);
// The same for a text file of `lines`, and a table file of what `make` gives (made only when the
// file is not there yet).
QString textFile(const QString& name, const QStringList& lines);
QString tableFile(const QString& name, const std::function<TableData()>& make);

}  // namespace scaling
