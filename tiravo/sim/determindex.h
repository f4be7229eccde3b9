#pragma once
// What a determinization run keeps besides its result: the event sets found, the moves
// as they are found, and the source indexed for the run. Shared by the files of the run.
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

// Items pushed one after another into blocks, then read once from the front, each block
// given back as soon as it is read: no copy as it grows, and the moves of a run make room
// for the result's lines while those are made from them. A push is written in place: a
// round pushes a few numbers, and a call costs as much as a look-up.
template <typename T>
class Queue {
 public:
  void Push(T v) {
    if (in_ == inEnd_) NewBlock();
    *in_++ = v;
  }
  // Reads the items back from the front, at most as many as were pushed. One reader a
  // queue, kept where the reading is done, so that its place stays in registers.
  class Reader {
   public:
    explicit Reader(Queue* queue) : queue_(queue) {}
    T Next() {
      if (at_ == end_) Refill();
      return *at_++;
    }

   private:
    [[gnu::noinline]] void Refill() {
      queue_->NextBlock();
      at_ = queue_->out_;
      end_ = queue_->outEnd_;
    }
    Queue* queue_;
    const T *at_ = nullptr, *end_ = nullptr;
  };

 private:
  static constexpr size_t kBlock = 4096 / sizeof(T);

  [[gnu::noinline]] void NewBlock() {
    blocks_.emplace_back(new T[kBlock]);
    in_ = blocks_.back().get();
    inEnd_ = in_ + kBlock;
  }
  [[gnu::noinline]] void NextBlock() {
    if (front_ > 0) blocks_[front_ - 1].reset();
    out_ = blocks_[front_++].get();
    outEnd_ = out_ + kBlock;
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  T *in_ = nullptr, *inEnd_ = nullptr;
  const T *out_ = nullptr, *outEnd_ = nullptr;
  size_t front_ = 0;  // blocks read from
};

// The moves of the result as they are found, five bytes a move and one a state: the
// target and a code of the literal, which stands for one of the first literals met and
// is kOther for the others.
class MoveLog {
 public:
  static constexpr uint8_t kOther = 255;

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
  void Push(qint32 literal, qint32 target) { Push(CodeOf(literal), literal, target); }
  // A move whose literal has the code `code`.
  void Push(uint8_t code, qint32 literal, qint32 target) {
    moves_.Push({target, code});
    if (code == kOther) others_.Push(literal);
  }
  // The moves since the last state's are the next state's.
  void EndState(size_t moves) {
    counts_.Push(moves < kOther ? uint8_t(moves) : kOther);
    if (moves >= kOther) longCounts_.Push(moves);
    ++states_;
    total_ += moves;
  }
  size_t States() const { return states_; }
  size_t Moves() const { return total_; }

  struct [[gnu::packed]] Packed {
    qint32 target;
    uint8_t code;
  };
  static_assert(sizeof(Packed) == 5, "a move in five bytes");

  // Reads the log back, state after state.
  class Reader {
   public:
    explicit Reader(MoveLog* log)
        : moves_(&log->moves_),
          others_(&log->others_),
          counts_(&log->counts_),
          longCounts_(&log->longCounts_),
          literals_(log->literals_.data()) {}
    size_t Count() {
      const uint8_t n = counts_.Next();
      return n != kOther ? n : longCounts_.Next();
    }
    // The next move as {literal, target}.
    void Move(qint32* move) {
      const Packed m = moves_.Next();
      move[0] = m.code != kOther ? literals_[m.code] : others_.Next();
      move[1] = m.target;
    }

   private:
    Queue<Packed>::Reader moves_;
    Queue<qint32>::Reader others_;
    Queue<uint8_t>::Reader counts_;
    Queue<size_t>::Reader longCounts_;
    const qint32* literals_;
  };

 private:
  Queue<Packed> moves_;
  Queue<qint32> others_;  // the literals of the moves coded kOther
  Queue<uint8_t> counts_;
  Queue<size_t> longCounts_;  // of the states counted kOther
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
