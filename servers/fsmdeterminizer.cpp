#include "servers/fsmdeterminizer.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <type_traits>

#include "automata/bitsets.h"
#include "automata/roundahead.h"
#include "servers/fsmexpander.h"

namespace fsm {

namespace {

// The successor groups of one state, copied out of the expander with their outputs.
struct Ahead : automata::RoundAhead {
  bool anyOutputs = false;
  std::vector<uint64_t> outputs;
};

}  // namespace

DetState DetStates::operator[](int k) const {
  DetState s;
  s.events = events(k);
  s.outputs = outputSets_[outputsIndex(k)];
  s.transitions.reserve(moveCount(k));
  for (int i = 0; i < moveCount(k); ++i) {
    const Move m = move(k, i);
    s.transitions.append({conditions_[m.condition], m.target});
  }
  return s;
}

void DetStates::addWideMove(int32_t condition, int32_t target) {
  if (wide_.empty()) {
    wide_.reserve(moves_.size() + 1);
    for (uint32_t m : moves_) wide_.push_back(Unpack(m));
    std::vector<uint32_t>().swap(moves_);
  }
  wide_.push_back({condition, target});
}

Set DetStates::events(int k) const { return setOfRow(&rows_[size_t(k) * words_], words_); }

size_t Determinizer::rowWords(const Set& start) const {
  // Room for every event the model names or any line or the start set uses.
  int top = int(m_.events.size());
  if (!start.isEmpty()) top = std::max(top, start.last());
  for (const Line& line : m_.lines) {
    if (!line.key.isEmpty()) top = std::max(top, std::abs(line.key.last()));
    for (const Transition& t : line.transitions)
      if (!t.targets.isEmpty()) top = std::max(top, t.targets.last());
  }
  return size_t(top) / 64 + 1;
}

bool Determinizer::successors(const Set& from, QVector<Successor>* out, QString* error) const {
  const size_t words = rowWords(from);
  std::vector<uint64_t> row(words, 0);
  addBits(row.data(), from);
  Expander expander(m_, words);
  out->clear();
  if (!expander.expand(row.data(), error)) return false;
  for (int g = 0; g < expander.groupCount(); ++g)
    out->append({expander.conditions()[expander.condition(g)], setOfRow(expander.targets(g), words)});
  return true;
}

bool Determinizer::run(const Set& start, DetResult* out, QString* error, longtask::Progress* progress) const {
  if (start.isEmpty()) {
    if (error) *error = QStringLiteral("Начальное множество событий пусто");
    return false;
  }
  static_assert(kMaxStates - 1 <= int(DetStates::kTargetMask), "a packed move holds every target");
  const size_t words = rowWords(start);
  Expander expander(m_, words);
  expander.setProgress(progress);
  automata::SetTable table(words);
  std::vector<uint64_t> first(words, 0);
  addBits(first.data(), start);
  table.Add(first.data());
  // Output sets are few: each is kept once, the empty one first.
  automata::SetTable outputSets(expander.outputWords());
  outputSets.Add(std::vector<uint64_t>(expander.outputWords(), 0).data());

  DetResult r;
  DetStates& st = r.states;
  st.words_ = words;
  int notes = 0;
  bool added = false;
  // Rows of W words (0: of any width): the rows a state's groups are built in are hashed,
  // looked up and added where they are.
  const auto explore = [&](auto width) {
    constexpr int W = decltype(width)::value;
    uint64_t from[W ? W : 1];
    std::vector<uint64_t> wide(W ? 0 : words);
    uint64_t* const set = W ? from : wide.data();
    uint64_t hashes[automata::RoundAhead::kMax];
    std::vector<uint64_t> moreHashes;
    size_t states = st.first_.size();  // of first_, the rest room to grow into
    Ahead ahead[2];                    // the current state's groups and the next one's
    int current = 0;
    // Copies the groups of state s out of the expander, their slots asked for: false when
    // they do not fit or the expander fails (the state's own round then tells why).
    automata::SuccessorRows* const dense = expander.denseRows();
    const int unconditional = expander.unconditionalSlot();
    // Gathers the rows of `set`: true when they are its groups as they stand, those of the
    // slots of Order() but the unconditional one, which has no targets to join them.
    const auto gatherDense = [&] {
      dense->Gather(set);
      const int u = unconditional;
      return u < 0 || !((dense->Present() >> u) & 1u) || automata::IsZero(dense->Row(u), words);
    };
    const auto prepare = [&](size_t s, Ahead& a) {
      if constexpr (W > 0) {
        std::copy_n(table.Row(s), W, set);
        a.Start(s);
        a.anyOutputs = false;
        if (dense && gatherDense()) {
          for (int k = 0; k < dense->OrderSize(); ++k) {
            const int slot = dense->Order()[k];
            if (slot != unconditional) a.Add<W>(expander.letterCondition(slot), dense->Row(slot), table);
          }
          return true;
        }
        if (!expander.expand(set, nullptr) || expander.groupCount() > automata::RoundAhead::kMax) {
          a.state = SIZE_MAX;
          return false;
        }
        for (int g = 0; g < expander.groupCount(); ++g)
          a.Add<W>(expander.condition(g), expander.targets(g), table);
        const uint64_t* outputs = expander.outputs();
        a.anyOutputs = outputs != nullptr;
        if (outputs) a.outputs.assign(outputs, outputs + expander.outputWords());
        return true;
      }
      (void)s, (void)a;
      return false;
    };
    // The move of state i under condition c to the set `next` of hash h: false with *error
    // past the limits.
    const auto take = [&](size_t i, int c, const uint64_t* next, uint64_t h) {
      if (automata::IsZero(next, words)) {
        if (notes++ < kMaxNotes)
          r.notes << QStringLiteral("Из %1 по входу %2 переходов нет")
                         .arg(m_.eventsText(setOfRow(table.Row(i), words)),
                              m_.conditionText(expander.conditions()[c]));
        return true;
      }
      const int target = table.Number<W>(next, h);
      // A state found is below the limit: the run stops at the first one added past it.
      if (target >= kMaxStates) {
        if (error) *error = QStringLiteral("Число состояний превысило %1").arg(kMaxStates);
        return false;
      }
      // Each state keeps its set as a row over all the events: a large, nearly deterministic
      // table makes as many states as events, and their rows grow as the square.
      if (size_t(target + 1) * words * sizeof(uint64_t) > kMaxSetBytes) {
        if (error)
          *error = QStringLiteral("Множества событий %1 состояний заняли больше %2 МБ")
                       .arg(target + 1)
                       .arg(qulonglong(kMaxSetBytes >> 20));
        return false;
      }
      if (st.moveTotal() >= size_t(kMaxTransitions)) {
        if (error) *error = QStringLiteral("Число переходов превысило %1").arg(kMaxTransitions);
        return false;
      }
      st.addMove(c, target);
      return true;
    };
    // Written in place: a call to push_back costs as much as the rest of a small round.
    const auto endState = [&] {
      if (states == st.first_.size()) st.first_.resize(2 * states);
      st.first_[states++] = int32_t(st.moveTotal());
    };
    for (size_t i = 0; i < table.Size(); ++i) {
      if (progress && (i & 1023) == 0) {
        longtask::check(progress);
        progress->set(qint64(i), 0);  // the states still to be found are not known
      }
      // Past the processor's nearest caches the slots are asked for a round ahead.
      const Ahead* ready = nullptr;
      if (automata::RoundAhead::Pays(W, table)) {
        Ahead& now = ahead[current];
        if (now.state == i || prepare(i, now)) {
          ready = &now;
          if (i + 1 < table.Size()) prepare(i + 1, ahead[current ^ 1]);
          current ^= 1;
        }
      }
      if (!ready) std::copy_n(table.Row(i), W ? size_t(W) : words, set);  // the table grows below
      if (!ready && dense) {
        // The groups are the gathered rows, looked up where they lie, unless unconditional
        // targets join them.
        if (gatherDense()) {
          const int8_t* order = dense->Order();
          for (int k = 0; k < dense->OrderSize(); ++k) {
            const int slot = order[k];
            if (slot == unconditional) continue;
            const uint64_t* next = dense->Row(slot);
            if (!take(i, expander.letterCondition(slot), next, table.Hash<W>(next))) return false;
          }
          endState();
          continue;
        }
      }
      if (!ready && !expander.expand(set, error)) return false;
      const uint64_t* outputs =
          ready ? (ready->anyOutputs ? ready->outputs.data() : nullptr) : expander.outputs();
      if (outputs) {
        const int k = outputSets.FindOrAdd(outputs, &added);
        if (k != 0 && st.outputs_.empty()) st.outputs_.assign(i, 0);
        if (!st.outputs_.empty() || k != 0) st.outputs_.push_back(k);
      }
      const int groups = ready ? ready->n : expander.groupCount();
      const auto targets = [&](int g) { return ready ? &ready->rows[size_t(g) * W] : expander.targets(g); };
      const auto condition = [&](int g) { return ready ? ready->key[g] : expander.condition(g); };
      // The slots of the successors are asked for first, so the looks wait for memory together.
      const uint64_t* h = hashes;
      if (ready) {
        h = ready->hash;
      } else {
        uint64_t* into = hashes;
        if (size_t(groups) > std::size(hashes)) {
          moreHashes.resize(size_t(groups));
          into = moreHashes.data();
        }
        for (int g = 0; g < groups; ++g) {
          into[g] = table.Hash<W>(targets(g));
          table.Prefetch(into[g]);
        }
        h = into;
      }
      for (int g = 0; g < groups; ++g)
        if (!take(i, condition(g), targets(g), h[g])) return false;
      endState();
    }
    st.first_.resize(states);
    return true;
  };
  bool done;
  switch (words) {
    case 1: done = explore(std::integral_constant<int, 1>()); break;
    case 2: done = explore(std::integral_constant<int, 2>()); break;
    case 4: done = explore(std::integral_constant<int, 4>()); break;
    default: done = explore(std::integral_constant<int, 0>());
  }
  if (!done) return false;
  if (notes > kMaxNotes) r.notes << QStringLiteral("... и ещё %1").arg(notes - kMaxNotes);
  st.rows_ = table.TakeRows();
  st.conditions_ = expander.takeConditions();
  for (size_t k = 1; k < outputSets.Size(); ++k)
    st.outputSets_.append(setOfRow(outputSets.Row(k), outputSets.Words()));
  *out = std::move(r);
  return true;
}

bool Determinizer::parseStart(const QString& text, Set* start, QString* error) const {
  Set s;
  if (!m_.parseEvents(text, &s, error)) return false;
  if (s.isEmpty()) {
    *error = QStringLiteral("не задано ни одного события");
    return false;
  }
  *start = s;
  return true;
}

bool Determinizer::validPrefix(const QString& prefix) { return isPlainName(prefix + QLatin1Char('0')); }

QStringList Determinizer::tableLines(const DetResult& result, const QString& prefix) const {
  const DetStates& states = result.states;
  // Conditions and output sets repeat from state to state: each text is made once.
  QStringList conditions, outputs;
  for (const Set& c : states.conditions()) conditions << m_.conditionText(c);
  for (const Set& o : states.outputSets()) outputs << m_.outputsText(o);
  QStringList lines;
  lines << (m_.abstractInputs() ? QStringLiteral("Abstract") : QStringLiteral("Binary"));
  auto name = [&prefix](int k) { return prefix + QString::number(k); };
  for (int k = 0; k < states.size(); ++k) {
    const QString& outs = outputs[states.outputsIndex(k)];
    if (states.moveCount(k) == 0) {
      lines << name(k) << outs << QStringLiteral("0") << QStringLiteral("0");
      continue;
    }
    for (int i = 0; i < states.moveCount(k); ++i) {
      const DetStates::Move t = states.move(k, i);
      const bool head = i == 0;
      lines << (head ? name(k) : QString()) << (head ? outs : QString()) << conditions[t.condition]
            << name(t.target);
    }
  }
  return lines;
}

}  // namespace fsm
