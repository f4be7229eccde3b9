#include "platform/rtf.h"

#include <QStringList>
#include <climits>

#include "platform/cp1251.h"
#include "platform/filewriter.h"

namespace rtf {

QString Paragraph::text() const {
  QString s;
  for (const Run& r : runs) s += r.text;
  return s;
}

QString Document::plainText() const {
  QStringList lines;
  for (const Paragraph& p : paragraphs) lines << p.text();
  return lines.join(QLatin1Char('\n'));
}

bool isRtf(const QByteArray& data) {
  int i = 0;
  while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
  return data.mid(i, 5) == "{\\rtf";
}

int pixelsToTwips(double pixels) {
  const double t = pixels * 15.0;
  if (t >= INT_MAX) return INT_MAX;
  if (t <= 0) return 0;
  return static_cast<int>(t + 0.5);
}

// ---------------------------------------------------------------------------------------------
// Writer

namespace {

const char kHex[] = "0123456789abcdef";

void appendText(QByteArray* out, const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      *out += '\\';
      *out += char(u);
    } else if (u == '\t') {
      *out += "\\tab ";
    } else if (u == 0x2028 || u == '\n' || u == '\r' || u == 0x2029) {
      *out += "\\line ";
    } else if (u == 0xFFFC) {
      // an embedded object has no text form
    } else {
      // The mark of a control byte (the tab has none) is that byte again.
      const bool mark = (u >= textfile::kControlMarks && u < textfile::kControlMarks + 0x20 &&
                         u != textfile::kControlMarks + '\t') ||
                        u == textfile::kDelMark;
      const int b = !mark                     ? cp1251::encodeChar(c)
                    : u == textfile::kDelMark ? 0x7F
                                              : u - textfile::kControlMarks;
      if (b >= 0x20 && b < 0x80 && !mark) {
        *out += char(b);
      } else if (b >= 0) {
        *out += "\\'";
        *out += kHex[(b >> 4) & 0xF];
        *out += kHex[b & 0xF];
      } else {
        // No 1251 code: the Unicode value (signed 16 bits), with '?' for older readers.
        *out += "\\u";
        *out += QByteArray::number(int(static_cast<short>(u)));
        *out += '?';
      }
    }
  }
}

}  // namespace

QByteArray write(const Document& doc) {
  QStringList fonts;
  QList<QRgb> colors;
  for (const Paragraph& p : doc.paragraphs)
    for (const Run& r : p.runs) {
      if (!r.format.font.isEmpty() && !fonts.contains(r.format.font)) fonts << r.format.font;
      if (r.format.hasColor && !colors.contains(r.format.color)) colors << r.format.color;
    }
  if (fonts.isEmpty()) fonts << QStringLiteral("Arial");

  QByteArray out;
  out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\r\n{\\fonttbl";
  for (int i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 ";
    appendText(&out, fonts[i]);
    out += ";}";
  }
  out += "}\r\n";
  if (!colors.isEmpty()) {
    out += "{\\colortbl ;";
    for (QRgb c : colors)
      out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
             QByteArray::number(qBlue(c)) + ";";
    out += "}\r\n";
  }
  for (int pi = 0; pi < doc.paragraphs.size(); ++pi) {
    const Paragraph& p = doc.paragraphs[pi];
    out += "\\pard";
    switch (p.align) {
      case AlignRight: out += "\\qr"; break;
      case AlignCenter: out += "\\qc"; break;
      case AlignJustify: out += "\\qj"; break;
      default: break;
    }
    for (int t : p.tabs) out += "\\tx" + QByteArray::number(t);
    out += ' ';
    for (const Run& r : p.runs) {
      if (r.text.isEmpty()) continue;
      const CharFormat& f = r.format;
      out += '{';
      const int mark = out.size();
      if (!f.font.isEmpty()) out += "\\f" + QByteArray::number(fonts.indexOf(f.font));
      if (f.halfPoints > 0) out += "\\fs" + QByteArray::number(f.halfPoints);
      if (f.bold) out += "\\b";
      if (f.italic) out += "\\i";
      if (f.underline) out += "\\ul";
      if (f.hasColor) out += "\\cf" + QByteArray::number(colors.indexOf(f.color) + 1);
      if (out.size() > mark) out += ' ';  // ends the last control word
      appendText(&out, r.text);
      out += '}';
    }
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

}  // namespace rtf
