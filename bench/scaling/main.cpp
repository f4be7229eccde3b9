// Runs the cases of scaling.h and prints their table. Options: --smallest (the two smallest
// sizes only, as CI runs it: the figures then say little), --filter=TEXT (the commands whose
// name holds TEXT).
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

#include "bench/common/procmem.h"
#include "bench/scaling/scaling.h"
#include "common/tblfile.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "platform/textfile.h"
#include "velmora/app/mainform.h"
#include "velmora/frameapi/optionsform.h"

namespace scaling {

std::vector<Case>& cases() {
  static std::vector<Case> all;
  return all;
}

namespace {

QTemporaryDir& dir() {
  static QTemporaryDir d;
  return d;
}

struct Figure {
  double seconds = 0, reference = 0, peak = 0, bytes = 0;
};

// The best of a few runs for a short command (at least one, more while under 0.2 s in all);
// the peak of the first.
Figure measure(const Work& w) {
  Figure f;
  QFile file(w.file);
  f.bytes = double(file.size());
  f.seconds = 1e300;
  double spent = 0;
  for (int k = 0; k < 5 && (k == 0 || spent < 0.2); ++k) {
    if (k == 0) benchmem::resetPeak();
    const double base = benchmem::statusBytes("VmRSS:");
    QElapsedTimer t;
    t.start();
    w.run();
    const double s = double(t.nsecsElapsed()) * 1e-9;
    if (k == 0) f.peak = std::max(0.0, benchmem::statusBytes("VmHWM:") - base);
    f.seconds = std::min(f.seconds, s);
    spent += s;
  }
  f.reference = 1e300;
  for (int k = 0; k < 3; ++k) {
    QElapsedTimer t;
    t.start();
    if (w.reference) {
      w.reference();
    } else {
      QFile in(w.file);
      if (in.open(QIODevice::ReadOnly)) (void)in.readAll();
    }
    f.reference = std::min(f.reference, double(t.nsecsElapsed()) * 1e-9);
  }
  return f;
}

// Growth for ten times the input, from two sizes.
double growth(double t1, double t2, double s1, double s2) {
  if (t1 <= 0 || s2 <= s1) return 0;
  return std::pow(t2 / t1, std::log(10.0) / std::log(s2 / s1));
}

}  // namespace

QString pathFor(const QString& name) { return dir().filePath(name); }

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QString textFile(const QString& name, const QStringList& lines) {
  const QString path = pathFor(name);
  if (!QFile::exists(path)) {
    QString error;
    textfile::writeLines(path, lines, &error);
  }
  return path;
}

QString tableFile(const QString& name, const std::function<TableData()>& make) {
  const QString path = pathFor(name);
  if (!QFile::exists(path)) {
    QString error;
    TblFile::write(path, make(), &error);
  }
  return path;
}

}  // namespace scaling

using namespace scaling;

int main(int argc, char** argv) {
  bool smallest = false;
  QByteArray filter;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--smallest")) smallest = true;
    if (!std::strncmp(argv[i], "--filter=", 9)) filter = argv[i] + 9;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settings;
  Registry::setStorageFile(settings.filePath(QStringLiteral("registry.ini")));
  dlg::Script answers;  // no person: every question gets the script's answer
  auto* frame = new velmora::TMainForm();
  velmora::OptionsForm = new velmora::TOptionsForm(frame);
  frame->show();

  // A command is linear when ten times its input takes at most this many times the time.
  constexpr double kLinear = 15;
  std::printf("%-8s %-40s %9s %10s %9s %8s %10s\n", "program", "command", "size", "seconds", "x ref", "MB in",
              "peak/in");
  bool allLinear = true;
  for (const Case& c : cases()) {
    if (!filter.isEmpty() && !QByteArray(c.command).contains(filter)) continue;
    const int count = smallest ? 2 : 4;
    std::vector<Figure> figures;
    bool failed = false;
    for (int i = 0; i < count && !failed; ++i) {
      Figure f;
      // A command that runs out of memory says so and the others still run.
      try {
        const Work w = c.prepare(c.sizes[size_t(i)]);
        f = measure(w);
      } catch (const std::exception& e) {
        failed = true;
        std::printf("%-8s %-40s %9lld FAILED: %s\n\n", c.program, c.command,
                    static_cast<long long>(c.sizes[size_t(i)]), e.what());
      }
      QApplication::processEvents();
      figures.push_back(f);
      std::printf("%-8s %-40s %9lld %10.3f %9.1f %8.2f %10.1f\n", c.program, c.command,
                  static_cast<long long>(c.sizes[size_t(i)]), f.seconds,
                  f.seconds / std::max(f.reference, 1e-9), f.bytes / 1e6, f.peak / std::max(f.bytes, 1.0));
      std::fflush(stdout);
    }
    if (failed) {
      allLinear = false;
      continue;
    }
    const Figure &a = figures[size_t(count - 2)], &b = figures[size_t(count - 1)];
    const double s1 = double(c.sizes[size_t(count - 2)]), s2 = double(c.sizes[size_t(count - 1)]);
    const double time10 = growth(a.seconds, b.seconds, s1, s2);
    const double memory10 = growth(std::max(a.peak, 1.0), std::max(b.peak, 1.0), s1, s2);
    const bool linear = time10 <= kLinear && memory10 <= kLinear;
    allLinear &= linear;
    std::printf("%-8s %-40s growth for 10x (%s): time %.1fx, memory %.1fx; peak %.1f x input: %s\n\n",
                c.program, c.command, c.unit, time10, memory10, b.peak / std::max(b.bytes, 1.0),
                linear ? "linear" : "SUPERLINEAR");
    std::fflush(stdout);
  }
  std::printf("%s\n", allLinear ? "every command linear" : "some command SUPERLINEAR");
  delete frame;
  return 0;
}
