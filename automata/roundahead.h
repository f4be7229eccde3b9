#pragma once
// The successors of the state a subset construction takes up next, copied out of the
// scratch they were gathered in, hashed and their slots in the set table asked for: the
// round that looks them up finds its memory there. Past the processor's nearest caches a
// look-up otherwise waits for memory one after another.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "automata/bitsets.h"
#include "automata/successorrows.h"

namespace automata {

struct RoundAhead {
  static constexpr int kMax = SuccessorRows::kMaxSlots;
  // Sets a table must hold before its slots are asked for a round ahead: below, the table
  // is in the nearest caches and asking costs more than it saves.
  static constexpr size_t kFrom = size_t(1) << 13;
  // Rows of W words at most.
  static constexpr int kMaxWords = 4;

  static bool Pays(int words, const SetTable& table) {
    return words > 0 && words <= kMaxWords && table.Size() >= kFrom;
  }

  // Starts over for `s`.
  void Start(size_t s) {
    state = s;
    n = 0;
  }
  // The next successor: `key` (the caller's: a slot, a condition) and its row of W words.
  template <int W>
  void Add(int32_t k, const uint64_t* row, const SetTable& table) {
    static_assert(W > 0 && W <= kMaxWords, "rows of one to four words");
    uint64_t* copy = &rows[size_t(n) * W];
    std::copy_n(row, W, copy);
    hash[n] = SetTable::HashOf<W>(copy);
    table.Prefetch(hash[n]);
    key[n++] = k;
  }
  template <int W>
  const uint64_t* Row(int i) const {
    return &rows[size_t(i) * W];
  }

  size_t state = SIZE_MAX;  // whose successors these are
  int n = 0;
  int32_t key[kMax];
  uint64_t hash[kMax];
  uint64_t rows[kMax * kMaxWords];
};

}  // namespace automata
