// Tiravo's commands through their engines: the table compiler, determinization, the automatic
// simulation and the three conversions.
#include <QFile>
#include <memory>

#include "bench/common/tiravotexts.h"
#include "bench/scaling/scaling.h"
#include "common/tblfile.h"
#include "platform/textfile.h"
#include "tiravo/core/tblcompile.h"
#include "tiravo/sim/autosimulation.h"
#include "tiravo/sim/determ.h"
#include "tiravo/translate/rvascheck.h"
#include "tiravo/translate/rvasconvert.h"
#include "tiravo/translate/skucheck.h"
#include "tiravo/translate/skutable.h"
#include "tiravo/translate/tablesku.h"

namespace scaling {
namespace {

using tiravotexts::rvasText;
using tiravotexts::skuText;

const std::array<qint64, 4> kRows{10000, 50000, 100000, 1000000};
const std::array<qint64, 4> kBytes{100000, 500000, 1000000, 10000000};

// Two rows a state: under x1 to the next state, otherwise to one further on, so that the
// determinized automaton has a state for each.
TableData chain(qint64 rows) {
  TableData t;
  const qint64 states = std::max<qint64>(1, rows / 2);
  for (qint64 s = 0; s < states; ++s) {
    t.rows.append(TableRow{QStringLiteral("s%1").arg(s), QStringLiteral("y%1").arg(s % 20),
                           QStringLiteral("x1"), QStringLiteral("s%1").arg((s + 1) % states)});
    t.rows.append(TableRow{QString(), QString(), QStringLiteral("X1"),
                           QStringLiteral("s%1").arg((s * 7 + 3) % states)});
  }
  return t;
}

std::shared_ptr<FTT> compiled(qint64 rows) {
  TableData t = chain(rows);
  return std::shared_ptr<FTT>(tiravo::CompileTable(t, 0).release());
}

TableData skuToTable(const QStringList& text) {
  tiravo::SkuToTable conv(tiravo::findSkuSections(text));
  tiravo::SkuStageFault fault;
  if (!conv.runSku(text, &fault) || !conv.runSvf(text, &fault)) return {};
  return conv.table();
}

const Add compileCase{{"Tiravo", "компиляция", "rows", kRows, [](qint64 n) {
                         const auto t = std::make_shared<TableData>(chain(n));
                         return Work{[t] {
                                       TableData copy = *t;
                                       tiravo::CompileTable(copy, 0);
                                     },
                                     tableFile(QStringLiteral("chain%1.tbl").arg(n), [t] { return *t; })};
                       }}};

const Add determCase{{"Tiravo", "детерминизация", "rows", kRows, [](qint64 n) {
                        const auto m = compiled(n);
                        return Work{
                            [m] {
                              determ::Options o;
                              o.initial = USignalSet{1};
                              o.eventNames = m->SNames.All();
                              determ::Run run(*m, o);
                              run.RunAll();
                              run.TakeResult();
                            },
                            tableFile(QStringLiteral("chain%1.tbl").arg(n), [n] { return chain(n); })};
                      }}};

const Add autosimCase{
    {"Tiravo", "автоматическое моделирование", "steps", {1000, 5000, 10000, 100000}, [](qint64 n) {
       const auto m = compiled(10000);
       return Work{[m, n] {
                     tiravo::AutoSimulation sim(std::make_unique<FTT>(*m));
                     sim.SetInitial(USignalSet{1});
                     for (qint64 k = 0; k < n; ++k) sim.Append(SSignalSet{k % 3 ? 1 : -1});
                   },
                   tableFile(QStringLiteral("chain10000.tbl"), [] { return chain(10000); })};
     }}};

const Add rvasSkuCase{{"Tiravo", "РВАС -> СКУ", "bytes", kBytes, [](qint64 n) {
                         const QStringList text = rvasText(n);
                         return Work{
                             [text] { tiravo::RvasConverter().convert(tiravo::RvasCompact(text).text); },
                             textFile(QStringLiteral("tr%1.rvs").arg(n), text)};
                       }}};

const Add skuTableCase{
    {"Tiravo", "СКУ -> таблица", "bytes", kBytes, [](qint64 n) {
       const QStringList text = skuText(n);
       return Work{[text] { skuToTable(text); }, textFile(QStringLiteral("ts%1.sku").arg(n), text)};
     }}};

const Add tableSkuCase{{"Tiravo", "таблица -> СКУ", "bytes", kBytes, [](qint64 n) {
                          const auto t = std::make_shared<TableData>(skuToTable(skuText(n)));
                          return Work{[t] {
                                        QStringList sku;
                                        tiravo::tableToSku(*t, &sku);
                                      },
                                      tableFile(QStringLiteral("ts%1.tbl").arg(n), [t] { return *t; })};
                        }}};

}  // namespace
}  // namespace scaling
