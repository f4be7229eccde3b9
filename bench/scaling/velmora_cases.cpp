// Velmora's commands: the table window's (open, save, report and its printing), the text
// conversions, and our compiler and simulator as the table window reaches them.
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "bench/scaling/scaling.h"
#include "common/tblfile.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "servers/fsmcompiler.h"
#include "servers/fsmsimulator.h"
#include "servers/servers.h"
#include "velmora/app/mainform.h"
#include "velmora/documents/tableform.h"
#include "velmora/documents/txtform.h"
#include "velmora/translate/rvassku.h"
#include "velmora/translate/skutbl.h"
#include "velmora/translate/tblsku.h"
#include "velmora/translate/testing.h"

using namespace velmora;

namespace scaling {
namespace {

const std::array<qint64, 4> kRows{10000, 50000, 100000, 1000000};
const std::array<qint64, 4> kLines{2000, 10000, 20000, 200000};

// A table of `rows` rows: every fourth starts a state, each state goes on under four binary
// conditions to states spread over the table, every state reached.
TableData table(qint64 rows) {
  TableData t;
  const qint64 states = std::max<qint64>(1, rows / 4);
  t.rows.reserve(rows);
  for (qint64 r = 0; r < rows; ++r) {
    const qint64 state = r / 4;
    t.rows.append(TableRow{r % 4 == 0 ? QStringLiteral("s%1").arg(state) : QString(),
                           QStringLiteral("y%1 & y%2").arg(state % 50).arg(state % 50 + 1),
                           QStringLiteral("x%1 & X%2").arg(r % 4).arg(4 + r % 7),
                           QStringLiteral("s%1").arg((state * 7 + r + 1) % states)});
  }
  return t;
}

QString tableFile(qint64 rows) {
  return scaling::tableFile(QStringLiteral("t%1.tbl").arg(rows), [rows] { return table(rows); });
}

// A СКУ text of about n lines: n/2 events, each reached from two others, then output functions.
QStringList skuText(qint64 n) {
  QStringList t{QStringLiteral("sku:")};
  const qint64 events = std::max<qint64>(2, n / 2);
  for (qint64 k = 1; k <= events; ++k)
    t << QStringLiteral("s%1=s%2*x%3*X%4|s%5*(x%6|x%7);")
             .arg(k)
             .arg(k - 1)
             .arg(k % 7)
             .arg(k % 5 + 7)
             .arg((k * 7) % events)
             .arg(k % 3)
             .arg(k % 11 + 3);
  t << QStringLiteral("svf:");
  for (qint64 k = 1; t.size() < n; ++k) t << QStringLiteral("y%1=s%2|s%3;").arg(k).arg(k).arg(k * 3 % events);
  return t;
}

// A РВАС text of n lines that checks clean.
QStringList rvasText(qint64 n) {
  QStringList t;
  for (qint64 k = 0; k < n; ++k)
    t << QStringLiteral("sa%1(y%2)=s0*x1*{x2|X3*x4}*(x5|x6)*x7|s0*x%3;").arg(k).arg(k % 9).arg(k % 13 + 8);
  return t;
}

// Every cell read once: its case folded and its names split at "&".
void readCells(const TableData& t) {
  qsizetype parts = 0;
  for (const TableRow& row : t.rows)
    for (const QString* cell : {&row.si, &row.y, &row.x, &row.sj})
      parts += cell->toCaseFolded().split(QLatin1Char('&')).size();
  if (parts < 0) std::abort();
}

// A compiled automaton of the table of `rows` rows.
QString fsmFile(qint64 rows) {
  const QString path = pathFor(QStringLiteral("t%1.fsm").arg(rows));
  if (QFile::exists(path)) return path;
  fsm::Compiler c;
  for (const TableRow& r : table(rows).rows) c.addSource(r.si, r.y, r.x, r.sj);
  c.make();
  c.save(path);
  return path;
}

// One row whose y (or xij) cell names n signals.
QString wideFile(qint64 n, bool outputs) {
  const QString path = pathFor(QStringLiteral("%1%2.fsm").arg(QLatin1String(outputs ? "y" : "x")).arg(n));
  if (QFile::exists(path)) return path;
  QStringList names;
  for (qint64 k = 1; k <= n; ++k)
    names << QStringLiteral("%1%2").arg(QLatin1String(outputs ? "y" : "x")).arg(k);
  const QString cell = names.join(QLatin1Char('&'));
  fsm::Compiler c;
  c.addSource(QStringLiteral("s0"), outputs ? cell : QStringLiteral("y1"),
              outputs ? QStringLiteral("x1") : cell, QStringLiteral("s0"));
  c.make();
  c.save(path);
  return path;
}

TMainForm* frame() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<TMainForm*>(w)) return f;
  return nullptr;
}

// The table window of a file, in the frame as File > Open leaves it.
std::shared_ptr<TVexoTableForm> openTable(const QString& path) {
  frame()->NewTblClick();
  TVexoTableForm* t = frame()->lastTableForm();
  // A refused file would measure nothing.
  if (!t->Open(path) || t->rowCount() < 2) throw std::runtime_error("the table did not open");
  QApplication::processEvents();
  return std::shared_ptr<TVexoTableForm>(t, [](TVexoTableForm* w) {
    w->document()->setModified(false);
    delete w->parentWidget();
  });
}

void closeReport() {
  // Deleted without the close question a modified report would ask.
  if (TTxtForm* r = frame()->lastTxtForm()) delete r->parentWidget();
}

const Add openCase{{"Velmora", "открыть таблицу", "rows", kRows, [](qint64 n) {
                      const QString path = tableFile(n);
                      return Work{[path] { openTable(path); }, path};
                    }}};

const Add saveCase{{"Velmora", "сохранить таблицу", "rows", kRows, [](qint64 n) {
                      const QString path = tableFile(n);
                      const auto t = openTable(path);
                      return Work{[t, n] {
                                    t->document()->setFileName(pathFor(QStringLiteral("saved%1.tbl").arg(n)));
                                    t->Save1Click();
                                  },
                                  path};
                    }}};

const Add checkRvasCase{{"Velmora", "проверка РВАС", "lines", kLines, [](qint64 n) {
                           const QStringList text = rvasText(n);
                           return Work{[text] { TTesting(text, nullptr, DocSettings()).Check(); },
                                       textFile(QStringLiteral("r%1.rvs").arg(n), text)};
                         }}};

const Add rvasSkuCase{{"Velmora", "РВАС -> СКУ", "lines", kLines, [](qint64 n) {
                         const QStringList text = rvasText(n);
                         return Work{[text] {
                                       QStringList sku;
                                       try {
                                         TRvasSku(text, &sku, DocSettings()).Convert();
                                       } catch (const VexoError&) {
                                       }
                                     },
                                     textFile(QStringLiteral("r%1.rvs").arg(n), text)};
                       }}};

const Add skuTableCase{{"Velmora", "СКУ -> таблица", "lines", kLines, [](qint64 n) {
                          const QStringList text = skuText(n);
                          return Work{[text] {
                                        TableData t;
                                        TSkuTbl(text, &t, DocSettings()).Convert();
                                      },
                                      textFile(QStringLiteral("s%1.sku").arg(n), text)};
                        }}};

const Add tableSkuCase{{"Velmora", "таблица -> СКУ", "rows", kRows, [](qint64 n) {
                          const auto t = std::make_shared<TableData>(table(n));
                          return Work{[t] {
                                        QStringList sku;
                                        try {
                                          TTblToSku(*t, &sku).Convert();
                                        } catch (const VexoError&) {
                                        }
                                      },
                                      tableFile(n)};
                        }}};

const Add compileCase{{"Velmora", "компиляция (и запись .fsm)", "rows", kRows, [](qint64 n) {
                         const auto t = std::make_shared<TableData>(table(n));
                         return Work{[t, n] {
                                       fsm::Compiler c;
                                       c.setType(1, 2, 1, 2);
                                       for (const TableRow& r : t->rows) c.addSource(r.si, r.y, r.x, r.sj);
                                       if (c.make() == 0) c.save(pathFor(QStringLiteral("c%1.fsm").arg(n)));
                                     },
                                     tableFile(n), [t] { readCells(*t); }};
                       }}};

// Steps through the automaton of a table of 10,000 rows, as the simulator window makes them.
const Add simulateCase{
    {"Velmora", "моделирование УА, шаги", "steps", {1000, 5000, 10000, 100000}, [](qint64 n) {
       const QString path = fsmFile(10000);
       return Work{[path, n] {
                     fsm::SimSession s;
                     s.open(path);
                     s.reset(QStringLiteral("s0"));
                     for (qint64 k = 0; k < n; ++k) {
                       s.step(QStringLiteral("x0"));
                     }
                   },
                   path};
     }}};

Work openSimulator(const QString& path) {
  return Work{[path] {
                auto server = servers::create(QLatin1String(servers::kCaSimulatorId));
                server->invoke(QStringLiteral("Open"), {path});
                QApplication::processEvents();
              },
              path};
}

const Add simulatorInputsCase{
    {"Velmora", "Моделирование УА: открыть (входы)", "inputs", {1000, 5000, 10000, 100000}, [](qint64 n) {
       return openSimulator(wideFile(n, false));
     }}};
const Add simulatorOutputsCase{
    {"Velmora", "Моделирование УА: открыть (выходы)", "outputs", {1000, 5000, 10000, 100000}, [](qint64 n) {
       return openSimulator(wideFile(n, true));
     }}};

const Add reportCase{{"Velmora", "отчет", "rows", {1000, 5000, 10000, 100000}, [](qint64 n) {
                        const QString path = tableFile(n);
                        const auto t = openTable(path);
                        return Work{[t] {
                                      t->mReportClick();
                                      QApplication::processEvents();
                                      closeReport();
                                    },
                                    path};
                      }}};

const Add printCase{
    {"Velmora", "печать отчета в PDF", "rows", {500, 2500, 5000, 50000}, [](qint64 n) {
       const QString path = tableFile(n);
       const auto t = openTable(path);
       t->mReportClick();
       QApplication::processEvents();
       const std::shared_ptr<TTxtForm> report(frame()->lastTxtForm(), [](TTxtForm*) { closeReport(); });
       return Work{[report, n] {
                     report->printer()->setOutputFormat(QPrinter::PdfFormat);
                     report->printer()->setOutputFileName(pathFor(QStringLiteral("r%1.pdf").arg(n)));
                     dlg::Script answers;
                     answers.printAnswers << true;
                     report->mPrintClick();
                   },
                   path};
     }}};

}  // namespace
}  // namespace scaling
