#pragma once
// The resident memory of this process, as the benches report it against their inputs.
#include <malloc.h>

#include <QByteArray>
#include <QFile>
#include <cstdio>

namespace benchmem {

// "VmHWM" or "VmRSS" of this process in bytes.
inline double statusBytes(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() * 1024;
  return 0;
}

// The peak resident memory starts again from the present.
inline void resetPeak() {
  malloc_trim(0);
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

}  // namespace benchmem
