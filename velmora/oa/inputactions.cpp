#include "velmora/oa/inputactions.h"

#include <string_view>
#include <unordered_map>

#include "platform/cp1251.h"
#include "platform/linereader.h"
#include "platform/textfile.h"

namespace velmora {

namespace {

struct ViewHash {
  size_t operator()(QStringView v) const {
    return std::hash<std::u16string_view>()(std::u16string_view(v.utf16(), size_t(v.size())));
  }
};

// Lines gathered from texts; equal lines share one string. A long file repeats a few inputs,
// and a string per line would cost several times the file.
class SharedLines {
 public:
  // The lines of `text`, each ended by CR LF, LF or CR; a last line end closes no further line.
  void addText(QStringView text) {
    const qsizetype n = text.size();
    const QChar* p = text.data();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
      const bool end = i == n;
      if (!end && p[i] != QLatin1Char('\r') && p[i] != QLatin1Char('\n')) continue;
      if (end && start == n) break;
      add(QStringView(p + start, i - start), nullptr);
      if (!end && p[i] == QLatin1Char('\r') && i + 1 < n && p[i + 1] == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  // One line (no line end in it). `whole`, when given, is a string the line is all of: it is
  // kept as it is.
  void add(QStringView line, const QString* whole) {
    if (whole) {
      lines_.append(*whole);
      return;
    }
    auto it = seen_.find(line);
    if (it == seen_.end()) {
      // Keyed by a view of the kept copy: the text read goes on to the next block.
      QString kept = line.toString();
      const QStringView key(kept);
      it = seen_.emplace(key, std::move(kept)).first;
    }
    lines_.append(it->second);
  }
  QStringList take() { return std::move(lines_); }

 private:
  std::unordered_map<QStringView, QString, ViewHash> seen_;  // views of the strings kept
  QStringList lines_;
};

}  // namespace

QStringList InputActionsFile::parse(const QByteArray& bytes) {
  SharedLines lines;
  lines.addText(cp1251::decode(bytes));
  return lines.take();
}

bool InputActionsFile::read(const QString& path, QStringList* inputs, QString* error,
                            longtask::Progress* progress, qint64 chunk) {
  textfile::LineReader reader(chunk, qsizetype(chunk / 2));
  if (!reader.open(path, error)) return false;
  const qsizetype total = reader.lineCount();
  SharedLines lines;
  QString block;
  QString failure;
  qsizetype done = 0;
  // The blocks joined are the lines joined by '\n': every block holds whole lines, and each
  // after the first starts with the '\n' that ends the line before it.
  for (bool first = true; done < total && reader.next(&block, &failure); first = false) {
    if (progress) {
      progress->set(done, total);
      progress->check();
    }
    const QStringView text = first ? QStringView(block) : QStringView(block).mid(1);
    qsizetype from = 0;
    for (;;) {
      const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
      const QStringView line = text.mid(from, (end < 0 ? text.size() : end) - from);
      // A line that is the whole block is kept as read (a long line is not copied).
      lines.add(line, first && line.size() == block.size() ? &block : nullptr);
      ++done;
      if (end < 0) break;
      from = end + 1;
    }
    block = QString();
  }
  if (!failure.isEmpty()) {
    *error = failure;
    return false;
  }
  *inputs = lines.take();
  return true;
}

bool InputActionsFile::toBytes(const QStringList& inputs, QByteArray* bytes, QString* error) {
  for (int i = 0; i < inputs.size(); ++i) {
    if (inputs[i].contains(QLatin1Char('\n')) || inputs[i].contains(QLatin1Char('\r'))) {
      if (error) *error = QStringLiteral("Шаг %1: воздействие не может содержать перевод строки").arg(i + 1);
      return false;
    }
  }
  bool ok = false;
  QString err;
  const QByteArray out = textfile::joinCrLf(inputs, &ok, &err);
  if (!ok) {
    if (error) *error = err;
    return false;
  }
  *bytes = out;
  return true;
}

bool InputActionsFile::write(const QString& path, const QStringList& inputs, QString* error) {
  QByteArray bytes;
  if (!toBytes(inputs, &bytes, error)) return false;
  return textfile::writeBytes(path, bytes, error);
}

}  // namespace velmora
