// Feeds arbitrary bytes to the rich-text reader, then writes what it read and reads that
// again: the second reading must give the same text. Read in parts of any size (the first
// byte says which), it gives the same document as read whole. Also loads the result into a
// QTextDocument the way the text window does.
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

#include "platform/rtf.h"

namespace {
QGuiApplication* g_app = nullptr;

bool sameDocument(const rtf::Document& a, const rtf::Document& b) {
  if (a.paragraphs.size() != b.paragraphs.size()) return false;
  for (qsizetype i = 0; i < a.paragraphs.size(); ++i) {
    const rtf::Paragraph &p = a.paragraphs[i], &q = b.paragraphs[i];
    if (p.align != q.align || p.tabs != q.tabs || p.runs.size() != q.runs.size()) return false;
    for (qsizetype k = 0; k < p.runs.size(); ++k)
      if (p.runs[k].text != q.runs[k].text || p.runs[k].format != q.runs[k].format) return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  g_app = new QGuiApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
  const rtf::Document doc = rtf::read(bytes);
  const rtf::Document again = rtf::read(rtf::write(doc));
  if (again.plainText() != doc.plainText()) std::abort();

  const qsizetype part = size > 0 ? 1 + data[0] % 97 : 1;
  rtf::Document inParts;
  rtf::PartReader reader([&](rtf::Paragraph&& p) { inParts.paragraphs.append(std::move(p)); });
  for (qsizetype at = 0; at < bytes.size(); at += part)
    reader.add(QByteArrayView(bytes).sliced(at, qMin(part, bytes.size() - at)));
  reader.finish();
  if (!sameDocument(inParts, doc)) std::abort();

  QTextDocument td;
  rtf::toTextDocument(doc, &td);
  (void)rtf::fromTextDocument(td);
  return 0;
}
