#include "velmora/documents/reportwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QtMath>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "velmora/frameapi/frame.h"
#include "velmora/documents/txtform.h"

namespace velmora {

ReportColumns::ReportColumns(const QStringList& titles) : titles_(titles) {
  for (const QString& t : titles) widths_ << 7 * static_cast<int>(t.size());
}

void ReportColumns::fit(int column, const QString& text, int pointsPerChar) {
  if (column < 0 || column >= widths_.size()) return;
  widths_[column] = qMax(widths_[column], pointsPerChar * static_cast<int>(text.size()));
}

void ReportColumns::fitWidth(int column, int points) {
  if (column < 0 || column >= widths_.size()) return;
  widths_[column] = qMax(widths_[column], points);
}

QList<int> ReportColumns::tabStops() const {
  QList<int> stops;
  int at = 0;
  for (int i = 0; i < widths_.size(); ++i) {
    stops << at;
    at += widths_[i] + 2;
  }
  return stops;
}

ReportWriter::ReportWriter(TFrame* frame, Open open) : frame_(frame), doc_(new QTextDocument) {
  doc_->setUndoRedoEnabled(false);
  doc_->setDefaultFont(TTxtForm::editorFont());
  cursor_ = QTextCursor(doc_.get());
  // One edit for the whole report: each piece is then no change of its own to report.
  cursor_.beginEditBlock();
  attrs_.setFontFamilies({QStringLiteral("Arial")});
  attrs_.setFontWeight(QFont::Normal);
  if (open == Open::Now) openWindow();
}

ReportWriter::~ReportWriter() = default;

void ReportWriter::openWindow() {
  opened_ = true;
  auto* txt = new TTxtForm();
  if (frame_) frame_->addChild(txt);
  window_ = txt;
}

TTxtForm* ReportWriter::window() const { return window_; }

QTextEdit* ReportWriter::editor() const { return window_ ? window_->editor() : nullptr; }

void ReportWriter::setFont(const QString& family) { attrs_.setFontFamilies({family}); }

void ReportWriter::setBold(bool bold) { attrs_.setFontWeight(bold ? QFont::Bold : QFont::Normal); }

int ReportWriter::textWidth(const QString& text, bool bold) const {
  QFont font = attrs_.font().resolve(doc_ ? doc_->defaultFont() : TTxtForm::editorFont());
  font.setBold(bold);
  // Pixels back to points, as the tab stops go the other way.
  return qCeil(QFontMetricsF(font).horizontalAdvance(text) * 3.0 / 4.0);
}

void ReportWriter::append(const QString& text, const QColor& color) {
  if (cursor_.isNull()) return;
  attrs_.setForeground(color);
  for (qsizetype from = 0;;) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
    const QStringView part = QStringView(text).mid(from, (end < 0 ? text.size() : end) - from);
    if (!part.isEmpty()) cursor_.insertText(part.toString(), attrs_);
    if (end < 0) return;
    cursor_.insertBlock();  // the new paragraph keeps the tab stops of the one before
    from = end + 1;
  }
}

void ReportWriter::setTabStops(const QList<int>& points) {
  if (cursor_.isNull()) return;
  QTextBlockFormat para = cursor_.blockFormat();
  QList<QTextOption::Tab> stops;
  for (int t : points) stops << QTextOption::Tab(t * 4.0 / 3.0, QTextOption::LeftTab);  // points to pixels
  para.setTabPositions(stops);
  cursor_.setBlockFormat(para);
}

void ReportWriter::header(const ReportColumns& columns) {
  setBold(true);
  for (int i = 0; i < columns.count(); ++i)
    append(i > 0 ? QStringLiteral("\t") + columns.titles()[i] : columns.titles()[i]);
  setTabStops(columns.tabStops());
}

void ReportWriter::endEdit() {
  if (cursor_.isNull()) return;
  cursor_.endEditBlock();
  cursor_ = QTextCursor();
}

void ReportWriter::handTo(QThread* thread) {
  endEdit();
  if (doc_) doc_->moveToThread(thread);
}

void ReportWriter::finish(const QString& documentPath) {
  if (!doc_) return;
  if (!opened_) openWindow();
  if (!window_) return;  // the window was closed while the report was written
  endEdit();
  doc_->setUndoRedoEnabled(true);
  doc_->setModified(false);
  window_->takeDocument(doc_.release());
  // A document never saved gives a name without a place, which the report's first save asks for.
  const QFileInfo doc(documentPath);
  QString base = doc.completeBaseName();
  if (base.isEmpty()) base = QStringLiteral("untitled");
  const QString name = base + QStringLiteral(".rtf");
  window_->document()->setFileName(doc.isAbsolute() ? doc.absoluteDir().filePath(name) : name);
  window_->setWindowTitle(QStringLiteral("Отчёт ") + name);
  window_->editor()->moveCursor(QTextCursor::Start);
  window_->show();
}

}  // namespace velmora
