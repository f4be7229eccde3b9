#pragma once
// The control words the rich-text reader acts on, looked up once each: every word of a long
// file passes through here.
#include <QByteArrayView>

namespace rtf {

enum class Word {
  Other,  // a property we do not keep
  Bin,
  FontTable,
  ColorTable,
  Skip,  // a destination whose content is not text
  F,
  FCharset,
  Red,
  Green,
  Blue,
  U,
  Par,   // \par and the other marks that end a paragraph here
  Char,  // a word that stands for one character (\tab, \line, \emdash ...)
  AnsiCpg,
  Deff,
  Uc,
  Plain,
  Fs,
  B,
  I,
  Ul,
  UlNone,
  Cf,
  Pard,
  Ql,
  Qr,
  Qc,
  Qj,
  Tx,
};

struct Meaning {
  Word word = Word::Other;
  char16_t character = 0;  // for Word::Char
};

Meaning meaningOf(QByteArrayView word);

}  // namespace rtf
