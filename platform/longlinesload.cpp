// Loading a text into a document: long lines in pieces, a large text packed, the text never
// held whole beside the document. The document may be made apart from any edit, on any thread,
// and shown by an edit after.
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/heap.h"
#include "platform/linereader.h"
#include "platform/longlines.h"

namespace longlines {

namespace {

constexpr char16_t kLineBreak = 0x2028;  // a break inside a paragraph (a large text's, or pasted)
// A loaded text goes into the document this many characters at a time.
constexpr qsizetype kPart = 1 << 17;

// The length of the longest of the lines joined by '\n'.
qsizetype longest(QStringView joined) {
  qsizetype most = 0;
  for (qsizetype from = 0;;) {
    const qsizetype end = joined.indexOf(QLatin1Char('\n'), from);
    most = qMax(most, (end < 0 ? joined.size() : end) - from);
    if (end < 0) return most;
    from = end + 1;
  }
}

// The lines joined by '\n' as they are shown, made from the text handed in parts cut anywhere:
// each line longer than kLongLine in pieces, every piece but the last ending with kMark and a
// paragraph end. Up to kLongLine characters of a line not ended yet are kept for what follows.
class Piecer {
 public:
  // The shown text of the next part (less what is kept).
  QString take(QString part) {
    const qsizetype lastBreak = part.lastIndexOf(QLatin1Char('\n'));
    if (held_.isEmpty() && lastBreak >= 0 && longest(QStringView(part).left(lastBreak)) <= kLongLine) {
      // Its whole lines are short and nothing is kept before them: they go out as they are.
      const QString rest = part.mid(lastBreak + 1);
      part.truncate(lastBreak + 1);
      add(rest, &part);
      return part;
    }
    return take(QStringView(part));
  }
  QString take(QStringView part) {
    QString out;
    out.reserve(held_.size() + part.size() + part.size() / kPiece * 2 + 2);
    for (qsizetype from = 0;;) {
      const qsizetype end = part.indexOf(QLatin1Char('\n'), from);
      const QStringView run = part.mid(from, (end < 0 ? part.size() : end) - from);
      if (end >= 0 && held_.isEmpty() && run.size() <= kLongLine) {
        out.append(run);  // a short line whole within the part
      } else {
        add(run, &out);
        if (end >= 0) endLine(&out);
      }
      if (end < 0) return out;
      out += QLatin1Char('\n');
      from = end + 1;
    }
  }
  // What was kept: the end of the text.
  QString finish() {
    QString out;
    endLine(&out);
    return out;
  }
  // Whether some line was cut into pieces.
  bool pieced() const { return pieced_; }

 private:
  void add(QStringView run, QString* out) {
    if (!long_) {
      if (held_.size() + run.size() <= kLongLine) {
        held_ += run;
        return;
      }
      long_ = pieced_ = true;
      const QString start = std::move(held_);
      held_ = QString();
      addLong(start, out);
    }
    addLong(run, out);
  }
  // A piece goes out once something is known to follow it; the last one is kept.
  void addLong(QStringView run, QString* out) {
    while (!run.isEmpty()) {
      if (held_.size() == kPiece) {
        piece(held_, out);
        held_.clear();
      }
      if (held_.isEmpty() && run.size() > kPiece) {
        piece(run.left(kPiece), out);
        run = run.mid(kPiece);
        continue;
      }
      const qsizetype n = qMin(kPiece - held_.size(), run.size());
      held_ += run.left(n);
      run = run.mid(n);
    }
  }
  static void piece(QStringView text, QString* out) {
    out->append(text);
    *out += QChar(kMark);
    *out += QLatin1Char('\n');
  }
  void endLine(QString* out) {
    out->append(held_);
    held_.clear();
    long_ = false;
  }
  QString held_;       // the part of the current line not given out yet
  bool long_ = false;  // the current line is longer than kLongLine
  bool pieced_ = false;
};

QString inPieces(QStringView joined) {
  Piecer p;
  QString cut = p.take(joined);
  cut += p.finish();
  return cut;
}

// Parts the lines of a large text but every kPackedLines-th by breaks inside the paragraph,
// in place; the paragraph end after a piece's mark stays. *lines counts the lines parted so far,
// over all the parts of the text.
void pack(QString* text, qsizetype* lines) {
  char16_t* q = reinterpret_cast<char16_t*>(text->data());
  for (qsizetype i = 0, n = text->size(); i < n; ++i)
    if (q[i] == u'\n' && (i == 0 || q[i - 1] != kMark) && ++*lines % kPackedLines != 0) q[i] = kLineBreak;
}

// Fills an empty document with a text handed in parts, as load() describes; true when some line
// was cut into pieces. `first` (when given) puts in the first part, as an edit sets its text.
bool fill(QTextDocument* doc, bool large, const std::function<bool(QString*)>& next,
          const std::function<void(const QString&)>& first = {}) {
  // The shown text of one part at a time; the text ends with the part after which there is none.
  Piecer piecer;
  qsizetype packed = 0;
  QString part;
  bool more = next(&part);
  const auto shown = [&] {
    QString text = piecer.take(std::move(part));
    more = more && next(&part);
    if (!more) text += piecer.finish();
    if (large) pack(&text, &packed);
    return text;
  };
  doc->setUndoRedoEnabled(false);
  if (first) first(shown());
  QTextCursor c(doc);
  c.beginEditBlock();
  c.movePosition(QTextCursor::End);
  // The cursor stays at the end: each part goes after the one before.
  if (!first) c.insertText(shown());
  while (more) c.insertText(shown());
  c.endEditBlock();
  doc->setUndoRedoEnabled(true);
  doc->setModified(false);
  return piecer.pieced();
}

}  // namespace

Built build(qsizetype lines, const std::function<bool(QString*)>& next) {
  // Blocks freed go back at once, and the document's text grows without copies.
  heap::SystemBlocks systemBlocks;
  Built out;
  out.doc = std::make_unique<QTextDocument>();
  out.large = lines > kLargeLines;
  out.pieced = fill(out.doc.get(), out.large, next);
  return out;
}

void TextEdit::setLines(const QStringList& lines, bool asEdit) {
  setText(lines.join(QLatin1Char('\n')), asEdit);
}

void TextEdit::setText(QString joined, bool asEdit) {
  paragraphsKnown_ = false;
  if (!asEdit) {
    qsizetype breaks = 0;
    const QChar* p = joined.constData();
    for (qsizetype i = 0, n = joined.size(); i < n && breaks <= kLargeLines; ++i)
      breaks += p[i] == QLatin1Char('\n');
    // A part at a time, so that the pieced text is never made whole beside the given one.
    qsizetype from = 0;
    load(breaks + 1, [&](QString* part) {
      if (from >= joined.size()) return false;
      *part = joined.mid(from, kPart);
      from += kPart;
      return true;
    });
    return;
  }
  pieces_ = longest(joined) > kLongLine;
  QTextCursor c(document());
  c.select(QTextCursor::Document);
  c.insertText(pieces_ ? inPieces(joined) : joined);
}

bool TextEdit::load(textfile::LineReader& reader, QString* error) {
  // The text is never held whole beside the document.
  QString failure;
  load(reader.lineCount(), [&](QString* block) { return reader.next(block, &failure); });
  if (failure.isEmpty()) return true;
  if (error) *error = failure;
  return false;
}

void TextEdit::appendLine(const QString& line) {
  const bool long_ = longest(line) > kLongLine;
  QTextDocument* doc = document();
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  appendPlainText(long_ ? inPieces(line) : line);
  doc->setUndoRedoEnabled(undo);
  if (long_) pieces_ = true;
}

bool TextEdit::replaceLine(int line, const QString& text) {
  int length = 0;
  const int start = positionOf(line, 0, &length);
  if (start < 0) return false;
  const int end = positionOf(line, length);
  const bool long_ = text.size() > kLongLine;
  QTextCursor c(document());
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  c.insertText(long_ ? inPieces(text) : text);
  if (long_) pieces_ = true;
  return true;
}

void TextEdit::load(qsizetype lines, const std::function<bool(QString*)>& next) {
  heap::SystemBlocks systemBlocks;
  paragraphsKnown_ = false;
  large_ = lines > kLargeLines;
  pieces_ = false;
  // Wrapping goes off while the document is empty, where that lays out nothing.
  QPlainTextEdit::clear();
  if (large_) setLineWrapMode(NoWrap);
  // The first part goes in as any text is set, the others are added at its end.
  pieces_ = fill(document(), large_, next, [this](const QString& text) { setPlainText(text); });
  countShownLines();
  setTextCursor(QTextCursor(document()));
}

void TextEdit::adopt(Built built) {
  QTextDocument* doc = built.doc.release();
  if (!doc) return;
  QPointer<QTextDocument> old = document();
  doc->setParent(this);
  doc->setDefaultFont(old->defaultFont());
  doc->setDefaultTextOption(old->defaultTextOption());
  doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
  disconnect(old, &QTextDocument::contentsChange, this, &TextEdit::changed);
  paragraphsKnown_ = false;
  large_ = built.large;
  pieces_ = built.pieced;
  // As load() does: wrapping off first, while the document shown is the old one.
  if (large_) setLineWrapMode(NoWrap);
  setDocument(doc);
  connect(doc, &QTextDocument::contentsChange, this, &TextEdit::changed);
  // The edit's own first document goes with it; one adopted before goes here.
  if (old && old->parent() == this) delete old.data();
  countShownLines();
  setTextCursor(QTextCursor(doc));
}

}  // namespace longlines
