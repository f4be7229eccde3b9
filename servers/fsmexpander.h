#pragma once
// The determinizer's view of a model: the successor groups of one event set at a time,
// without a block per set or per group. Used by the determinizer only.
#include <QHash>
#include <cstdint>
#include <memory>
#include <vector>

#include "automata/inputsplit.h"
#include "automata/keymatch.h"
#include "automata/successorrows.h"
#include "platform/progress.h"
#include "servers/fsmmodel.h"

namespace fsm {

void addBits(uint64_t* row, const Set& s);
Set setOfRow(const uint64_t* row, size_t words);

// The model made ready for many event sets: keys, targets and outputs as bitset rows, lines
// listed by the first event their key asks for, conditions numbered once. `expand` gives the
// successor groups of one event set without a block per set or per group.
class Expander {
 public:
  Expander(const Model& m, size_t words);
  // Asked now and then, inside a state too, whether to stop (longtask::Stopped is thrown).
  void setProgress(const longtask::Progress* progress) { progress_ = progress; }

  // The groups of `from`, which must not lie in `groups`' storage; false with *error past
  // the limit of groups.
  bool expand(const uint64_t* from, QString* error);
  int groupCount() const { return dense_ ? denseCount_ : int(groupConditions_.size()); }
  int condition(int g) const { return dense_ ? denseConditions_[g] : groupConditions_[size_t(g)]; }
  const uint64_t* targets(int g) const {
    return dense_ ? rows_->Row(denseSlots_[g]) : &groupRows_[size_t(g) * words_];
  }
  // The outputs of the last `from` (outputWords() words), or null when no line has any.
  const uint64_t* outputs() const { return anyOutputs_ ? outputRow_.data() : nullptr; }
  size_t outputWords() const { return outputWords_; }
  const QVector<Set>& conditions() const { return conditions_; }
  QVector<Set> takeConditions() { return std::move(conditions_); }

  // Abstract inputs, every key one event and no outputs: the rows expand() takes the
  // groups from, or null. A set's groups are then the rows of the slots in their order, the
  // unconditional slot's left out, unless that slot has targets (then expand() joins them).
  automata::SuccessorRows* denseRows() { return anyOutputs_ ? nullptr : rows_.get(); }
  int unconditionalSlot() const { return unconditionalSlot_; }
  // The condition of the letter of slot `slot`, numbered when first met.
  int letterCondition(int slot) {
    int32_t& c = letterCondition_[size_t(slot) + 1];
    if (c < 0) c = conditionIndex(Set{slot + 1});
    return c;
  }

 private:
  struct Move {
    int32_t condition;  // -1: unconditional
    int32_t letter;     // abstract inputs: the letter of the condition
  };

  int conditionIndex(const Set& c);
  uint64_t* newGroup(int condition);
  // Abstract inputs, every key one event: the rows of the events, letter k in slot k - 1
  // and the unconditional moves in the slot after the letters.
  void buildRows(int events, int letters);
  void denseGroups(const uint64_t* from);
  void letterGroup(int letter);
  // Binary inputs: the groups of the matched lines' moves over the signals they test.
  bool split(const uint64_t* from, QString* error);

  const Model& m_;
  const size_t words_;
  automata::KeyMatcher keys_;
  std::vector<int32_t> lineFirst_;  // the moves of line j: [lineFirst_[j], lineFirst_[j + 1])
  std::vector<Move> moves_;
  std::vector<uint64_t> moveTargets_;
  bool anyOutputs_ = false;
  size_t outputWords_ = 1;
  std::vector<uint64_t> lineOutputs_, outputRow_;
  QVector<Set> conditions_;
  QHash<Set, int> conditionIndex_;
  std::vector<int32_t> letterCondition_;  // abstract inputs: the index of {letter}, -1 before its first use
  std::unique_ptr<automata::SuccessorRows> rows_;
  int unconditionalSlot_ = -1;
  // The groups' targets are the rows' own: group g's in slot denseSlots_[g], under
  // condition denseConditions_[g].
  bool dense_ = false;
  int denseCount_ = 0;
  int8_t denseSlots_[automata::SuccessorRows::kMaxSlots];
  int32_t denseConditions_[automata::SuccessorRows::kMaxSlots];

  // Per event set.
  const std::vector<int32_t>* lines_ = nullptr;  // the lines the set matches
  std::vector<uint64_t> unconditional_;
  std::vector<int32_t> groupConditions_;
  std::vector<uint64_t> groupRows_;  // grows to the most groups a set has had, never shrinks
  std::vector<int32_t> groupOfLetter_, groupLetters_;
  automata::InputSplit split_;
  const longtask::Progress* progress_ = nullptr;
};

}  // namespace fsm
