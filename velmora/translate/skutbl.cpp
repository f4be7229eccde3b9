#include "velmora/translate/skutbl.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/nesting.h"
#include "platform/errors.h"
#include "velmora/translate/keyedlists.h"
#include "velmora/translate/keytable.h"
#include "velmora/translate/nametable.h"
#include "velmora/translate/textscan.h"
#include "platform/quote.h"
#include "velmora/translate/skutblparts.h"

namespace velmora {

using textscan::lowerAscii;

using skutbl::Expander;
using skutbl::hasName;
using skutbl::Names;
using skutbl::RowLists;

TSkuTbl::TSkuTbl(const QStringList& sku, TableData* out, DocSettings s)
    : text_(sku), out_(out), settings_(s) {
  lines_.reserve(size_t(text_.size()));
  for (const QString& line : text_) lines_.push_back(line);
}
TSkuTbl::TSkuTbl(QString joined, TableData* out, DocSettings s)
    : joined_(std::move(joined)), lines_(textscan::splitLines(joined_)), out_(out), settings_(s) {}

QString TSkuTbl::tooLargeText(int kind) {
  return kind == 0 ? QStringLiteral("Текст РВАС дает слишком большую таблицу переходов")
                   : QStringLiteral("Текст СКУ дает слишком большую таблицу переходов");
}

const QStringList& TSkuTbl::statements() const {
  if (!listed_) {
    statements_.clear();
    statements_.reserve(qsizetype(ends_.size()));
    for (int k = 0; k < int(ends_.size()); ++k) statements_.append(statement(k).toString());
    listed_ = true;
  }
  return statements_;
}

// The stages of the conversion, each with one job; the later ones read what the earlier
// ones found.
class SkuTblStages {
 public:
  SkuTblStages(const TSkuTbl& c, qsizetype budget) : c_(c), settings_(c.settings_), left_(budget) {}
  size_t rowCount() const { return rows_.size(); }

  bool firstSignalIsAbstract() const;
  void readEquations(bool abstract);
  void writeRows(bool abstract);
  void readOutputs();
  void writeOutputs();
  // Hands every row's cells (si, y, x, sj) to put, in order.
  template <class Sink>
  void emitRows(Sink put);

 private:
  // The slots of the names of the statement this many ahead are asked for before its
  // turn: in a long text most look-ups would otherwise wait for memory one after another.
  // Two statements lie about one memory wait ahead; much further the slots could leave
  // the cache again before they are read.
  static constexpr int kAhead = 2;
  // The longest output cell read through to see whether it holds an output already: up to
  // two cache lines of text, about ten outputs. A longer one keeps its outputs as pairs
  // (row, output), so that many outputs on one row do not cost the square of their number.
  static constexpr qsizetype kShortCell = 64;

  enum Kind : uint8_t { kEvent, kAbstract, kBinary };
  struct Term {
    uint32_t group, target, condition;
  };
  struct Put {
    uint32_t row, output;
  };

  int addName(QStringView name, uint64_t hash);
  void charge(qsizetype n) {
    left_ -= n;
    if (left_ < 0) throw VexoError(TSkuTbl::tooLargeText(settings_.kind));
  }
  void step(int k, int count) {
    if (!c_.progress_ || k % 1024 != 0) return;
    c_.progress_->set(k, count);
    c_.progress_->check();
  }
  void prefetchNames(int k, int to);
  void readTerm(const std::vector<uint32_t>& term, bool abstract, uint32_t target, qsizetype* total,
                QStringView st);
  uint32_t conditionOf(bool abstract, int abstractName);
  int groupOf();

  const TSkuTbl& c_;
  const DocSettings& settings_;
  qsizetype left_ = 0;  // characters the cells may still take

  // Every name of the text is numbered once, events and signals alike.
  Names names_;
  std::vector<uint8_t> kinds_;

  // The conditions, each text made once: "1", then each product of binary signals or
  // each abstract signal as it first appears.
  std::vector<QString> conditions_{QStringLiteral("1")};
  KeyTable<uint32_t> conditionOfBinary_;
  std::vector<int> conditionOfAbstract_;  // by name; 0 while not yet seen

  // Transitions are grouped by source-event set in the order the sets first appear; a
  // set is known by how many names it was written with and which events they are. A
  // group's first term gives its sources as written.
  std::vector<Term> terms_;
  KeyTable<uint32_t> groupOfSet_;        // sets of several events (or none)
  std::vector<int> groupOfKey_;          // by key of groupOfSet_
  std::vector<int> groupOfEvent_;        // the group of a set of one event, by event; -1 none yet
  std::vector<uint32_t> groupSources_;   // the sources of every group, end to end
  std::vector<uint32_t> groupFirst_{0};  // group k's sources: [groupFirst_[k], groupFirst_[k + 1])
  // The targets as written, end to end: each row gets a copy of its own, made as the rows
  // are written, so that whoever reads the rows in order reads their cells in order too.
  QString targetText_;
  std::vector<qsizetype> targetEnds_;
  // Scratch of one term.
  std::vector<uint32_t> sources_, binary_, key_;

  // The rows as they are made: which texts their cells take, not the texts.
  static constexpr uint32_t kNone = 0, kNameBit = 0x80000000u, kZero = 0xFFFFFFFFu;
  struct Row {
    uint32_t si;  // kNone, group + 1 (a group's first row), or kNameBit | name (an output row)
    uint32_t x;   // a condition, or kZero
    uint32_t sj;  // a target, or kZero
  };
  std::vector<Row> rows_;
  std::vector<std::pair<uint32_t, QString>> yCells_;  // rows with outputs, in row order
  bool abstract_ = false;

  RowLists rowsOfEvent_;  // rows whose si holds the event, by name
  // The outputs: which output each row gets, in reading order, and the output functions.
  std::vector<Put> puts_;
  std::vector<QString> ys_;
};

int SkuTblStages::addName(QStringView name, uint64_t hash) {
  const int id = names_.add(name, hash);
  if (size_t(id) == kinds_.size()) {
    const QChar lc = lowerAscii(name.at(0));
    kinds_.push_back(lc == settings_.InAbstr ? kAbstract : lc == settings_.InDigit ? kBinary : kEvent);
  }
  return id;
}

void SkuTblStages::prefetchNames(int k, int to) {
  if (k >= to) return;
  const QStringView st = c_.statement(k);
  const QChar* p = st.data();
  qsizetype from = st.indexOf(QLatin1Char('=')) + 1;
  if (from <= 0) return;
  for (qsizetype i = from; i <= st.size(); ++i) {
    if (i < st.size() && !textscan::isStructural(p[i])) continue;
    if (i > from) names_.prefetch(Names::hash(st.mid(from, i - from)));
    from = i + 1;
  }
}

// The first signal of the text, in reading order, decides its kind; the conditions of
// every row depend on it.
bool SkuTblStages::firstSignalIsAbstract() const {
  for (int k = 0; k < c_.skuCount_; ++k) {
    const QStringView st = c_.statement(k);
    const qsizetype eq = st.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    bool nameStart = true;
    for (QChar c : st.mid(eq + 1)) {
      if (textscan::isStructural(c)) {
        nameStart = true;
        continue;
      }
      if (nameStart) {
        const QChar lc = lowerAscii(c);
        if (lc == settings_.InAbstr || lc == settings_.InDigit) return lc == settings_.InAbstr;
      }
      nameStart = false;
    }
  }
  return false;
}

// Every equation, its brackets multiplied out, becomes terms: a group of sources, a target
// and a condition each.
void SkuTblStages::readEquations(bool abstract) {
  terms_.reserve(size_t(c_.skuCount_) * 2);
  targetText_.reserve(c_.read_.size());
  targetEnds_.reserve(size_t(c_.skuCount_));
  textscan::ParsedSum rhs;
  Expander expander;
  std::vector<uint64_t> hashes;
  std::vector<int32_t> ids;  // the number of each name factor's name
  const int count = int(c_.ends_.size());
  for (int k = 0; k < c_.skuCount_; ++k) {
    step(k, count);
    prefetchNames(k + kAhead, c_.skuCount_);
    const QStringView st = c_.statement(k);
    const int eq = int(st.indexOf(QLatin1Char('=')));
    if (eq < 0) continue;
    if (!rhs.parse(st.mid(eq + 1), vexo::kMaxNesting))
      throw VexoError(
          QStringLiteral("Слишком глубокая вложенность скобок в уравнении %1").arg(quote::excerpt(st)));
    const uint32_t factorCount = rhs.factorCount();
    hashes.resize(factorCount);
    for (uint32_t j = 0; j < factorCount; ++j) {
      if (!rhs.factor(j).isName()) continue;
      hashes[j] = Names::hash(rhs.factor(j).name);
      names_.prefetch(hashes[j]);
    }
    ids.assign(factorCount, -1);
    for (uint32_t j = 0; j < factorCount; ++j)
      if (rhs.factor(j).isName()) ids[j] = addName(rhs.factor(j).name, hashes[j]);
    const uint32_t target = uint32_t(targetEnds_.size());
    for (QChar c : st.left(eq)) targetText_.append(c == QLatin1Char('*') ? QLatin1Char('&') : c);
    targetEnds_.push_back(targetText_.size());
    qsizetype total = 0;  // names in all terms of the equation, multiplied out
    const textscan::Range top = rhs.top();
    for (uint32_t t = 0; t < top.count; ++t)
      expander.run(rhs, ids, rhs.product(top.first + t),
                   [&](const std::vector<uint32_t>& term) { readTerm(term, abstract, target, &total, st); });
  }
}

void SkuTblStages::readTerm(const std::vector<uint32_t>& term, bool abstract, uint32_t target,
                            qsizetype* total, QStringView st) {
  *total += qsizetype(term.size());
  if (*total > TSkuTbl::kMaxNames)
    throw VexoError(QStringLiteral("Уравнение %1 после раскрытия скобок дает слишком много "
                                   "дизъюнктивных членов")
                        .arg(quote::excerpt(st)));
  // The row's cells: the names and a separator after each, and the target.
  qsizetype cells = targetEnds_[target] - (target ? targetEnds_[target - 1] : 0);
  for (uint32_t id : term) cells += names_.name(int(id)).size() + 1;
  charge(cells);
  sources_.clear();
  binary_.clear();
  int abstractName = -1;
  for (uint32_t id : term) {
    switch (kinds_[id]) {
      case kAbstract:
        if (abstractName < 0) abstractName = int(id);
        break;
      case kBinary: binary_.push_back(id); break;
      default: sources_.push_back(id);
    }
  }
  const uint32_t condition = conditionOf(abstract, abstractName);
  terms_.push_back(Term{uint32_t(groupOf()), target, condition});
}

// The condition of the term just read: its first abstract signal, or the product of its
// binary signals; 0 ("1") when it has none.
uint32_t SkuTblStages::conditionOf(bool abstract, int abstractName) {
  if (abstract) {
    if (abstractName < 0) return 0;
    if (conditionOfAbstract_.size() <= size_t(abstractName))
      conditionOfAbstract_.resize(size_t(names_.size()), 0);
    int& c = conditionOfAbstract_[size_t(abstractName)];
    if (!c) {
      c = int(conditions_.size());
      conditions_.push_back(names_.text(abstractName));
    }
    return uint32_t(c);
  }
  if (binary_.empty()) return 0;
  bool added = false;
  const int c = conditionOfBinary_.add(binary_.data(), binary_.size(), &added);
  if (added) {
    QString text = names_.text(int(binary_[0]));
    for (size_t j = 1; j < binary_.size(); ++j) {
      text += QLatin1Char('&');
      text += names_.text(int(binary_[j]));
    }
    conditions_.push_back(std::move(text));
  }
  return uint32_t(c + 1);
}

// The group of the sources of the term just read, made when new.
int SkuTblStages::groupOf() {
  // Most sets are one event: those are found by the event's number alone.
  const int newGroup = int(groupFirst_.size()) - 1;
  bool added = false;
  int g;
  if (sources_.size() == 1) {
    if (groupOfEvent_.size() <= sources_[0]) groupOfEvent_.resize(size_t(names_.size()), -1);
    int& known = groupOfEvent_[sources_[0]];
    added = known < 0;
    if (added) known = newGroup;
    g = known;
  } else {
    key_.assign(1, uint32_t(sources_.size()));
    key_.insert(key_.end(), sources_.begin(), sources_.end());
    std::sort(key_.begin() + 1, key_.end());
    key_.erase(std::unique(key_.begin() + 1, key_.end()), key_.end());
    const int k = groupOfSet_.add(key_.data(), key_.size(), &added);
    if (added) groupOfKey_.push_back(newGroup);
    g = groupOfKey_[size_t(k)];
  }
  if (added) {
    groupSources_.insert(groupSources_.end(), sources_.begin(), sources_.end());
    groupFirst_.push_back(uint32_t(groupSources_.size()));
  }
  return g;
}

// The terms in group order, each group's terms in reading order: the rows are then
// written from one array read straight through.
void SkuTblStages::writeRows(bool abstract) {
  const size_t groupCount = groupFirst_.size() - 1;
  KeyedLists<Term> byGroup(
      groupCount, terms_, [](const Term& t) { return t.group; }, [](const Term& t) { return t; });
  std::vector<Term>().swap(terms_);
  const std::vector<uint32_t>& start = byGroup.start;

  abstract_ = abstract;
  rows_.reserve(byGroup.items.size() + size_t(int(c_.ends_.size()) - c_.skuCount_));
  rowsOfEvent_.ensure(size_t(names_.size()));
  for (size_t g = 0; g < groupCount; ++g) {
    const uint32_t* src = groupSources_.data() + groupFirst_[g];
    const size_t srcCount = groupFirst_[g + 1] - groupFirst_[g];
    const int at = int(rows_.size());
    for (size_t j = 0; j < srcCount; ++j)
      if (rowsOfEvent_.last(src[j]) != at) rowsOfEvent_.append(src[j], at);
    for (uint32_t k = start[g]; k < start[g + 1]; ++k) {
      const Term& t = byGroup.items[k];
      rows_.push_back(Row{k == start[g] && srcCount > 0 ? uint32_t(g + 1) : kNone, t.condition, t.target});
    }
  }

  // What only the rows needed is given back now, so that the outputs reuse its memory.
  std::vector<Term>().swap(byGroup.items);
  std::vector<uint32_t>().swap(byGroup.start);
  std::vector<int>().swap(groupOfEvent_);
}

template <class Sink>
void SkuTblStages::emitRows(Sink put) {
  static const QString zero = QStringLiteral("0");
  QString si;
  size_t y = 0;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    si.resize(0);
    if (row.si & kNameBit) {
      si = names_.name(int(row.si & ~kNameBit)).toString();
    } else if (row.si != kNone) {
      const size_t g = row.si - 1;
      for (uint32_t j = groupFirst_[g]; j < groupFirst_[g + 1]; ++j) {
        if (j > groupFirst_[g]) si += QLatin1Char('&');
        si += names_.name(int(groupSources_[j]));
      }
    }
    QStringView yCell;
    if (y < yCells_.size() && yCells_[y].first == r) yCell = yCells_[y++].second;
    const QStringView x = row.x == kZero ? QStringView(zero) : QStringView(conditions_[row.x]);
    QStringView sj = zero;
    if (row.sj != kZero) {
      const qsizetype from = row.sj ? targetEnds_[row.sj - 1] : 0;
      sj = QStringView(targetText_).mid(from, targetEnds_[row.sj] - from);
    }
    put(QStringView(si), yCell, x, sj);
  }
}

// Which outputs each row gets, in reading order; an event without a row gets an
// output-only row at once.
void SkuTblStages::readOutputs() {
  QString stripped;
  const int statementCount = int(c_.ends_.size());
  for (int k = c_.skuCount_; k < statementCount; ++k) {
    step(k, statementCount);
    prefetchNames(k + kAhead, statementCount);
    const QStringView st = c_.statement(k);
    const int eq = int(st.indexOf(QLatin1Char('=')));
    if (eq < 0) continue;
    int end = eq;
    const int paren = int(st.indexOf(QLatin1Char('(')));
    if (paren >= 0 && paren < end) end = paren;
    const uint32_t output = uint32_t(ys_.size());
    ys_.push_back(st.left(end).toString());
    // Brackets only group the alternatives here; they are not part of an event's name.
    const QStringView rhs = st.mid(eq + 1);
    qsizetype from = 0;
    while (from <= rhs.size()) {
      qsizetype to = rhs.indexOf(QLatin1Char('|'), from);
      if (to < 0) to = rhs.size();
      QStringView e = rhs.mid(from, to - from);
      from = to + 1;
      if (e.contains(QLatin1Char('(')) || e.contains(QLatin1Char(')'))) {
        stripped.clear();
        for (QChar c : e)
          if (c != QLatin1Char('(') && c != QLatin1Char(')')) stripped += c;
        e = stripped;
      }
      if (e.isEmpty()) continue;
      const int id = addName(e, Names::hash(e));
      rowsOfEvent_.ensure(size_t(id) + 1);
      if (rowsOfEvent_.isEmpty(size_t(id))) {
        charge(e.size() + ys_.back().size() + 4);
        const int r = int(rows_.size());
        rows_.push_back(Row{kNameBit | uint32_t(id), kZero, kZero});
        rowsOfEvent_.append(size_t(id), r);
      }
      rowsOfEvent_.forEach(size_t(id), [&](int r) {
        charge(ys_.back().size() + 1);
        puts_.push_back(Put{uint32_t(r), output});
      });
    }
  }
}

// The output cells, row by row, each made at once. An output goes on a row once. A short
// cell is read to see whether it holds the output already; a long one keeps the names it
// holds as pairs (row, name) instead. A y holding '&' is never one of a cell's names, so
// it is always added.
void SkuTblStages::writeOutputs() {
  if (puts_.empty()) return;
  const size_t rowCount = rows_.size();
  const KeyedLists<uint32_t> byRow(
      rowCount, puts_, [](const Put& p) { return p.row; }, [](const Put& p) { return p.output; });
  std::vector<Put>().swap(puts_);
  const std::vector<uint32_t>& firstPut = byRow.start;

  NameTable outputs;
  PairSet onRow;
  std::vector<int> outputId(ys_.size(), -1);  // a y's number in `outputs`, once needed
  QString cell;
  for (size_t r = 0; r < rowCount; ++r) {
    if (firstPut[r] == firstPut[r + 1]) continue;
    cell.resize(0);
    int only = -1;  // the cell is this y's text and nothing else
    bool paired = false;
    const auto pairAll = [&](QStringView text) {
      qsizetype from = 0;
      while (from <= text.size()) {
        qsizetype to = text.indexOf(QLatin1Char('&'), from);
        if (to < 0) to = text.size();
        onRow.insert(uint32_t(r), uint32_t(outputs.add(text.mid(from, to - from))));
        from = to + 1;
      }
      paired = true;
    };
    for (uint32_t k = firstPut[r]; k < firstPut[r + 1]; ++k) {
      const uint32_t output = byRow.items[k];
      const QString& y = ys_[output];
      if (cell.isEmpty()) {
        cell.append(y);
        only = int(output);
        if (cell.size() > kShortCell) pairAll(cell);
        continue;
      }
      const bool single = !y.contains(QLatin1Char('&'));
      if (paired) {
        if (single) {
          int& id = outputId[output];
          if (id < 0) id = outputs.add(y);
          if (!onRow.insert(uint32_t(r), uint32_t(id))) continue;
        }
      } else if (single && hasName(cell, y)) {
        continue;
      }
      cell.append(QLatin1Char('&'));
      cell.append(y);
      only = -1;
      if (paired) {
        if (!single) pairAll(y);
      } else if (cell.size() > kShortCell) {
        pairAll(cell);
      }
    }
    if (only >= 0)
      yCells_.emplace_back(uint32_t(r), ys_[size_t(only)]);
    else if (!cell.isEmpty())
      yCells_.emplace_back(uint32_t(r), QString(cell.constData(), cell.size()));
  }
}

// The statements of both sections, without blanks and comments, end to end.
void TSkuTbl::readStatements() {
  const textscan::Sections sec = textscan::findSections(lines_);
  read_.clear();
  ends_.clear();
  statements_.clear();
  listed_ = false;
  ends_.reserve(lines_.size());
  qsizetype chars = 0;
  for (QStringView line : lines_) chars += line.size();
  read_.reserve(chars);
  textscan::StatementReader reader(&read_, &ends_);
  if (sec.skuFound)
    for (int i = sec.skuStart; i < sec.skuEnd; ++i) reader.readLine(lines_[size_t(i)]);
  reader.flush();
  skuCount_ = int(ends_.size());
  if (sec.svfFound)
    for (int i = sec.svfStart; i < sec.svfEnd; ++i) reader.readLine(lines_[size_t(i)]);
  reader.flush();
}

void TSkuTbl::Convert(longtask::Progress* progress) {
  progress_ = progress;
  readStatements();
  qsizetype chars = 0;
  for (QStringView line : lines_) chars += line.size() + 1;
  // The statements are all that is read from here on: a text of our own goes now.
  std::vector<QStringView>().swap(lines_);
  joined_ = QString();
  // Made aside: a refused or stopped text leaves the caller's rows as they were.
  SkuTblStages stages(*this, std::max<qsizetype>(kMinCells, chars * kCellsPerChar));
  abstract_ = stages.firstSignalIsAbstract();
  stages.readEquations(abstract_);
  stages.writeRows(abstract_);
  stages.readOutputs();
  stages.writeOutputs();
  progress_ = nullptr;
  const QString coding = abstract_ ? QStringLiteral("Abstract") : QStringLiteral("Binary");
  if (packed_) {
    // The statements read are not needed for the cells: a large table is made without them.
    QString().swap(read_);
    std::vector<qsizetype>().swap(ends_);
    // The cells end to end: their number is known, the text grows once per doubling.
    PackedTable table;
    table.signalCoding = coding;
    table.ends.reserve(stages.rowCount() * 4);
    stages.emitRows([&](QStringView si, QStringView y, QStringView x, QStringView sj) {
      for (QStringView cell : {si, y, x, sj}) {
        table.text.append(cell);
        if (table.text.size() > qsizetype(UINT32_MAX)) throw VexoError(tooLargeText(settings_.kind));
        table.ends.push_back(quint32(table.text.size()));
      }
    });
    *packed_ = std::move(table);
    return;
  }
  QList<TableRow> rows;
  rows.reserve(qsizetype(stages.rowCount()));
  stages.emitRows([&](QStringView si, QStringView y, QStringView x, QStringView sj) {
    rows.append(TableRow{si.toString(), y.toString(), x.toString(), sj.toString()});
  });
  out_->rows = std::move(rows);
  out_->signalCoding = coding;
}

}  // namespace velmora
