#include <QHash>
#include <climits>
#include <utility>

#include "platform/cp1251.h"
#include "platform/filewriter.h"
#include "platform/rtf.h"
#include "platform/rtfwords.h"

namespace rtf {

namespace {

enum class Dest { Text, Skip, FontTable, ColorTable };

struct GroupState {
  Dest dest = Dest::Text;
  int font = INT_MIN;  // font number; INT_MIN: the default font
  int halfPoints = 0;
  bool bold = false, italic = false, underline = false;
  int colorIndex = 0;
  int uc = 1;  // characters that stand in for a \uN
  // Whether text under `o` has the same character format (given the same font and colour tables).
  bool sameFormat(const GroupState& o) const {
    return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic &&
           underline == o.underline && colorIndex == o.colorIndex;
  }
};

struct FontEntry {
  QString name;
  int charset = -1;
};

// Groups nested deeper than this keep no state of their own: their text is read in the format
// of the group at the limit, and the words that would change it are passed over.
constexpr int kMaxDepth = 1000;

}  // namespace

// The reader works on what it has been handed and not read yet: a token cut at the end of a part
// waits for the next one (at most a control word's worth of bytes; an over-long word keeps only
// what its reading uses), and \bin data runs on into the parts after.
class PartReader::Impl {
 public:
  explicit Impl(Sink sink) : sink_(std::move(sink)) {}

  void add(QByteArrayView part) {
    if (finished_) return;
    if (binSkip_ > 0) {
      const qsizetype skip = qMin<qsizetype>(binSkip_, part.size());
      binSkip_ -= skip;
      part = part.sliced(skip);
    }
    buf_.append(part);
    parse();
    keepRest();
  }

  void finish() {
    final_ = true;
    if (!finished_) parse();
    buf_.clear();
    pos_ = 0;
    finishParagraph();
    // The mark that ends the last paragraph opens no further one.
    if (!(endedByPar_ && handedOut_ > 0 && current_.runs.isEmpty())) hand();
  }

 private:
  Sink sink_;
  QByteArray buf_;  // the bytes not read yet start at pos_
  qsizetype pos_ = 0;
  bool final_ = false;    // no part follows
  qint64 binSkip_ = 0;    // bytes of \bin data still to pass over
  qint64 handedOut_ = 0;  // paragraphs given to the sink
  Paragraph current_;
  bool finished_ = false;
  bool started_ = false;
  QList<GroupState> stack_;
  GroupState st_;
  int overflow_ = 0;         // groups opened beyond kMaxDepth and not yet closed
  int overflowSkip_ = 0;     // the overflow level of an ignorable destination being passed over (0: none)
  bool groupStart_ = false;  // the last token opened a group (for \*)
  int skipChars_ = 0;        // fallback characters still to drop after a \uN
  int codepage_ = 1251;      // \ansicpg
  int deffont_ = 0;          // \deff
  QHash<int, FontEntry> fonts_;
  int fontEntry_ = INT_MIN;  // font number being defined in the font table
  QByteArray fontName_;      // its name bytes so far
  QList<QRgb> colors_;
  QList<bool> colorValid_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorGiven_ = false;
  Align align_ = AlignLeft;
  QList<int> tabs_;
  bool endedByPar_ = false;  // no text since the last paragraph mark
  GroupState runState_;      // the state the last run's format was worked out from
  quint64 tables_ = 0;       // grows with every change of the font or colour table
  quint64 runTables_ = ~quint64(0);

  void parse() {
    const char* d = buf_.constData();
    const qsizetype n = buf_.size();
    while (pos_ < n && !finished_) {
      const char c = d[pos_];
      if (c == '{') {
        ++pos_;
        openGroup();
      } else if (c == '}') {
        ++pos_;
        closeGroup();
      } else if (c == '\\') {
        if (!final_ && !complete(pos_)) return;
        ++pos_;
        control();
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else {
        groupStart_ = false;
        if (st_.dest == Dest::Text && !skipping() && skipChars_ == 0) {
          plainText();
        } else {
          ++pos_;
          byte(static_cast<unsigned char>(c));
        }
      }
    }
  }

  // Whether the control word or symbol whose backslash is at `at` is in the bytes at hand whole.
  bool complete(qsizetype at) const {
    const char* d = buf_.constData();
    const qsizetype n = buf_.size();
    qsizetype i = at + 1;
    if (i >= n) return false;
    if (!isAlpha(d[i])) return d[i] != '\'' || i + 2 < n;
    while (i < n && isAlpha(d[i])) ++i;
    if (i < n && d[i] == '-') ++i;
    while (i < n && isDigit(d[i])) ++i;
    return i < n;
  }

  // Keeps what is not read yet for the next part. A cut control word keeps its first 32 letters
  // and 12 digits: the rest changes nothing of what it is read as.
  void keepRest() {
    if (finished_) {
      buf_.clear();
      pos_ = 0;
      return;
    }
    QByteArray rest = buf_.mid(pos_);
    if (rest.size() > 64) {
      QByteArray cut = rest.left(1);
      qsizetype i = 1, letters = 0, digits = 0;
      for (; i < rest.size() && isAlpha(rest[i]); ++i)
        if (letters++ < 32) cut += rest[i];
      if (i < rest.size() && rest[i] == '-') cut += rest[i++];
      for (; i < rest.size() && isDigit(rest[i]); ++i)
        if (digits++ < 12) cut += rest[i];
      rest = cut;
    }
    buf_ = rest;
    pos_ = 0;
  }

  // Plain text bytes from pos_ to the next byte that means more, in one run.
  void plainText() {
    const char* d = buf_.constData();
    const qsizetype n = buf_.size();
    qsizetype end = pos_;
    while (end < n && d[end] != '{' && d[end] != '}' && d[end] != '\\' && d[end] != '\r' && d[end] != '\n')
      ++end;
    const int codepage = codepageOf(st_.font);
    QString text(end - pos_, Qt::Uninitialized);
    char16_t* q = reinterpret_cast<char16_t*>(text.data());
    qsizetype k = 0;
    for (qsizetype i = pos_; i < end; ++i) {
      const char16_t u = decode(static_cast<unsigned char>(d[i]), codepage).unicode();
      if (u >= 0x20 || u == '\t') q[k++] = u == 0x2029 ? char16_t(0x2028) : u;
    }
    text.truncate(k);
    pos_ = end;
    if (!text.isEmpty()) literals(text);
  }

  void openGroup() {
    skipChars_ = 0;
    if (overflow_ > 0 || stack_.size() >= kMaxDepth) {
      ++overflow_;
      groupStart_ = true;
      return;
    }
    if (!started_) started_ = true;
    stack_.append(st_);
    groupStart_ = true;
  }

  void closeGroup() {
    skipChars_ = 0;
    groupStart_ = false;
    if (overflow_ > 0) {
      if (overflowSkip_ == overflow_) overflowSkip_ = 0;
      --overflow_;
      return;
    }
    if (st_.dest == Dest::FontTable) endFontEntry();
    if (stack_.isEmpty()) {
      finished_ = true;  // the outermost group has closed
      return;
    }
    st_ = stack_.takeLast();
    if (stack_.isEmpty() && started_) finished_ = true;
  }

  bool skipping() const {
    return st_.dest == Dest::Skip || (overflowSkip_ > 0 && overflow_ >= overflowSkip_);
  }

  // A destination that is not text begins in the current group.
  void skipGroup() {
    if (overflow_ > 0) {
      if (!skipping()) overflowSkip_ = overflow_;
    } else {
      st_.dest = Dest::Skip;
    }
  }

  // One control word or control symbol, after its backslash.
  void control() {
    const qsizetype n = buf_.size();
    if (pos_ >= n) return;
    const char c = buf_[pos_];
    const bool wasGroupStart = groupStart_;
    groupStart_ = false;
    if (!isAlpha(c)) {
      ++pos_;
      symbol(c, wasGroupStart);
      return;
    }
    const qsizetype start = pos_;
    while (pos_ < n && isAlpha(buf_[pos_]) && pos_ - start < 32) ++pos_;
    const QByteArrayView word(buf_.constData() + start, pos_ - start);
    while (pos_ < n && isAlpha(buf_[pos_])) ++pos_;  // an over-long word is cut, the rest dropped
    bool hasParam = false;
    long long param = 0;
    bool negative = false;
    if (pos_ < n && buf_[pos_] == '-' && pos_ + 1 < n && isDigit(buf_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < n && isDigit(buf_[pos_])) {
      hasParam = true;
      if (digits < 12) param = param * 10 + (buf_[pos_] - '0');
      ++digits;
      ++pos_;
    }
    if (negative) param = -param;
    if (param > INT_MAX) param = INT_MAX;
    if (param < INT_MIN) param = INT_MIN;
    if (pos_ < n && buf_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    command(word, hasParam, static_cast<int>(param));
  }

  static bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void symbol(char c, bool atGroupStart) {
    switch (c) {
      case '\'': {
        const qsizetype n = buf_.size();
        int v = -1;
        if (pos_ + 1 < n) {
          const int h = hexValue(buf_[pos_]), l = hexValue(buf_[pos_ + 1]);
          if (h >= 0 && l >= 0) v = h * 16 + l;
        }
        if (v < 0) {  // a broken escape is dropped with the hex digit it has
          if (pos_ < n && hexValue(buf_[pos_]) >= 0) ++pos_;
          return;
        }
        pos_ += 2;
        byte(static_cast<unsigned char>(v), true);
        return;
      }
      case '*':
        if (atGroupStart) skipGroup();
        return;
      default: break;
    }
    if (countFallback()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}': literal(QChar(QLatin1Char(c))); return;
      case '~': literal(QChar(0x00A0)); return;
      case '_': literal(QChar(QLatin1Char('-'))); return;
      case '\r':
      case '\n': paragraph(); return;
      case '\t': literal(QChar(QLatin1Char('\t'))); return;
      default: return;  // \- and the rest: nothing to show
    }
  }

  // Drops one fallback character after \uN; true when it was dropped.
  bool countFallback() {
    if (skipChars_ > 0) {
      --skipChars_;
      return true;
    }
    return false;
  }

  void command(QByteArrayView w, bool hasParam, int p) {
    const Meaning m = meaningOf(w);
    if (m.word == Word::Bin) {
      // Binary data of p bytes follows; it is never text.
      const qint64 skip = hasParam && p > 0 ? p : 0;
      const qint64 here = qMin<qint64>(skip, buf_.size() - pos_);
      pos_ += here;
      binSkip_ = final_ ? 0 : skip - here;
      return;
    }
    if (skipping()) return;
    switch (m.word) {
      case Word::FontTable:
      case Word::ColorTable:
        if (overflow_ > 0) {
          skipGroup();  // no table can be defined without a group of its own
        } else if (m.word == Word::FontTable) {
          st_.dest = Dest::FontTable;
          fontEntry_ = INT_MIN;
          fontName_.clear();
        } else {
          st_.dest = Dest::ColorTable;
          colorGiven_ = false;
        }
        return;
      case Word::Skip: skipGroup(); return;
      default: break;
    }

    if (st_.dest == Dest::FontTable) {
      if (m.word == Word::F) {
        endFontEntry();
        fontEntry_ = hasParam ? p : 0;
        fontName_.clear();
        fonts_[fontEntry_] = FontEntry();
        ++tables_;
      } else if (m.word == Word::FCharset && fontEntry_ != INT_MIN) {
        fonts_[fontEntry_].charset = p;
      }
      return;
    }
    if (st_.dest == Dest::ColorTable) {
      int* component = m.word == Word::Red     ? &red_
                       : m.word == Word::Green ? &green_
                       : m.word == Word::Blue  ? &blue_
                                               : nullptr;
      if (component) {
        *component = qBound(0, p, 255);
        colorGiven_ = true;
      }
      return;
    }

    if (m.word == Word::U) {
      literal(QChar(char16_t(static_cast<unsigned>(p) & 0xFFFF)));
      skipChars_ = st_.uc;
      return;
    }
    if (countFallback()) return;
    if (m.word == Word::Par) {
      paragraph();
      return;
    }
    if (m.word == Word::Char) {
      literal(QChar(m.character));
      return;
    }
    // Past the depth limit the text keeps the format it has: a change could not be undone
    // when its group closes.
    if (overflow_ > 0) return;
    property(m.word, hasParam, p);
  }

  void property(Word w, bool hasParam, int p) {
    switch (w) {
      case Word::AnsiCpg:
        if (hasParam) codepage_ = p;
        return;
      case Word::Deff:
        deffont_ = p;
        ++tables_;
        return;
      case Word::Uc: st_.uc = qBound(0, p, 16); return;
      case Word::Plain: {
        const Dest d = st_.dest;
        const int uc = st_.uc;
        st_ = GroupState();
        st_.dest = d;
        st_.uc = uc;
        return;
      }
      case Word::F: st_.font = p; return;
      case Word::Fs: st_.halfPoints = p > 0 ? qMin(p, 3276) : 0; return;
      case Word::B: st_.bold = !hasParam || p != 0; return;
      case Word::I: st_.italic = !hasParam || p != 0; return;
      case Word::Ul: st_.underline = !hasParam || p != 0; return;
      case Word::UlNone: st_.underline = false; return;
      case Word::Cf: st_.colorIndex = p; return;
      case Word::Pard:
        align_ = AlignLeft;
        tabs_.clear();
        return;
      case Word::Ql: align_ = AlignLeft; return;
      case Word::Qr: align_ = AlignRight; return;
      case Word::Qc: align_ = AlignCenter; return;
      case Word::Qj: align_ = AlignJustify; return;
      case Word::Tx:
        if (tabs_.size() < 1000) tabs_.append(qMax(0, p));
        return;
      default: return;  // a property we do not keep
    }
  }

  int codepageOf(int font) const {
    const int number = font == INT_MIN ? deffont_ : font;
    const auto it = fonts_.constFind(number);
    const int charset = it == fonts_.constEnd() ? -1 : it->charset;
    if (charset == 204) return 1251;
    if (charset == 0 || charset == 2) return 1252;
    return codepage_;
  }

  static QChar decode(unsigned char b, int codepage) {
    if (codepage == 1251) return cp1251::decodeByte(b);
    if (codepage == 1252 || codepage == 28591) return QChar(char16_t(b));
    return cp1251::decodeByte(b);
  }

  // A text byte (raw or from \'hh).
  void byte(unsigned char b, bool escaped = false) {
    if (skipping()) return;
    if (st_.dest == Dest::FontTable) {
      if (b == ';' && !escaped) {
        endFontEntry();
      } else if (fontEntry_ != INT_MIN && fontName_.size() < 256) {
        fontName_ += char(b);
      }
      return;
    }
    if (st_.dest == Dest::ColorTable) {
      if (b == ';' && !escaped) {
        colors_.append(qRgb(red_, green_, blue_));
        ++tables_;
        colorValid_.append(colorGiven_);
        red_ = green_ = blue_ = 0;
        colorGiven_ = false;
      }
      return;
    }
    if (countFallback()) return;
    // An escaped control byte is kept as its mark: a plain text's bytes come back so.
    if (escaped && ((b < 0x20 && b != '\t') || b == 0x7F)) {
      literal(QChar(b == 0x7F ? textfile::kDelMark : char16_t(textfile::kControlMarks + b)));
      return;
    }
    literal(decode(b, codepageOf(st_.font)));
  }

  void endFontEntry() {
    if (fontEntry_ == INT_MIN) return;
    FontEntry& e = fonts_[fontEntry_];
    const int cp = e.charset == 204 ? 1251 : (e.charset == 0 ? 1252 : codepage_);
    QString name;
    for (char ch : fontName_) name += decode(static_cast<unsigned char>(ch), cp);
    e.name = name.trimmed();
    ++tables_;
    fontEntry_ = INT_MIN;
    fontName_.clear();
  }

  CharFormat currentFormat() const {
    CharFormat f;
    const int number = st_.font == INT_MIN ? deffont_ : st_.font;
    const auto it = fonts_.constFind(number);
    if (it != fonts_.constEnd()) f.font = it->name;
    f.halfPoints = st_.halfPoints;
    f.bold = st_.bold;
    f.italic = st_.italic;
    f.underline = st_.underline;
    const int ci = st_.colorIndex;  // an entry without components is the automatic colour
    if (ci >= 0 && ci < colors_.size() && colorValid_[ci]) {
      f.hasColor = true;
      f.color = colors_[ci];
    }
    return f;
  }

  void literal(QChar c) {
    if (skipping() || st_.dest != Dest::Text) return;
    // Control characters and object marks have no place in the text; paragraphs end only at \par.
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != '\t') || u == 0xFFFC) return;
    literals(QString(u == 0x2029 ? QChar(0x2028) : c));
  }

  // Text in the current state, its characters allowed.
  void literals(const QString& text) {
    endedByPar_ = false;
    Paragraph& p = current_;
    // Most text continues the run before it: the format is worked out only when the state that
    // gives it has changed.
    if (!p.runs.isEmpty() && runTables_ == tables_ && runState_.sameFormat(st_)) {
      p.runs.last().text += text;
      return;
    }
    runState_ = st_;
    runTables_ = tables_;
    const CharFormat f = currentFormat();
    if (!p.runs.isEmpty() && p.runs.last().format == f) {
      p.runs.last().text += text;
    } else {
      p.runs.append(Run{text, f});
    }
  }

  void finishParagraph() {
    current_.align = align_;
    current_.tabs = tabs_;
  }

  void hand() {
    sink_(std::move(current_));
    current_ = Paragraph();
    ++handedOut_;
  }

  void paragraph() {
    if (skipping() || st_.dest != Dest::Text) return;
    finishParagraph();
    hand();
    endedByPar_ = true;
  }
};

PartReader::PartReader(Sink sink) : d_(new Impl(std::move(sink))) {}
PartReader::~PartReader() = default;
void PartReader::add(QByteArrayView part) { d_->add(part); }
void PartReader::finish() { d_->finish(); }

Document read(const QByteArray& data) {
  Document doc;
  PartReader reader([&doc](Paragraph&& p) { doc.paragraphs.append(std::move(p)); });
  reader.add(data);
  reader.finish();
  return doc;
}

}  // namespace rtf
