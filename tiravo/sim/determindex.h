#pragma once
// What a determinization run keeps besides its result: the event sets found, the moves
// as they are found, and the source indexed for the run. Shared by the files of the run.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "automata/inputsplit.h"
#include "automata/keymatch.h"
#include "automata/roundahead.h"
#include "automata/successorrows.h"
#include "tiravo/sim/determ.h"

namespace determ {

// The event sets found and how their texts are made.
struct Run::States {
  automata::SetTable table{1};
  QStringList eventNames;
  bool rename = false;
  QString nameTemplate;

  // Text of the event set of state k (0-based). Measured first, then written in place:
  // one block per text.
  QString SetText(int k) const;
  QString NewName(int k) const { return rename ? nameTemplate + QString::number(k) : SetText(k); }
};

// The literal of a move's condition, or kWide + i for the condition wide[i] of more
// literals.
constexpr qint32 kWide = std::numeric_limits<qint32>::min();
constexpr qint32 kWideRoom = 1 << 30;  // literals are signal numbers, far above

// The moves of the result as they are found, one record a state, written one after
// another into blocks and read once from the front, each block given back as soon as it
// is read: no copy as it grows, and the moves make room for the result's lines while those
// are made from them. A record is the count of its moves (a byte, or kOther and four more)
// and five bytes a move: the target and a code of the literal, which stands for one of the
// first literals met and is kOther for the others. A record lies in one block, so that
// its moves are written and read without a look at the block's end each.
class MoveLog {
 public:
  static constexpr uint8_t kOther = 255;
  static constexpr size_t kMove = 5;

  // Literals from -range to range get codes.
  explicit MoveLog(int range) : codeOf_(2 * size_t(range) + 1, 0), range_(range) {}

  uint8_t CodeOf(qint32 literal) {
    if (literal < -range_ || literal > range_) return kOther;
    uint8_t& c = codeOf_[size_t(literal + range_)];
    if (c == 0) {
      if (literals_.size() >= kOther) return kOther;
      literals_.push_back(literal);
      c = uint8_t(literals_.size());
    }
    return uint8_t(c - 1);
  }
  // Opens the record of the next state, of at most `most` moves: where its moves go.
  uint8_t* Open(size_t most) {
    head_ = most < kOther ? 1 : 5;
    if (size_t(end_ - in_) < head_ + kMove * most) NewBlock(head_ + kMove * most);
    return in_ + head_;
  }
  // Writes a move whose literal has the code `code` at `at`: where the next one goes.
  uint8_t* Put(uint8_t* at, uint8_t code, qint32 literal, qint32 target) {
    at[0] = code;
    std::memcpy(at + 1, &target, sizeof target);
    if (code == kOther) others_.push_back(literal);
    return at + kMove;
  }
  uint8_t* Put(uint8_t* at, qint32 literal, qint32 target) {
    return Put(at, CodeOf(literal), literal, target);
  }
  // Closes the record opened last, its moves written up to `end`.
  void Close(uint8_t* end) {
    const size_t moves = size_t(end - in_ - head_) / kMove;
    if (head_ == 1) {
      in_[0] = uint8_t(moves);
    } else {
      const uint32_t n = uint32_t(moves);
      in_[0] = kOther;
      std::memcpy(in_ + 1, &n, sizeof n);
    }
    in_ = end;
    ++states_;
    total_ += moves;
  }
  size_t States() const { return states_; }
  size_t Moves() const { return total_; }

  // Reads the log back, record after record.
  class Reader {
   public:
    explicit Reader(MoveLog* log)
        : log_(log), literals_(log->literals_.data()), others_(log->others_.data()) {}
    // The count of the next record's moves.
    size_t Count() {
      if (at_ == end_) NextBlock();
      if (*at_ != kOther) return *at_++;
      uint32_t n;
      std::memcpy(&n, at_ + 1, sizeof n);
      at_ += 5;
      return n;
    }
    // The record's n moves as pairs {literal, target}; true when any literal is wide.
    bool Moves(qint32* pairs, size_t n) {
      const uint8_t* p = at_;
      bool anyWide = false;
      for (size_t t = 0; t < n; ++t, p += kMove) {
        const uint8_t code = p[0];
        const qint32 literal = code != kOther ? literals_[code] : *others_++;
        pairs[2 * t] = literal;
        std::memcpy(&pairs[2 * t + 1], p + 1, sizeof(qint32));
        anyWide |= literal < kWide + kWideRoom;
      }
      at_ = p;
      return anyWide;
    }

   private:
    [[gnu::noinline]] void NextBlock() {
      if (block_ > 0) log_->blocks_[block_ - 1].reset();
      at_ = log_->blocks_[block_].get();
      end_ = block_ + 1 < log_->blocks_.size() ? log_->ends_[block_] : log_->in_;
      ++block_;
    }
    MoveLog* log_;
    const qint32* literals_;
    const qint32* others_;
    const uint8_t *at_ = nullptr, *end_ = nullptr;
    size_t block_ = 0;  // blocks begun
  };

 private:
  static constexpr size_t kBlock = 4096;

  [[gnu::noinline]] void NewBlock(size_t need) {
    if (!blocks_.empty()) ends_.push_back(in_);
    const size_t size = std::max(kBlock, need);
    blocks_.emplace_back(new uint8_t[size]);
    in_ = blocks_.back().get();
    end_ = in_ + size;
  }

  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
  std::vector<const uint8_t*> ends_;  // of what the blocks before the last hold
  uint8_t *in_ = nullptr, *end_ = nullptr;
  size_t head_ = 1;             // bytes of the count of the record open
  std::vector<qint32> others_;  // the literals of the moves coded kOther
  std::vector<qint32> literals_;
  std::vector<uint8_t> codeOf_;  // literal + range: its code + 1, 0 before its first use
  const int range_;
  size_t states_ = 0;
  size_t total_ = 0;  // moves
};

// The source, indexed for the run, and the scratch of one round.
struct Run::Index {
  size_t words = 1;
  automata::KeyMatcher keys;
  // Transition t of line j is flat[transStart[j] + t]. Abstract inputs: its condition's
  // number (-1 when unconditional) and its targets as a bitset.
  std::vector<quint32> transStart;
  std::vector<qint32> conditionOf;
  std::vector<SSignalSet> conditionSets;  // condition c is conditionSets[c]
  std::vector<uint64_t> targets;
  int conditions = 0;
  // Binary inputs: the literals and target events of transition t, flat.
  std::vector<quint32> litStart, eventStart;
  std::vector<qint32> lits, events;
  automata::InputSplit split;
  std::vector<SSignalSet> letters;  // letter i at i - 1: the groups an unconditional move adds
  SSignalSet always;                // the empty condition
  // Abstract inputs and every key one event: the groups of a set without matching keys,
  // under condition c in slot c, the unconditional moves in the slot after them.
  std::unique_ptr<automata::SuccessorRows> rows;
  int unconditionalSlot = -1;
  bool anyOutputs = false;

  // The rounds of the dense rows for the width of the sets, when they serve.
  size_t (Run::*dense)(size_t) = nullptr;
  automata::RoundAhead prepared[2];  // the current state's successors and the next one's
  int ahead = 0;                     // which of them is the current state's

  // Scratch of a round.
  const std::vector<int32_t>* matched = nullptr;  // the lines the set matches
  std::vector<qint32> groupOf;                    // condition -> group or -1
  std::vector<qint32> groupCondition;
  std::vector<const SSignalSet*> groupX;
  std::vector<uint64_t> groupSets;
  int groups = 0;
  std::vector<uint64_t> unconditional, next;
  std::vector<int> outputs;
  std::vector<bool> marked;
  // The result as it is found.
  std::unique_ptr<MoveLog> moves;
  std::vector<SSignalSet> wide;          // conditions of more literals than one
  size_t wideBytes = 0;                  // what they hold, here and in the result
  std::vector<USignalSet> stateOutputs;  // by state, when any line has outputs
  std::vector<qint32> slotLiteral;       // dense rows: the move's literal for each condition
  std::vector<uint8_t> slotCode;         // and its code in the moves

  uint64_t* Group(int g) { return &groupSets[size_t(g) * words]; }
};

}  // namespace determ
