#include "servers/fsmexpander.h"

#include <algorithm>
#include <cstdlib>

#include "automata/bitsets.h"
#include "platform/quote.h"
#include "servers/fsmdeterminizer.h"

namespace fsm {

void addBits(uint64_t* row, const Set& s) {
  for (int e : s)
    if (e > 0) automata::SetBit(row, e);
}

Set setOfRow(const uint64_t* row, size_t words) {
  Set out(automata::CountEvents(row, words));
  int* p = out.data();
  automata::ForEachEvent(row, words, [&p](int e) { *p++ = e; });
  return out;
}

Expander::Expander(const Model& m, size_t words) : m_(m), words_(words), unconditional_(words) {
  const int lines = int(m.lines.size());
  int topOutput = 0, topLetter = int(m.inputs.size());
  lineFirst_.reserve(size_t(lines) + 1);
  lineFirst_.push_back(0);
  for (int j = 0; j < lines; ++j) {
    const Line& line = m.lines[j];
    keys_.AddLine(line.key.begin(), line.key.end());
    if (!line.outputs.isEmpty()) topOutput = std::max(topOutput, line.outputs.last());
    for (const Transition& t : line.transitions) {
      Move mv{-1, 0};
      if (!t.condition.isEmpty()) {
        mv.condition = conditionIndex(t.condition);
        mv.letter = std::abs(t.condition.first());
        topLetter = std::max(topLetter, mv.letter);
      }
      moves_.push_back(mv);
      moveTargets_.resize(moveTargets_.size() + words, 0);
      addBits(&moveTargets_[moveTargets_.size() - words], t.targets);
    }
    lineFirst_.push_back(int32_t(moves_.size()));
  }
  keys_.Index();
  if (topOutput > 0) {
    anyOutputs_ = true;
    outputWords_ = size_t(topOutput) / 64 + 1;
    lineOutputs_.assign(size_t(lines) * outputWords_, 0);
    for (int j = 0; j < lines; ++j) addBits(&lineOutputs_[size_t(j) * outputWords_], m.lines[j].outputs);
    outputRow_.assign(outputWords_, 0);
  }
  // Letters are looked up by number up to the last input, whether a condition names it or not.
  const size_t letterSlots = size_t(std::max<int>(topLetter, int(m.inputs.size()))) + 1;
  letterCondition_.assign(letterSlots, -1);
  groupOfLetter_.assign(letterSlots, -1);
  if (m.abstractInputs()) buildRows(int(words * 64), topLetter);
}

void Expander::buildRows(int events, int letters) {
  for (const Line& line : m_.lines)
    if (line.key.size() != 1 || line.key.first() < 0) return;
  const bool anyUnconditional =
      std::any_of(moves_.begin(), moves_.end(), [](const Move& mv) { return mv.condition < 0; });
  const int keys = letters + (anyUnconditional ? 1 : 0);
  if (!automata::SuccessorRows::Fits(events, words_, keys)) return;
  auto rows = std::make_unique<automata::SuccessorRows>(events, words_, keys);
  for (int j = 0; j < int(m_.lines.size()); ++j) {
    const int e = m_.lines[j].key.first();
    if (!rows->SetLine(e, j)) return;
    for (int32_t k = lineFirst_[size_t(j)]; k < lineFirst_[size_t(j) + 1]; ++k) {
      const Move mv = moves_[size_t(k)];
      rows->AddMove(e, mv.condition < 0 ? letters : mv.letter - 1, &moveTargets_[size_t(k) * words_]);
    }
  }
  rows->Finish();
  rows_ = std::move(rows);
  unconditionalSlot_ = anyUnconditional ? letters : -1;
}

int Expander::conditionIndex(const Set& c) {
  const auto it = conditionIndex_.constFind(c);
  if (it != conditionIndex_.constEnd()) return it.value();
  conditions_.append(c);
  conditionIndex_.insert(c, int(conditions_.size()) - 1);
  return int(conditions_.size()) - 1;
}

// The group of `letter`, with no targets yet.
void Expander::letterGroup(int letter) {
  int32_t& c = letterCondition_[size_t(letter)];
  if (c < 0) c = conditionIndex(Set{letter});
  groupOfLetter_[size_t(letter)] = int32_t(groupConditions_.size());
  groupLetters_.push_back(letter);
  newGroup(c);
}

// A group with no targets yet.
uint64_t* Expander::newGroup(int condition) {
  groupConditions_.push_back(condition);
  const size_t end = groupConditions_.size() * words_;
  if (groupRows_.size() < end) groupRows_.resize(std::max(end, 2 * groupRows_.size()));
  uint64_t* row = &groupRows_[end - words_];
  std::fill(row, row + words_, 0);
  return row;
}

bool Expander::expand(const uint64_t* from, QString* error) {
  groupConditions_.clear();
  dense_ = false;
  if (rows_) {
    denseGroups(from);
    return true;
  }
  // The lines `from` satisfies, in the order of the table.
  lines_ = &keys_.Match(from, words_);

  if (anyOutputs_) {
    std::fill(outputRow_.begin(), outputRow_.end(), 0);
    for (int32_t j : *lines_)
      automata::OrInto(outputRow_.data(), &lineOutputs_[size_t(j) * outputWords_], outputWords_);
  }

  // One pass: the unconditional targets apart and, with abstract inputs, one group per
  // letter in the order the letters first appear.
  std::fill(unconditional_.begin(), unconditional_.end(), 0);
  const bool abstract = m_.abstractInputs();
  bool anyConditional = false;
  for (int32_t j : *lines_)
    for (int32_t k = lineFirst_[size_t(j)]; k < lineFirst_[size_t(j) + 1]; ++k) {
      const Move mv = moves_[size_t(k)];
      const uint64_t* targets = &moveTargets_[size_t(k) * words_];
      if (mv.condition < 0) {
        automata::OrInto(unconditional_.data(), targets, words_);
        continue;
      }
      anyConditional = true;
      if (!abstract) continue;
      if (groupOfLetter_[size_t(mv.letter)] < 0) letterGroup(mv.letter);
      automata::OrInto(&groupRows_[size_t(groupOfLetter_[size_t(mv.letter)]) * words_], targets, words_);
    }
  const bool anyUnconditional = !automata::IsZero(unconditional_.data(), words_);
  if (!anyConditional) {
    if (anyUnconditional)
      std::copy(unconditional_.begin(), unconditional_.end(), newGroup(conditionIndex(Set())));
    return true;
  }
  if (!abstract) return split(from, error);
  // An unconditional transition joins every letter.
  if (anyUnconditional) {
    for (int k = 1; k <= m_.inputs.size(); ++k)
      if (groupOfLetter_[size_t(k)] < 0) letterGroup(k);
    for (int g = 0; g < groupCount(); ++g)
      automata::OrInto(&groupRows_[size_t(g) * words_], unconditional_.data(), words_);
  }
  for (int32_t letter : groupLetters_) groupOfLetter_[size_t(letter)] = -1;
  groupLetters_.clear();
  return true;
}

bool Expander::split(const uint64_t* from, QString* error) {
  split_.Clear(words_);
  for (int32_t j : *lines_) {
    const QVector<Transition>& transitions = m_.lines[j].transitions;
    for (int32_t k = lineFirst_[size_t(j)]; k < lineFirst_[size_t(j) + 1]; ++k) {
      const int32_t c = moves_[size_t(k)].condition;
      if (c < 0) continue;
      const Set& targets = transitions[k - lineFirst_[size_t(j)]].targets;
      split_.AddMove(conditions_[c].begin(), conditions_[c].end(), targets.begin(), targets.end());
    }
  }
  const auto result = split_.Split(unconditional_.data(), size_t(Determinizer::kMaxGroups), [this] {
    longtask::check(progress_);
    return true;
  });
  if (result == automata::InputSplit::Done) {
    for (size_t g = 0; g < split_.Groups(); ++g) {
      const int32_t* c = split_.Condition(g);
      const int condition = conditionIndex(Set(c, c + split_.ConditionSize(g)));
      std::copy_n(split_.Targets(g), words_, newGroup(condition));
    }
    return true;
  }
  if (error)
    *error = QStringLiteral("Из множества событий %1 получается более %2 групп переходов")
                 .arg(quote::excerpt(m_.eventsText(setOfRow(from, words_))))
                 .arg(Determinizer::kMaxGroups);
  return false;
}

// What expand() makes of the matched lines, from the rows of the events.
void Expander::denseGroups(const uint64_t* from) {
  automata::SuccessorRows& rows = *rows_;
  rows.Gather(from);
  if (anyOutputs_) {
    std::fill(outputRow_.begin(), outputRow_.end(), 0);
    rows.ForEachLine(from, [&](int j) {
      automata::OrInto(outputRow_.data(), &lineOutputs_[size_t(j) * outputWords_], outputWords_);
    });
  }
  const bool anyUnconditional = unconditionalSlot_ >= 0 && (rows.Present() >> unconditionalSlot_) & 1u;
  const uint64_t* unconditional = anyUnconditional ? rows.Row(unconditionalSlot_) : nullptr;
  const bool joined = unconditional && !automata::IsZero(unconditional, words_);
  // Without unconditional targets the groups are the rows themselves.
  dense_ = !joined;
  denseCount_ = 0;
  bool anyConditional = false;
  const int8_t* order = rows.Order();
  for (int k = 0; k < rows.OrderSize(); ++k) {
    const int slot = order[k];
    if (slot == unconditionalSlot_) continue;
    anyConditional = true;
    const int c = letterCondition(slot);
    if (dense_) {
      denseConditions_[denseCount_] = c;
      denseSlots_[denseCount_++] = int8_t(slot);
    } else {
      std::copy_n(rows.Row(slot), words_, newGroup(c));
    }
  }
  if (!joined) return;
  if (!anyConditional) {
    std::copy_n(unconditional, words_, newGroup(conditionIndex(Set())));
    return;
  }
  // An unconditional transition joins every letter.
  std::fill(groupOfLetter_.begin(), groupOfLetter_.end(), 0);
  for (int k = 0; k < rows.OrderSize(); ++k)
    if (rows.Order()[k] != unconditionalSlot_) groupOfLetter_[size_t(rows.Order()[k]) + 1] = 1;
  for (int k = 1; k <= m_.inputs.size(); ++k)
    if (!groupOfLetter_[size_t(k)]) {
      int32_t& c = letterCondition_[size_t(k)];
      if (c < 0) c = conditionIndex(Set{k});
      newGroup(c);
    }
  std::fill(groupOfLetter_.begin(), groupOfLetter_.end(), -1);
  for (int g = 0; g < groupCount(); ++g)
    automata::OrInto(&groupRows_[size_t(g) * words_], unconditional, words_);
}

}  // namespace fsm
