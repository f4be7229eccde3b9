#pragma once
// The successor groups of an event set under binary inputs: the assignments of the input
// signals its moves test, split into disjoint conditions (a signal's 0 branch before its
// 1 branch, each condition naming the signals on its path in ascending order), each with
// the union of the targets of the moves it fires. A state that tests k signals may have
// up to 2^k groups, so the split counts them as it goes and gives up past a bound, and asks
// its caller now and then whether to go on: nothing grows without limit inside one state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "automata/bitsets.h"

namespace automata {

class InputSplit {
 public:
  enum Result { Done, TooMany, Stopped };

  // Leaves between two questions to the caller: a few milliseconds of work.
  static constexpr size_t kCheckEvery = size_t(1) << 12;

  explicit InputSplit(size_t words = 1) : words_(words) {}

  // Forgets the moves of the last set; rows of `words` words from now on.
  void Clear(size_t words) {
    words_ = words;
    litStart_.assign(1, 0);
    lits_.clear();
    eventStart_.assign(1, 0);
    events_.clear();
  }
  // A move under the literals [first, last) (ascending by signal, none twice), which must
  // not be empty, to the events [events, eventsEnd) (1-based).
  template <typename It, typename Events>
  void AddMove(It first, It last, Events events, Events eventsEnd) {
    for (; first != last; ++first) lits_.push_back(int32_t(*first));
    litStart_.push_back(uint32_t(lits_.size()));
    for (; events != eventsEnd; ++events) events_.push_back(int32_t(*events));
    eventStart_.push_back(uint32_t(events_.size()));
  }
  size_t Moves() const { return litStart_.size() - 1; }
  // The number of distinct signals the moves test.
  int Signals() const;

  // Splits the moves given, every group starting from `base` (the unconditional targets):
  // TooMany as soon as there would be more than `most` groups, Stopped when `goOn()`
  // (asked every kCheckEvery groups) says no. With no move, one unconditional group
  // when `base` has targets, none otherwise.
  template <typename GoOn>
  Result Split(const uint64_t* base, size_t most, GoOn goOn);

  size_t Groups() const { return condStart_.size() - 1; }
  // Group g's condition: ConditionSize(g) literals from Condition(g).
  // (Through data(): an unconditional group of a split that tested nothing has no literal at all.)
  const int32_t* Condition(size_t g) const { return path_.data() + condStart_[g]; }
  size_t ConditionSize(size_t g) const { return condStart_[g + 1] - condStart_[g]; }
  const uint64_t* Targets(size_t g) const { return groupRows_.data() + g * words_; }

 private:
  struct Open {
    uint32_t move, at;  // the move and its literal not yet decided
  };
  struct Level {
    size_t openFrom, openTo;  // its open moves in open_
    int signal;               // tested at this level
    int branch;               // 0, 1, then done
  };
  template <bool Keep, typename GoOn>
  Result Walk(const uint64_t* base, size_t most, GoOn goOn);
  void AddGroup(const uint64_t* fired) {
    condStart_.push_back(uint32_t(path_.size()));
    groupRows_.insert(groupRows_.end(), fired, fired + words_);
  }

  size_t words_;
  std::vector<uint32_t> litStart_{0};
  std::vector<int32_t> lits_;
  std::vector<uint32_t> eventStart_{0};
  std::vector<int32_t> events_;
  // The groups: the conditions' literals in path_ order, and their rows.
  std::vector<uint32_t> condStart_{0};
  std::vector<int32_t> path_;
  std::vector<uint64_t> groupRows_;
  // The walk.
  std::vector<Open> open_;
  std::vector<uint64_t> fired_;  // by depth: the targets fired on the path so far
  std::vector<int32_t> stack_;   // the literals of the current path
  std::vector<Level> levels_;
};

inline int InputSplit::Signals() const {
  std::vector<int32_t> seen;
  for (int32_t l : lits_) seen.push_back(std::abs(l));
  std::sort(seen.begin(), seen.end());
  return int(std::unique(seen.begin(), seen.end()) - seen.begin());
}

template <typename GoOn>
InputSplit::Result InputSplit::Split(const uint64_t* base, size_t most, GoOn goOn) {
  condStart_.assign(1, 0);
  path_.clear();
  groupRows_.clear();
  if (Moves() == 0) {
    if (!IsZero(base, words_)) AddGroup(base);
    return Done;
  }
  // When the signals tested could make more groups than allowed, they are counted first:
  // a refusal then holds no memory for them.
  const int k = Signals();
  if (k >= 63 || (size_t(1) << k) > most) {
    const Result counted = Walk<false>(base, most, goOn);
    if (counted != Done) return counted;
  }
  return Walk<true>(base, most, goOn);
}

template <bool Keep, typename GoOn>
InputSplit::Result InputSplit::Walk(const uint64_t* base, size_t most, GoOn goOn) {
  const size_t w = words_;
  size_t groups = 0;
  open_.clear();
  for (uint32_t k = 0; k < Moves(); ++k) open_.push_back({k, litStart_[k]});
  fired_.assign(base, base + w);
  stack_.clear();
  levels_.clear();
  // Depth first. A level splits on the lowest signal its open moves have not decided:
  // below it every literal of an open move is decided, so a move's state is the place of
  // its next literal.
  const auto descend = [&](size_t from, size_t to) {
    int v = 0;
    for (size_t i = from; i < to; ++i) {
      const int s = std::abs(lits_[open_[i].at]);
      if (v == 0 || s < v) v = s;
    }
    levels_.push_back({from, to, v, 0});
  };
  descend(0, open_.size());
  size_t sinceCheck = 0;
  while (!levels_.empty()) {
    Level& level = levels_.back();
    const size_t depth = levels_.size() - 1;  // fired_ row `depth` is the path's to the level
    if (level.branch == 2) {
      levels_.pop_back();
      if (levels_.empty()) break;
      stack_.pop_back();
      fired_.resize(depth * w);
      continue;
    }
    const int literal = level.branch == 0 ? -level.signal : level.signal;
    ++level.branch;
    // The branch's open moves go after the level's; its fired targets after its parent's.
    fired_.resize((depth + 2) * w);
    uint64_t* fired = &fired_[(depth + 1) * w];
    std::copy(fired - w, fired, fired);
    const size_t from = level.openTo, signal = size_t(level.signal);
    open_.resize(from);
    for (size_t i = level.openFrom; i < from; ++i) {
      Open o = open_[i];
      const int32_t l = lits_[o.at];
      if (size_t(std::abs(l)) != signal) {
        open_.push_back(o);
        continue;
      }
      if (l != literal) continue;  // the branch contradicts the move
      if (++o.at == litStart_[o.move + 1])
        for (uint32_t k = eventStart_[o.move]; k < eventStart_[o.move + 1]; ++k) SetBit(fired, events_[k]);
      else
        open_.push_back(o);
    }
    stack_.push_back(literal);
    if (open_.size() != from) {
      descend(from, open_.size());
      continue;
    }
    // A leaf: its path is the group's condition.
    if (groups++ == most) return TooMany;
    if (Keep) {
      path_.insert(path_.end(), stack_.begin(), stack_.end());
      AddGroup(fired);
    }
    if (++sinceCheck == kCheckEvery) {
      sinceCheck = 0;
      if (!goOn()) return Stopped;
    }
    stack_.pop_back();
    fired_.resize((depth + 1) * w);
  }
  return Done;
}

}  // namespace automata
