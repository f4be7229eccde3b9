#pragma once
// Errors of the operational-automaton engine. Each carries the message the user sees; the
// command that started a step or a build shows it. A step or a reset that fails leaves the
// model and its history as they were.
#include "platform/errors.h"
#include "platform/quote.h"

namespace velmora {

// Root of the engine's errors: catch this to handle any of them.
class EOaError : public VexoError {
 public:
  using VexoError::VexoError;
};

// A width, a value or a bit number that should be a decimal integer is not.
class EOaConvertError : public EOaError {
 public:
  using EOaError::EOaError;
};

// A bit number outside an element, a width outside 0..32, a value with too few bits for its
// target, a history row that does not exist or may not be touched.
class EOaRangeError : public EOaError {
 public:
  using EOaError::EOaError;
};

// A register or bus name that the block list does not declare.
class EOaNameError : public EOaError {
 public:
  using EOaError::EOaError;
};

// A microoperation, a condition or a function call that does not have the expected form.
class EOaSyntaxError : public EOaError {
 public:
  using EOaError::EOaError;
};

namespace oa {

// The longest an engine message may be: the window that shows it may still name the step or the
// file before it within the 200 characters a message may have.
constexpr int kMaxMessage = 150;

// A text of the input (a line, a value) as the messages show it: in double quotes, cut short.
inline QString quoted(QStringView text) { return quote::quoted(text, 40); }
// A name (of an element or a signal), cut shorter still: a message may give a text and a name.
inline QString named(QStringView name) { return quote::quoted(name, 16); }

// Where an error arose: `head`, the input it concerns in quotes, `tail`. The input is left out
// when the message shows it already (a term that is the whole condition) or would grow too long.
struct Where {
  QString head;
  QStringView text;
  QString tail;
};

// The message quotes a long part of `text` already: a quote cut short ("…") of a piece of it.
inline bool showsPartOf(const QString& message, QStringView text) {
  const QString cut = QStringLiteral("\u2026\"");
  for (qsizetype end = message.indexOf(cut); end >= 0; end = message.indexOf(cut, end + 1)) {
    const qsizetype open = message.lastIndexOf(QLatin1Char('"'), end - 1);
    if (open >= 0 && text.contains(QStringView(message).mid(open + 1, end - open - 1))) return true;
  }
  return false;
}

inline QString inContext(const Where& w, const QString& message) {
  if (!w.text.isEmpty()) {
    const QString q = quoted(w.text);
    const bool shown = message.contains(QStringView(q).mid(1, q.size() - 2)) || showsPartOf(message, w.text);
    if (!shown && w.head.size() + 1 + q.size() + w.tail.size() + message.size() <= kMaxMessage)
      return w.head + QLatin1Char(' ') + q + w.tail + message;
  }
  return w.head + w.tail + message;
}
inline QString inContext(const QString& prefix, const QString& message) { return prefix + message; }

// Runs fn; an engine error escaping it is raised again, of the same class, with prefix() put
// in front of its message (which microoperation, which signal, which step). The prefix is
// formed only when there is an error: steps are run in bulk. prefix() gives a text, or a
// Where whose input is quoted only where that adds something.
template <class Prefix, class Fn>
auto withContext(Prefix&& prefix, Fn&& fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const EOaConvertError& e) {
    throw EOaConvertError(inContext(prefix(), e.message()));
  } catch (const EOaRangeError& e) {
    throw EOaRangeError(inContext(prefix(), e.message()));
  } catch (const EOaNameError& e) {
    throw EOaNameError(inContext(prefix(), e.message()));
  } catch (const EOaSyntaxError& e) {
    throw EOaSyntaxError(inContext(prefix(), e.message()));
  } catch (const EOaError& e) {
    throw EOaError(inContext(prefix(), e.message()));
  }
}

}  // namespace oa

}  // namespace velmora
