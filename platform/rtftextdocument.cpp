#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <utility>

#include "platform/rtf.h"

namespace rtf {

Document fromTextDocument(const QTextDocument& doc) {
  Document out;
  const QFont base = doc.defaultFont();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    Paragraph p;
    const QTextBlockFormat bf = b.blockFormat();
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
      p.align = AlignCenter;
    else if (a & Qt::AlignJustify)
      p.align = AlignJustify;
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
      p.align = AlignRight;
    for (const QTextOption::Tab& t : bf.tabPositions()) p.tabs << pixelsToTwips(t.position);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat cf = frag.charFormat();
      const QFont f = cf.font().resolve(base);
      CharFormat rf;
      rf.font = f.families().isEmpty() ? f.family() : f.families().first();
      double pt = f.pointSizeF();
      if (pt <= 0 && f.pixelSize() > 0) pt = f.pixelSize() * 72.0 / 96.0;
      rf.halfPoints = pt > 0 ? qRound(pt * 2) : 0;
      rf.bold = f.bold();
      rf.italic = f.italic();
      rf.underline = f.underline();
      if (cf.foreground().style() != Qt::NoBrush) {
        rf.hasColor = true;
        rf.color = cf.foreground().color().rgb();
      }
      const QString text = frag.text();
      if (!p.runs.isEmpty() && p.runs.last().format == rf)
        p.runs.last().text += text;
      else
        p.runs.append(Run{text, rf});
    }
    out.paragraphs.append(p);
  }
  if (out.paragraphs.isEmpty()) out.paragraphs.append(Paragraph());
  return out;
}

// A document uses few character formats; building each once saves most of the filling time.
class DocumentFiller::Formats {
 public:
  const QTextCharFormat& get(const CharFormat& f) {
    for (const auto& e : entries_)
      if (e.first == f) return e.second;
    QTextCharFormat cf;
    if (!f.font.isEmpty()) cf.setFontFamilies({f.font});
    if (f.halfPoints > 0) cf.setFontPointSize(f.halfPoints / 2.0);
    cf.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    cf.setFontItalic(f.italic);
    cf.setFontUnderline(f.underline);
    if (f.hasColor) cf.setForeground(QColor::fromRgb(f.color));
    if (entries_.size() >= 64) entries_.removeFirst();
    entries_.append({f, cf});
    return entries_.last().second;
  }

 private:
  QList<QPair<CharFormat, QTextCharFormat>> entries_;
};

DocumentFiller::DocumentFiller(QTextDocument* doc) : doc_(doc), formats_(new Formats) {
  doc_->clear();
  // Filling is not an edit the user could undo; keeping every step would cost more than the text.
  undo_ = doc_->isUndoRedoEnabled();
  doc_->setUndoRedoEnabled(false);
  cursor_ = QTextCursor(doc_);
  cursor_.beginEditBlock();
}

DocumentFiller::~DocumentFiller() { finish(); }

void DocumentFiller::add(const Paragraph& p) {
  QTextBlockFormat bf;
  switch (p.align) {
    case AlignRight: bf.setAlignment(Qt::AlignRight); break;
    case AlignCenter: bf.setAlignment(Qt::AlignHCenter); break;
    case AlignJustify: bf.setAlignment(Qt::AlignJustify); break;
    default: bf.setAlignment(Qt::AlignLeft); break;
  }
  QList<QTextOption::Tab> tabs;
  for (int t : p.tabs) tabs << QTextOption::Tab(twipsToPixels(t), QTextOption::LeftTab);
  if (!tabs.isEmpty()) bf.setTabPositions(tabs);
  if (first_)
    cursor_.setBlockFormat(bf);
  else
    cursor_.insertBlock(bf);
  first_ = false;
  // The cursor stays at the end: each run goes after the one before.
  for (const Run& r : p.runs) {
    const QTextCharFormat& cf = formats_->get(r.format);
    QString text = r.text;
    // A run never breaks the paragraph it belongs to.
    for (QChar& c : text)
      if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2029)) c = QChar(0x2028);
    cursor_.insertText(text, cf);
  }
}

void DocumentFiller::finish() {
  if (finished_) return;
  finished_ = true;
  cursor_.endEditBlock();
  doc_->setUndoRedoEnabled(undo_);
  doc_->setModified(false);
}

void toTextDocument(const Document& rtf, QTextDocument* doc) {
  DocumentFiller filler(doc);
  for (const Paragraph& p : rtf.paragraphs) filler.add(p);
  filler.finish();
}

}  // namespace rtf
