// The rounds of a run over abstract inputs whose every key is one event: the groups of a
// set are the rows of its events or-ed together, and a state's are made a round ahead so
// that the slots they are looked up in are asked for before they are read.
#include "tiravo/sim/determindex.h"

namespace determ {

using automata::ForEachEvent;

void Run::BuildRows(int events) {
  Index& x = *index_;
  for (const FTT_Line& line : source_.Lines)
    if (line.Key.Size() != 1 || line.Key.At(0) < 0) return;
  const bool anyUnconditional =
      std::any_of(x.conditionOf.begin(), x.conditionOf.end(), [](qint32 c) { return c < 0; });
  const int groupKeys = x.conditions + (anyUnconditional ? 1 : 0);
  if (!automata::SuccessorRows::Fits(events, x.words, groupKeys)) return;
  auto rows = std::make_unique<automata::SuccessorRows>(events, x.words, groupKeys);
  const int unconditional = anyUnconditional ? x.conditions : -1;
  for (size_t j = 0; j < source_.Lines.size(); ++j) {
    const int e = source_.Lines[j].Key.At(0);
    if (!rows->SetLine(e, int(j))) return;
    for (quint32 t = x.transStart[j]; t < x.transStart[j + 1]; ++t) {
      const int c = x.conditionOf[t];
      rows->AddMove(e, c < 0 ? unconditional : c, &x.targets[size_t(t) * x.words]);
    }
  }
  rows->Finish();
  for (int c = 0; c < x.conditions; ++c) {
    const SSignalSet& condition = x.conditionSets[size_t(c)];
    x.slotLiteral.push_back(condition.At(0));
    if (condition.Size() > 1) {
      x.slotLiteral.back() = kWide + qint32(x.wide.size());
      x.wide.push_back(condition);
    }
  }
  x.slotLiteral.push_back(0);  // the unconditional slot, never looked up
  for (qint32 literal : x.slotLiteral) x.slotCode.push_back(x.moves->CodeOf(literal));
  x.rows = std::move(rows);
  x.unconditionalSlot = unconditional;
  if (options_.trigger != Trigger::D) return;
  switch (x.words) {
    case 1: x.dense = &Run::DenseRoundsOf<1>; break;
    case 2: x.dense = &Run::DenseRoundsOf<2>; break;
    case 4: x.dense = &Run::DenseRoundsOf<4>; break;
    default: x.dense = &Run::DenseRoundsOf<0>;
  }
}

void Run::DenseGroups() {
  Index& x = *index_;
  const size_t w = states_->table.Words();
  automata::SuccessorRows& rows = *x.rows;
  rows.Gather(states_->table.Row(size_t(current_)));  // again when the dense round gave up
  int groups = 0;
  for (int k = 0; k < rows.OrderSize(); ++k) {
    const int slot = rows.Order()[k];
    if (slot == x.unconditionalSlot) continue;
    x.groupX[size_t(groups)] = &x.conditionSets[size_t(slot)];
    std::copy_n(rows.Row(slot), w, x.Group(groups));
    ++groups;
  }
  x.groups = groups;
  bool anyUnconditional = false;
  if (x.unconditionalSlot >= 0 && (rows.Present() >> x.unconditionalSlot) & 1u) {
    const uint64_t* u = rows.Row(x.unconditionalSlot);
    std::copy_n(u, w, x.unconditional.data());
    anyUnconditional = !automata::IsZero(u, w);
  }
  AddUnconditional(anyUnconditional);
}

// The successors of `state` from the rows of its events, kept for a round later; false
// when the dense round cannot take the state.
template <int W>
bool Run::Prepare(int state, automata::RoundAhead* p) {
  Index& x = *index_;
  automata::SetTable& table = states_->table;
  automata::SuccessorRows& rows = *x.rows;
  rows.Gather(table.Row(size_t(state)));
  if (x.unconditionalSlot >= 0 && (rows.Present() >> x.unconditionalSlot) & 1u) return false;
  p->Start(size_t(state));
  for (int k = 0; k < rows.OrderSize(); ++k) {
    const int slot = rows.Order()[k];
    const uint64_t* s = rows.Row(slot);
    if (automata::IsZero(s, W)) {
      if (options_.complete) return false;  // the general round reports it
      continue;
    }
    p->Add<W>(slot, s, table);
  }
  return true;
}

// The common rounds, D trigger, every key one event and no unconditional move: the rows
// of the events give the groups, and the groups are looked up as they are. They stop at
// a set that needs the general round.
template <int W>
size_t Run::DenseRoundsOf(size_t most) {
  Index& x = *index_;
  automata::SetTable& table = states_->table;
  MoveLog& moves = *x.moves;
  const qint32* slotLiteral = x.slotLiteral.data();
  const uint8_t* slotCode = x.slotCode.data();
  automata::SuccessorRows& rows = *x.rows;
  const size_t w = W ? size_t(W) : table.Words();
  const int unconditional = x.unconditionalSlot;
  size_t done = 0;
  for (; done < most && size_t(current_) < table.Size(); ++done, ++current_) {
    if constexpr (W > 0) {
      if (automata::RoundAhead::Pays(W, table)) {
        automata::RoundAhead& now = x.prepared[x.ahead];
        if (now.state != size_t(current_) && !Prepare<W>(current_, &now)) break;
        // The next state's successors now: their slots are read in the next round.
        if (size_t(current_) + 1 < table.Size()) Prepare<W>(current_ + 1, &x.prepared[x.ahead ^ 1]);
        x.ahead ^= 1;
        if (x.anyOutputs) Outputs(table.Row(size_t(current_)));
        uint8_t* out = moves.Open(size_t(now.n));
        for (int k = 0; k < now.n; ++k) {
          const int found = table.Number<W>(now.Row<W>(k), now.hash[k]);
          out = moves.Put(out, slotCode[now.key[k]], slotLiteral[now.key[k]], found + 1);
        }
        moves.Close(out);
        continue;
      }
    }
    // The successors are looked up where they are gathered.
    rows.Gather(table.Row(size_t(current_)));
    if (unconditional >= 0 && (rows.Present() >> unconditional) & 1u) break;
    const int count = rows.OrderSize();
    const int8_t* order = rows.Order();
    if (options_.complete)  // a set without successors under a letter: the general round reports it
      if (std::any_of(order, order + count, [&](int slot) { return automata::IsZero(rows.Row(slot), w); }))
        break;
    if (x.anyOutputs) Outputs(table.Row(size_t(current_)));
    uint8_t* out = moves.Open(size_t(count));
    for (int k = 0; k < count; ++k) {
      const int slot = order[k];
      const uint64_t* s = rows.Row(slot);
      if (automata::IsZero(s, w)) continue;
      const int found = table.Number<W>(s, table.Hash<W>(s));
      out = moves.Put(out, slotCode[slot], slotLiteral[slot], found + 1);
    }
    moves.Close(out);
  }
  return done;
}

}  // namespace determ
