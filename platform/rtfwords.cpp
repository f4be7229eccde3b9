#include "platform/rtfwords.h"

#include <QByteArray>
#include <QHash>

namespace rtf {

Meaning meaningOf(QByteArrayView word) {
  static const QHash<QByteArray, Meaning> kWords = [] {
    QHash<QByteArray, Meaning> m;
    for (const char* w : {"stylesheet",   "info",      "pict",       "object",    "header",
                          "footer",       "headerl",   "headerr",    "headerf",   "footerl",
                          "footerr",      "footerf",   "footnote",   "listtable", "listoverridetable",
                          "rsidtbl",      "generator", "xmlnsdecl",  "themedata", "colorschememapping",
                          "latentstyles", "datastore", "filetbl",    "revtbl",    "fldinst",
                          "annotation",   "atnid",     "atnauthor",  "private",   "userprops",
                          "xe",           "tc",        "nonshppict", "shp",       "result",
                          "objdata",      "mmathPr",   "pgdsctbl"})
      m.insert(w, {Word::Skip});
    for (const char* w : {"par", "sect", "page", "row"}) m.insert(w, {Word::Par});
    const struct {
      const char* word;
      char16_t character;
    } chars[] = {{"line", 0x2028},      {"tab", '\t'},      {"cell", '\t'},     {"emdash", 0x2014},
                 {"endash", 0x2013},    {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
                 {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"emspace", ' '},   {"enspace", ' '},
                 {"qmspace", ' '}};
    for (const auto& c : chars) m.insert(c.word, {Word::Char, c.character});
    const struct {
      const char* word;
      Word meaning;
    } words[] = {{"bin", Word::Bin},
                 {"fonttbl", Word::FontTable},
                 {"colortbl", Word::ColorTable},
                 {"f", Word::F},
                 {"fcharset", Word::FCharset},
                 {"red", Word::Red},
                 {"green", Word::Green},
                 {"blue", Word::Blue},
                 {"u", Word::U},
                 {"ansicpg", Word::AnsiCpg},
                 {"deff", Word::Deff},
                 {"uc", Word::Uc},
                 {"plain", Word::Plain},
                 {"fs", Word::Fs},
                 {"b", Word::B},
                 {"i", Word::I},
                 {"ul", Word::Ul},
                 {"ulnone", Word::UlNone},
                 {"cf", Word::Cf},
                 {"pard", Word::Pard},
                 {"ql", Word::Ql},
                 {"qr", Word::Qr},
                 {"qc", Word::Qc},
                 {"qj", Word::Qj},
                 {"tx", Word::Tx}};
    for (const auto& w : words) m.insert(w.word, {w.meaning});
    return m;
  }();
  return kWords.value(QByteArray::fromRawData(word.data(), word.size()));
}

}  // namespace rtf
