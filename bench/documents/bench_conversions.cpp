// The conversions and the .y file as the user runs them: a file opened in its window, then the
// command (РВАС -> СКУ, РВАС -> table, table -> СКУ) up to its new window, or the ОА model's
// "Открыть" of an input-actions file. Each case alternates with a plain read of the same file
// and reports the ratio of the best times, the peak resident memory above what the process held
// before the command over the input's size (mem_ratio), and over the input and output together
// (mem_io: the output is the new window's text or table as a file). Sizes are in tenths of a
// megabyte of the input file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QTemporaryDir>

#include "bench/documents/measure.h"
#include "common/tblfile.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/heap.h"
#include "velmora/app/mainform.h"
#include "velmora/documents/editform.h"
#include "velmora/documents/tableform.h"
#include "velmora/frameapi/optionsform.h"
#include "velmora/oa/oamodelform.h"
#include "tests/oa/oatestutil.h"

using namespace velmora;

namespace {

constexpr double kMB = 1e6;

QTemporaryDir& tempDir() {
  static QTemporaryDir dir;
  return dir;
}

double megabytes(benchmark::State& state) { return double(state.range(0)) / 10; }

// Lines made by `line(k)` written as a 1251 file (CR LF after each) up to `mb` megabytes.
template <class Line>
QString linesFile(const QString& name, double mb, Line line, const QByteArray& head = {}, int rowLines = 1) {
  const QString path = tempDir().filePath(name);
  if (QFile::exists(path)) return path;
  QSaveFile f(path);
  f.open(QIODevice::WriteOnly);
  QByteArray buffer = head, bytes;
  qint64 size = head.size();
  for (qint64 k = 0; size < mb * kMB || k % rowLines != 0; ++k) {
    cp1251::encode(line(k), &bytes);
    buffer += bytes;
    buffer += "\r\n";
    size += bytes.size() + 2;
    if (buffer.size() >= 1 << 20) {
      f.write(buffer);
      buffer.clear();
    }
  }
  f.write(buffer);
  f.commit();
  return path;
}

// A РВАС text that checks clean: products cut into steps, an iteration and a bracket group.
QString rvasFile(double mb) {
  return linesFile(QStringLiteral("r%1.rvs").arg(mb), mb, [](qint64 k) {
    return QStringLiteral("sa%1(y%2)=s0*x1*{x2|X3*x4}*(x5|x6)*x7;").arg(k).arg(k % 9);
  });
}

// A table of short cells, as a converted text gives.
QString tableFile(double mb) {
  return linesFile(
      QStringLiteral("t%1.tbl").arg(mb), mb,
      [](qint64 k) {
        const qint64 r = k / 4;
        switch (k % 4) {
          case 0: return QStringLiteral("s%1").arg(r);
          case 1: return QStringLiteral("y%1&y2").arg(r % 17);
          case 2: return QStringLiteral("x1&X%1").arg(r % 5);
          default: return QStringLiteral("s%1").arg(r + 1);
        }
      },
      TblFile::binaryTag().toLatin1() + "\r\n", 4);
}

qint64 fileBytes(const QString& path) { return QFile(path).size(); }

struct Frame {
  Frame() {
    dlg::Script welcome;
    frame = new TMainForm();
    OptionsForm = new TOptionsForm(frame);
    frame->show();
  }
  ~Frame() {
    closeAll();
    delete frame;
  }
  void closeAll() {
    while (!frame->mdiArea()->subWindowList().isEmpty()) delete frame->mdiArea()->subWindowList().first();
    QApplication::processEvents();
  }
  void closeAllBut(QWidget* keep) {
    for (QMdiSubWindow* s : frame->mdiArea()->subWindowList())
      if (s->widget() != keep) delete s;
    QApplication::processEvents();
  }
  TMainForm* frame = nullptr;
};

// The editor's text as a file: each line and CR LF.
qint64 textBytes(const QStringList& lines) {
  qint64 n = 0;
  for (const QString& l : lines) n += l.size() + 2;
  return n;
}
qint64 tableBytes(const TableData& t) {
  qint64 n = 0;
  for (const TableRow& r : t.rows) n += r.si.size() + r.y.size() + r.x.size() + r.sj.size() + 8;
  return n;
}

// `command` run on the window `open` made, against a plain read of `path`.
template <class Command, class Output>
void conversion(benchmark::State& state, const QString& path, TDocChild* source, Command command,
                Output output, Frame& f) {
  // Once aside, to know the output's size without reading it in the runs measured.
  command();
  const qint64 out = output();
  f.closeAllBut(source);
  docbench::Versus(
      state,
      [&] {
        command();
        f.closeAllBut(source);
      },
      [&] { docbench::plainRead(path); }, double(fileBytes(path)));
  const double in = double(fileBytes(path));
  state.counters["out_MB"] = double(out) / kMB;
  state.counters["mem_io"] = state.counters["mem_ratio"] * in / (in + double(out));
}

void BM_RvasToSku(benchmark::State& state) {
  Frame f;
  const QString path = rvasFile(megabytes(state));
  f.frame->NewRvasClick();
  TEditForm* w = f.frame->lastEditForm();
  w->LoadFromFile(path);
  conversion(
      state, path, w, [&] { w->ToSkuClick(); },
      [&] { return f.frame->lastEditForm() != w ? textBytes(f.frame->lastEditForm()->lines()) : 0; }, f);
}

void BM_RvasToTable(benchmark::State& state) {
  Frame f;
  const QString path = rvasFile(megabytes(state));
  f.frame->NewRvasClick();
  TEditForm* w = f.frame->lastEditForm();
  w->LoadFromFile(path);
  conversion(
      state, path, w, [&] { w->ToTblClick(); },
      [&] { return f.frame->lastTableForm() ? tableBytes(f.frame->lastTableForm()->tableData()) : 0; }, f);
}

void BM_TableToSku(benchmark::State& state) {
  Frame f;
  const QString path = tableFile(megabytes(state));
  dlg::Script answers;  // no outputs: a warning
  f.frame->NewTblClick();
  TVexoTableForm* t = f.frame->lastTableForm();
  t->Open(path);
  conversion(
      state, path, t, [&] { t->SkuClick(); },
      [&] { return f.frame->lastEditForm() ? textBytes(f.frame->lastEditForm()->lines()) : 0; }, f);
}

// A .y file of one line naming signals, run by the ОА model window's "Открыть".
QString yLineFile(double mb) {
  const QString path = tempDir().filePath(QStringLiteral("y%1.y").arg(mb));
  if (QFile::exists(path)) return path;
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(QByteArray("y1&y2&y3&").repeated(qsizetype(mb * kMB / 9)));
  return path;
}

void BM_OpenYLine(benchmark::State& state) {
  const QString path = yLineFile(megabytes(state));
  auto* t = new TVexoTableForm(nullptr);
  describeExample(&t->document()->oa());  // A[8], B[8], C[4], DI1[8]; y1..y3, x1..x3
  TOAModelForm* m = TOAModelForm::open(t, t, QStringLiteral("bench.oa"));
  dlg::Script s;
  docbench::Versus(
      state,
      [&] {
        s.files << path;
        m->mOpenFileClick();
      },
      [&] { docbench::plainRead(path); }, double(fileBytes(path)));
  state.counters["mem_io"] = state.counters["mem_ratio"];
  delete m;
  delete t;
}

}  // namespace

#define CASE(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)
CASE(BM_RvasToSku)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
CASE(BM_RvasToTable)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
CASE(BM_TableToSku)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
CASE(BM_OpenYLine)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

int main(int argc, char** argv) {
  heap::keepFreed();  // as the programs start
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
