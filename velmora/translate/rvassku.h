#pragma once
// РВАС text -> СКУ text. Each product of at most two factors is one transition step;
// longer products are cut into steps through fresh events, iteration groups become
// loops through their target, bracket groups are multiplied out, and the output lists
// on the left of the expressions become the СВФ section.
#include <QStringList>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/nesting.h"
#include "platform/progress.h"
#include "velmora/documents/formats/docsettings.h"
#include "velmora/translate/nametable.h"
#include "velmora/translate/textscan.h"

namespace velmora {

class TRvasSku {
 public:
  // out receives the СКУ lines; the caller passes it empty.
  TRvasSku(const QStringList& rvas, QStringList* out, DocSettings s);
  // The same with the lines joined by '\n' into *joined (appended): one string for the whole
  // text rather than one per line.
  TRvasSku(const QStringList& rvas, QString* joined, DocSettings s);
  // Relies on a text that passed the РВАС check. Throws VexoError when one expression, or the
  // whole text, would give an unreasonably large result; then nothing is written. A stop asked
  // for through `progress` throws longtask::Stopped, and nothing is written either.
  void Convert(longtask::Progress* progress = nullptr);

  static const int kMaxOutput = 500000;  // characters of СКУ text from one expression
  // The whole СКУ text may be this many times the РВАС text's characters, or kMinOutput,
  // whichever is more: iterations and bracket groups repeat what they hold, so a hostile text
  // would give a text many times its size.
  static const int kOutputPerChar = 8;
  static const int kMinOutput = 1000000;
  static QString tooLargeText();  // "Текст РВАС дает слишком большой текст СКУ"
  static const int kMaxDepth = vexo::kMaxNesting;  // nesting of the conversion steps

 private:
  // A product as the factors it is made of, which stay in the parsed expression: steps
  // take factors apart and put them together without copying the groups inside.
  struct Factors {
    const textscan::Factor* const* at;
    size_t size;
    const textscan::Factor& back() const { return *at[size - 1]; }
    Factors head() const { return {at, size - 1}; }
  };
  // An event of the text, or a fresh one made by the conversion ("s" and its number).
  struct Event {
    QStringView name;
    int fresh = 0;
  };
  // The equation being written: its text so far and whether it has a term yet.
  struct Equation {
    std::u16string* text;
    bool any = false;
  };

  int fresh();
  void writeEquation(Event target, const Factors* alts, size_t count);
  void convertAlt(Event target, Factors alt, Equation* eq);
  qsizetype startTerm(Equation* eq);
  std::u16string& buffer();  // the empty buffer of the current nesting
  // A line of the text; one that an expression gives counts to that expression's budget.
  void writeLine(std::u16string_view line, bool ofExpression = true);
  void charge(qsizetype n);
  void appendFactor(std::u16string* s, const textscan::Factor& f) const;

  const QStringList text_;
  QStringList* out_ = nullptr;
  QString* joined_ = nullptr;
  QStringList lines_;  // the lines as written, when they go to out_
  QString text_out_;   // the text as written, when it goes to joined_
  qsizetype total_ = 0, budget_ = 0;
  DocSettings settings_;
  QString statements_;  // end to end
  std::vector<qsizetype> ends_;
  textscan::ParsedSum rhs_;  // the right side being converted
  int counter_ = 0;
  std::vector<int> used_;  // numbers of the text's own names "s1", "s2", ...: fresh events skip them
  size_t nextUsed_ = 0;
  std::deque<std::u16string> buffers_;  // one per nesting of equations, kept from one to the next
  int level_ = 0;
  NameViewTable outputIndex_;  // outputs in order of first declaration
  QStringList outputEvents_;
  qsizetype produced_ = 0;
  int depth_ = 0;
};

}  // namespace velmora
