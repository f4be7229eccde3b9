#pragma once
// Helpers of the СКУ to table converter: the names of a text, the multiplying out of bracket
// groups, and lists of rows.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

#include "velmora/translate/keytable.h"
#include "velmora/translate/textscan.h"

namespace velmora {

namespace skutbl {

// The names of a text, numbered in order of first appearance and looked up from a view of
// the text; each name's QString is made only when a cell needs it.
class Names : public NameKeys {
 public:
  int add(QStringView name, uint64_t h) {
    bool added = false;
    const int k = NameKeys::add(name, h, &added);
    if (added) texts_.emplace_back();
    return k;
  }
  const QString& text(int k) {
    QString& t = texts_[size_t(k)];
    if (t.isNull()) t = name(k).toString();
    return t;
  }

 private:
  std::vector<QString> texts_;
};

// Multiplies out the brackets of one term, the rightmost group first: the factors around
// the group (before it, then after it) are followed by each of the group's alternatives.
// Each plain product is handed to out as the numbers of its names (ids, by factor), in
// order. The stack of products to do lies end to end in one array.
class Expander {
 public:
  template <typename Out>
  void run(const textscan::ParsedSum& rhs, const std::vector<int32_t>& ids, textscan::Range term, Out out) {
    names_.clear();
    for (uint32_t k = 0; k < term.count && names_.size() == k; ++k)
      if (rhs.factor(term.first + k).isName()) names_.push_back(uint32_t(ids[term.first + k]));
    if (names_.size() == term.count) {  // most terms have no group
      out(names_);
      return;
    }
    stack_.clear();
    ranges_.clear();
    for (uint32_t k = 0; k < term.count; ++k) stack_.push_back(term.first + k);
    ranges_.push_back(0);
    while (!ranges_.empty()) {
      const size_t from = ranges_.back();
      ranges_.pop_back();
      current_.assign(stack_.begin() + ptrdiff_t(from), stack_.end());
      stack_.resize(from);
      int g = -1;
      for (int k = int(current_.size()) - 1; k >= 0; --k)
        if (!rhs.factor(current_[size_t(k)]).isName()) {
          g = k;
          break;
        }
      if (g < 0) {
        names_.clear();
        for (uint32_t f : current_) names_.push_back(uint32_t(ids[f]));
        out(names_);
        continue;
      }
      const textscan::Range group = rhs.factor(current_[size_t(g)]).alts;
      current_.erase(current_.begin() + g);
      for (uint32_t a = group.count; a-- > 0;) {
        const textscan::Range alt = rhs.product(group.first + a);
        ranges_.push_back(stack_.size());
        stack_.insert(stack_.end(), current_.begin(), current_.end());
        for (uint32_t k = 0; k < alt.count; ++k) stack_.push_back(alt.first + k);
      }
    }
  }

 private:
  std::vector<uint32_t> stack_, current_, names_;
  std::vector<size_t> ranges_;
};

// Rows of several lists in one array, each list kept in the order of its appends.
class RowLists {
 public:
  void ensure(size_t lists) {
    if (ends_.size() < lists) ends_.resize(lists, Ends{-1, -1});
  }
  bool isEmpty(size_t list) const { return ends_[list].head < 0; }
  int last(size_t list) const { return ends_[list].tail < 0 ? -1 : items_[size_t(ends_[list].tail)].row; }
  void append(size_t list, int row) {
    const int k = int(items_.size());
    items_.push_back(Item{row, -1});
    Ends& e = ends_[list];
    if (e.tail < 0)
      e.head = k;
    else
      items_[size_t(e.tail)].next = k;
    e.tail = k;
  }
  template <typename F>
  void forEach(size_t list, F f) const {
    for (int k = ends_[list].head; k >= 0; k = items_[size_t(k)].next) f(items_[size_t(k)].row);
  }

 private:
  struct Item {
    int row, next;
  };
  struct Ends {
    int head, tail;
  };
  std::vector<Ends> ends_;
  std::vector<Item> items_;
};

// `cell` lists `name` among its names joined by '&'.
inline bool hasName(QStringView cell, QStringView name) {
  qsizetype from = 0;
  while (from <= cell.size()) {
    qsizetype to = cell.indexOf(QLatin1Char('&'), from);
    if (to < 0) to = cell.size();
    if (cell.mid(from, to - from) == name) return true;
    from = to + 1;
  }
  return false;
}

}  // namespace skutbl

}  // namespace velmora
