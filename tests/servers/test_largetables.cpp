// Tables of many rows: the compiler, the compiled file and the simulator give what the rows say
// one at a time, and a stop asked for leaves nothing made.
#include <gtest/gtest.h>

#include "tests/servers/printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>

#include "servers/fsmcompiler.h"
#include "servers/fsmformat.h"
#include "servers/fsmsimulator.h"

using namespace fsm;

namespace {

// A row as the generator chose it: numbers by number, a negative one inverted.
struct GenRow {
  bool continues = false;  // empty si: the key of the row above
  QVector<int> key, outputs, condition, targets;
  int kind = 0;  // 0 a condition, 1 "1", 2 "0" (outputs only)
};

QString cellOf(const char* letter, const QVector<int>& numbers) {
  QStringList names;
  for (int s : numbers) {
    const QString l = QLatin1String(letter);
    names << (s < 0 ? l.toUpper() : l) + QString::number(std::abs(s));
  }
  return names.join(QStringLiteral(" & "));
}

// Rows over `events` events, `inputs` inputs and 20 outputs; the key of a row is an event and
// now and then the inversion of another, so that lines gather many rows when events are few.
QVector<GenRow> generate(int rows, int events, int inputs, unsigned seed) {
  std::mt19937 rnd(seed);
  auto pick = [&](int n) { return int(rnd() % unsigned(n)) + 1; };
  QVector<GenRow> out;
  for (int r = 0; r < rows; ++r) {
    GenRow g;
    g.continues = r > 0 && rnd() % 3 == 0;
    if (g.continues) {
      g.key = out.last().key;
    } else {
      g.key << pick(events);
      const int other = pick(events);
      if (rnd() % 4 == 0 && other != g.key[0]) g.key << -other;
    }
    for (int k = int(rnd() % 3); k > 0; --k) g.outputs << pick(20);
    g.kind = rnd() % 5 == 0 ? 1 : rnd() % 9 == 0 ? 2 : 0;
    if (g.kind == 0) {
      g.condition << (rnd() % 2 ? 1 : -1) * pick(inputs);
      const int second = pick(inputs);
      if (second != std::abs(g.condition[0]) && rnd() % 2) g.condition << -second;
    }
    if (g.kind != 2)
      for (int k = 1 + int(rnd() % 2); k > 0; --k) g.targets << pick(events);
    out << g;
  }
  return out;
}

// The model the rows describe, built by the plainest means: names numbered as they first
// appear, a line per key in the order keys first appear, a transition per condition.
Model expected(const QVector<GenRow>& rows) {
  Model m;
  auto enter = [](QStringList& list, const QString& name) {
    const int i = int(list.indexOf(name));
    if (i >= 0) return i + 1;
    list << name;
    return int(list.size());
  };
  auto literals = [&](QStringList& list, const char* letter, const QVector<int>& numbers) {
    Set s;
    for (int v : numbers) {
      const int k = enter(list, QStringLiteral("%1%2").arg(QLatin1String(letter)).arg(std::abs(v)));
      addLiteral(s, v < 0 ? -k : k);
    }
    return s;
  };
  for (const GenRow& g : rows) {
    const Set key = literals(m.events, "s", g.key);
    const Set outs = literals(m.outputs, "y", g.outputs);
    auto line = std::find_if(m.lines.begin(), m.lines.end(), [&](const Line& l) { return l.key == key; });
    if (line == m.lines.end()) line = m.lines.insert(m.lines.end(), Line{key, {}, {}});
    line->outputs = unite(line->outputs, outs);
    if (g.kind == 2) continue;
    const Set condition = literals(m.inputs, "x", g.condition);
    const Set targets = literals(m.events, "s", g.targets);
    auto t = std::find_if(line->transitions.begin(), line->transitions.end(),
                          [&](const Transition& other) { return other.condition == condition; });
    if (t == line->transitions.end())
      line->transitions << Transition{condition, targets};
    else
      t->targets = unite(t->targets, targets);
  }
  for (int l : m.lines.first().key)
    if (l > 0) m.start << l;
  return m;
}

void addRows(Compiler& c, const QVector<GenRow>& rows) {
  for (const GenRow& g : rows) {
    const QString x = g.kind == 1   ? QStringLiteral("1")
                      : g.kind == 2 ? QStringLiteral("0")
                                    : cellOf("x", g.condition);
    c.addSource(g.continues ? QString() : cellOf("s", g.key), cellOf("y", g.outputs), x,
                g.kind == 2 ? QStringLiteral("0") : cellOf("s", g.targets));
  }
}

struct Shape {
  const char* what;
  int rows, events, inputs;
};
const Shape kShapes[] = {
    {"many rows to a line", 20000, 40, 6},
    {"a line to almost every row", 6000, 9000, 50},
    {"few lines, few conditions", 5000, 4, 2},
};

}  // namespace

TEST(LargeTable, CompilesReadsAndStepsAsTheRowsSay) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.what);
    const QVector<GenRow> rows =
        generate(shape.rows, shape.events, shape.inputs, unsigned(shape.rows + shape.events));
    Compiler c;
    addRows(c, rows);
    ASSERT_EQ(c.make(), 0) << c.status().left(300).toStdString();
    const Model want = expected(rows);
    ASSERT_EQ(c.model().lines.size(), want.lines.size());
    EXPECT_TRUE(c.model() == want);

    Model back;
    QString error;
    ASSERT_TRUE(FsmFile::parse(FsmFile::toLines(c.model()), &back, &error)) << error.toStdString();
    EXPECT_TRUE(back == want);

    // A step from a state of a few events under some inputs: what every line whose key the
    // state satisfies gives, looked for among all of them.
    Simulator sim;
    sim.setModel(back);
    std::mt19937 rnd(7);
    for (int k = 0; k < 200; ++k) {
      Set state, input;
      for (int e = 1 + int(rnd() % 3); e > 0; --e)
        state = unite(state, {int(rnd() % unsigned(want.events.size())) + 1});
      for (int i = 1; i <= want.inputs.size(); ++i)
        if (rnd() % 2) input << i;
      Set to;
      bool any = false, fired = false;
      for (const Line& line : want.lines) {
        if (!satisfies(state, line.key)) continue;
        for (const Transition& t : line.transitions) {
          any = true;
          if (satisfies(input, t.condition)) {
            fired = true;
            to = unite(to, t.targets);
          }
        }
      }
      bool simAny = false, simFired = false;
      EXPECT_EQ(sim.next(state, input, &simAny, &simFired), to);
      EXPECT_EQ(simAny, any);
      EXPECT_EQ(simFired, fired);
      EXPECT_EQ(sim.outputsOf(state), want.outputsOf(state));
    }
  }
}

// A compile, a save and a read stopped at once make nothing and leave what was there.
TEST(LargeTable, AStopLeavesNothingMade) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.fsm");
  Compiler c;
  addRows(c, generate(3000, 100, 4, 1));
  longtask::Progress stop;
  stop.requestStop();
  EXPECT_THROW(c.make(&stop), longtask::Stopped);
  EXPECT_FALSE(c.compiled());

  ASSERT_EQ(c.make(), 0);
  EXPECT_THROW(c.save(path, &stop), longtask::Stopped);
  EXPECT_FALSE(QFile::exists(path));
  ASSERT_EQ(c.save(path), 0);

  Model m;
  m.inputs << "before";
  QString error;
  EXPECT_THROW(FsmFile::read(path, &m, &error, &stop), longtask::Stopped);
  EXPECT_EQ(m.inputs, QStringList{"before"});
  longtask::Progress going;
  ASSERT_TRUE(FsmFile::read(path, &m, &error, &going));
  EXPECT_TRUE(m == c.model());
  EXPECT_GT(going.done(), 0);
}
