#include "platform/longlines.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

#include "platform/filewriter.h"

namespace longlines {

namespace {

constexpr char16_t kLineBreak = 0x2028;  // a break inside a paragraph (a large text's, or pasted)

// The line breaks and marks a copied piece of text had removed: a mark and the paragraph end
// after it join, a stray mark goes.
QString withoutMarks(const QString& text) {
  if (!text.contains(QChar(kMark))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QChar(kMark)) {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && (text[i + 1] == QChar(0x2029) || text[i + 1] == QLatin1Char('\n'))) ++i;
  }
  return out;
}

}  // namespace

QString note() {
  // Short enough for a status bar at a frame's default width.
  return QStringLiteral("Строки длиннее %1 знаков показаны частями по %2 (%3); в файле они целы")
      .arg(kLongLine)
      .arg(kPiece)
      .arg(QChar(kMark));
}

QString largeNote() {
  return QStringLiteral("Текст длиннее %1 строк показан без переноса строк").arg(kLargeLines);
}

QString TextEdit::notes() const {
  QStringList out;
  if (pieces_) out << note();
  if (large_ && lineWrapMode() == NoWrap) out << largeNote();
  return out.join(QStringLiteral("; "));
}

bool continues(const QTextBlock& block) {
  const QTextDocument* doc = block.document();
  const int end = block.position() + block.length() - 2;  // the last character before the paragraph end
  return block.length() > 1 && block.next().isValid() && doc->characterAt(end) == QChar(kMark);
}

TextEdit::TextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { keepOffMarks(); });
  connect(document(), &QTextDocument::contentsChange, this, &TextEdit::changed);
}

TextEdit::Paragraph TextEdit::paragraphOf(const QTextBlock& block) const {
  Paragraph p;
  const QString text = block.text();
  p.breaks = int(text.count(QChar(kLineBreak)));
  p.continues = text.endsWith(QChar(kMark)) && block.next().isValid();
  return p;
}

const std::vector<TextEdit::Paragraph>& TextEdit::paragraphs() const {
  if (paragraphsKnown_) return paragraphs_;
  paragraphs_.clear();
  paragraphs_.reserve(size_t(document()->blockCount()));
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) paragraphs_.push_back(paragraphOf(b));
  paragraphsKnown_ = true;
  firstLinesKnown_ = false;
  return paragraphs_;
}

const std::vector<int>& TextEdit::firstLines() const {
  const std::vector<Paragraph>& all = paragraphs();
  if (firstLinesKnown_) return firstLines_;
  firstLines_.resize(all.size());
  int line = 0;
  for (size_t k = 0; k < all.size(); ++k) {
    firstLines_[k] = line;
    line += all[k].breaks + (all[k].continues ? 0 : 1);
  }
  firstLinesKnown_ = true;
  return firstLines_;
}

void TextEdit::changed(int position, int removed, int added) {
  Q_UNUSED(removed);
  if (!paragraphsKnown_) return;
  // The paragraphs from the one the change starts in to the one it ends in are new; the old
  // ones in their place were as many, less those the change made.
  const QTextDocument* doc = document();
  const QTextBlock first = doc->findBlock(position);
  const QTextBlock last = doc->findBlock(position + added);
  if (!first.isValid() || !last.isValid()) {
    paragraphsKnown_ = false;
    return;
  }
  const int from = first.blockNumber();
  const int now = last.blockNumber() - from + 1;
  const int before = now - (doc->blockCount() - int(paragraphs_.size()));
  if (before < 1 || from + before > int(paragraphs_.size())) {
    paragraphsKnown_ = false;
    return;
  }
  std::vector<Paragraph> fresh;
  fresh.reserve(size_t(now));
  for (QTextBlock b = first;; b = b.next()) {
    fresh.push_back(paragraphOf(b));
    if (b == last) break;
  }
  // The paragraph before may have gained or lost the one it continues on.
  if (from > 0) paragraphs_[size_t(from - 1)] = paragraphOf(first.previous());
  const auto at = paragraphs_.begin() + from;
  if (before == now) {
    std::copy(fresh.begin(), fresh.end(), at);
  } else {
    paragraphs_.erase(at, at + before);
    paragraphs_.insert(paragraphs_.begin() + from, fresh.begin(), fresh.end());
  }
  firstLinesKnown_ = false;
}

void TextEdit::countShownLines() {
  if (!large_ || lineWrapMode() != NoWrap) return;
  QTextDocument* doc = document();
  const std::vector<Paragraph>& all = paragraphs();
  size_t k = 0;
  for (QTextBlock b = doc->begin(); b.isValid() && k < all.size(); b = b.next(), ++k)
    if (b.isVisible() && b.lineCount() != all[k].breaks + 1) b.setLineCount(all[k].breaks + 1);
  viewport()->update();
}

void TextEdit::setLineWrapMode(LineWrapMode mode) {
  QPlainTextEdit::setLineWrapMode(mode);
  laidOutWidth_ = viewport()->width();
  countShownLines();
}

void TextEdit::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  laidOutWidth_ = viewport()->width();
  countShownLines();
}

void TextEdit::selectWhole(int start, int end) {
  // The line and column of each end, from the lengths of the whole lines.
  const QStringList all = lines();
  const auto place = [&](int offset) {
    int line = 0;
    while (line + 1 < all.size() && offset > all[line].size()) offset -= int(all[line++].size()) + 1;
    return positionOf(line, offset);
  };
  QTextCursor c = textCursor();
  c.setPosition(qMax(0, place(start)));
  c.setPosition(qMax(0, place(end)), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

QStringList TextEdit::lines() const {
  QStringList out;
  const QTextDocument* doc = document();
  if (doc->isEmpty()) return out;
  // One pass over the raw text: paragraphs end with U+2029, breaks inside them are U+2028;
  // a mark before a paragraph end joins the two, a stray mark goes.
  const QString raw = doc->toRawText();
  out.reserve(doc->blockCount());
  const QChar* p = raw.constData();
  const qsizetype n = raw.size();
  QString joined;
  qsizetype from = 0;
  auto take = [&](qsizetype to) {
    if (joined.isEmpty()) {
      out << QString(p + from, to - from);
    } else {
      joined.append(p + from, to - from);
      out << std::move(joined);
      joined = QString();
    }
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i].unicode();
    if (c == kMark) {
      joined.append(p + from, i - from);
      if (i + 1 < n && p[i + 1] == QChar(0x2029)) ++i;
      from = i + 1;
    } else if (c == 0x2029 || c == kLineBreak) {
      take(i);
      from = i + 1;
    }
  }
  take(n);
  return out;
}

bool TextEdit::write(textfile::Writer& out) const {
  const QTextDocument* doc = document();
  if (doc->isEmpty()) return out.ok();
  // As lines() reads the raw text: a paragraph end (U+2029) or a break inside a paragraph ends a
  // line, a mark before a paragraph end joins the two, a stray mark goes. `t` holds whole
  // paragraphs; the last one ends at t's end, which ends its line unless a mark joins it to the
  // paragraph after or `textEnds`.
  auto paragraphs = [&out](QStringView t, bool textEnds) {
    qsizetype from = 0;
    bool joined = false;
    const char16_t* p = t.utf16();
    qsizetype single = 0;  // before it, one character at a time
    for (qsizetype i = 0; i < t.size(); ++i) {
      // The three that part lines lie above U+2027: sixteen characters below it at a time go
      // by in a loop the compiler makes vector code of; sixteen with one above go singly.
      while (i >= single && t.size() - i >= 16) {
        bool above = false;
        for (int k = 0; k < 16; ++k) above |= p[i + k] > 0x2027;
        if (above) {
          single = i + 16;
          break;
        }
        i += 16;
      }
      if (i == t.size()) break;
      const char16_t c = p[i];
      if (c == kMark) {
        out.put(t.mid(from, i - from));
        if (i + 1 < t.size() && t[i + 1] == QChar(0x2029)) ++i;
        from = i + 1;
        joined = from == t.size();
      } else if (c == 0x2029 || c == kLineBreak) {
        out.line(t.mid(from, i - from));
        from = i + 1;
      }
    }
    out.put(t.mid(from));
    if (textEnds || !joined) out.endLine();
  };
  // A text of short paragraphs is read out whole, which is fastest; any other a paragraph at a
  // time, so that no copy of it is made.
  if (doc->characterCount() / kSavedWhole < doc->blockCount()) {
    paragraphs(doc->toRawText(), true);
    return out.ok();
  }
  for (QTextBlock b = doc->begin(); b.isValid() && out.ok(); b = b.next())
    paragraphs(b.text(), !b.next().isValid());
  return out.ok();
}

void TextEdit::caretPlace(int* line, int* column) const {
  const QTextCursor c = textCursor();
  const QTextBlock b = c.block();
  const std::vector<int>& first = firstLines();
  const int number = b.blockNumber();
  const QString text = b.text();
  const QStringView before = QStringView(text).left(c.positionInBlock());
  *line = first[size_t(number)] + int(before.count(QChar(kLineBreak)));
  const qsizetype lastBreak = before.lastIndexOf(QChar(kLineBreak));
  if (lastBreak >= 0) {
    *column = int(before.size() - lastBreak - 1);
    return;
  }
  // The line starts in this paragraph, or in the first of the pieces before it that it takes in
  // whole or after that piece's last break; its column does not count the mark and the
  // paragraph end of each piece between.
  int start = number;
  while (start > 0 && paragraphs_[size_t(start - 1)].continues) {
    --start;
    if (paragraphs_[size_t(start)].breaks > 0) break;
  }
  if (start == number) {
    *column = int(before.size());
    return;
  }
  const QTextBlock s = document()->findBlockByNumber(start);
  const int from = s.position() + int(s.text().lastIndexOf(QChar(kLineBreak))) + 1;
  *column = c.position() - from - 2 * (number - start);
}

int TextEdit::positionOf(int line, int column, int* length) const {
  if (line < 0) return -1;
  const std::vector<int>& first = firstLines();
  // The first paragraph whose last line is `line` or after it holds the line's start.
  size_t k = 0, hi = first.size();
  while (k < hi) {
    const size_t mid = k + (hi - k) / 2;
    if (first[mid] + paragraphs_[mid].breaks < line)
      k = mid + 1;
    else
      hi = mid;
  }
  if (k == first.size()) return -1;
  QTextBlock b = document()->findBlockByNumber(int(k));
  QString text = b.text();
  qsizetype from = 0;
  for (int skip = line - first[k]; skip > 0; --skip) from = text.indexOf(QChar(kLineBreak), from) + 1;
  // The line runs to the next break, or on through the pieces that continue.
  int whole = 0, position = -1;
  for (;;) {
    const qsizetype end = text.indexOf(QChar(kLineBreak), from);
    const bool more = end < 0 && paragraphs_[k].continues;
    const int n = int((end >= 0 ? end : more ? text.size() - 1 : text.size()) - from);
    if (position < 0 && (column < whole + n || !more))
      position = b.position() + int(from) + qBound(0, column - whole, n);
    whole += n;
    if (!more) break;
    b = b.next();
    text = b.text();
    from = 0;
    ++k;
  }
  if (length) *length = whole;
  return position;
}

void TextEdit::keepOffMarks() {
  QTextCursor c = textCursor();
  const int position = c.position();
  if (pieces_ && !c.hasSelection() && c.atBlockEnd() && continues(c.block())) {
    // After a mark is no place to type: on to the next piece when moving forward, else back before it.
    c.setPosition(position > lastPosition_ ? position + 1 : position - 1);
    lastPosition_ = c.position();
    setTextCursor(c);
    return;
  }
  lastPosition_ = position;
}

void TextEdit::keyPressEvent(QKeyEvent* event) {
  QTextCursor c = textCursor();
  if (pieces_ && !c.hasSelection()) {
    const QTextBlock b = c.block();
    if (event == QKeySequence::Delete && c.positionInBlock() == b.length() - 2 && continues(b)) {
      // Delete before a mark takes the first character of the next piece.
      c.setPosition(b.next().position());
      lastPosition_ = c.position();
      setTextCursor(c);
    } else if (event->key() == Qt::Key_Backspace && c.atBlockStart() && continues(b.previous())) {
      // Backspace at the start of a piece takes the last character of the piece before.
      c.setPosition(b.position() - 2);
      lastPosition_ = c.position();
      setTextCursor(c);
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextEdit::resizeEvent(QResizeEvent* event) {
  // Without wrapping the width breaks no line, and laying the text out again for it gives every
  // paragraph a layout. It only changes the scroll range when the edit gets narrower than the
  // width the text was laid out for (a large text keeps even that).
  const bool relayout = lineWrapMode() != NoWrap || (!large_ && viewport()->width() < laidOutWidth_);
  if (relayout || event->oldSize().width() == event->size().width()) {
    QPlainTextEdit::resizeEvent(event);
    laidOutWidth_ = viewport()->width();
    return;
  }
  // Passed on as a change of height alone, the resize keeps the scroll bars right without a
  // layout for every line.
  QResizeEvent height(event->size(), QSize(event->size().width(), event->oldSize().height()));
  QPlainTextEdit::resizeEvent(&height);
}

QMimeData* TextEdit::createMimeDataFromSelection() const {
  QMimeData* mime = QPlainTextEdit::createMimeDataFromSelection();
  if (pieces_ && mime) mime->setText(withoutMarks(mime->text()));
  return mime;
}

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
  // The whole line is kept; the edit never cuts what it is given.
  setMaxLength(std::numeric_limits<int>::max());
}

void LineEdit::setWholeText(const QString& text) {
  cut_ = text.size() > kLongLine;
  if (!cut_) {
    whole_.clear();
    setText(text);
    setToolTip(hint_);
    return;
  }
  whole_ = text;
  length_ = 0;
  showPart(0);
}

QString LineEdit::wholeText() const {
  if (!cut_) return text();
  const QString shown = text();
  QString out;
  out.reserve(whole_.size() - length_ + shown.size());
  out.append(QStringView(whole_).left(from_)).append(shown).append(QStringView(whole_).mid(from_ + length_));
  return out;
}

void LineEdit::showPart(int from) {
  if (length_ > 0) whole_ = wholeText();  // what the copy changed goes into the line first
  from_ = qMax(0, qMin(from, int(whole_.size()) - kLongLine));
  length_ = qMin(kLongLine, int(whole_.size()) - from_);
  setText(whole_.mid(from_, length_));
  setToolTip((hint_.isEmpty() ? QString() : hint_ + QLatin1Char('\n')) +
             QStringLiteral("Показана часть строки: знаки %1–%2 из %3")
                 .arg(from_ + 1)
                 .arg(from_ + length_)
                 .arg(whole_.size()));
}

void LineEdit::selectWhole(int start, int length) {
  if (cut_ && (start < from_ || start + length > from_ + int(text().size())))
    showPart(start - qMax(0, (kLongLine - length) / 2));
  const int at = cut_ ? start - from_ : start;
  if (length > 0)
    setSelection(at, length);
  else
    setCursorPosition(at);
}

void LineEdit::setHint(const QString& hint) {
  hint_ = hint;
  if (!cut_) setToolTip(hint);
}

}  // namespace longlines
