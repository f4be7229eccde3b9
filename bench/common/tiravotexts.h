#pragma once
// Texts in the second program's languages, of about a given size in bytes, for its benches.
#include <QString>
#include <QStringList>

namespace tiravotexts {

// A СКУ text: events each reached from two others under binary conditions, then an output
// function for each tenth event.
inline QStringList skuText(qint64 bytes) {
  const qint64 events = bytes / 34 + 1;
  QStringList t{QStringLiteral("sku:")};
  for (qint64 k = 1; k <= events; ++k)
    t << QStringLiteral("s%1 = s%2*x%3*X%4 | s%5*x%6")
             .arg(k)
             .arg(k - 1)
             .arg(k % 7 + 1)
             .arg(k % 5 + 8)
             .arg((k * 7) % events)
             .arg(k % 3 + 1);
  t << QStringLiteral("svf:");
  for (qint64 k = 1; k <= events; k += 10)
    t << QStringLiteral("y%1=s%2|s%3").arg(k % 50).arg(k).arg(k * 3 % events);
  return t;
}

// A РВАС expression, one alternative a line: steps, a loop and a bracket group.
inline QStringList rvasText(qint64 bytes) {
  const qint64 alternatives = bytes / 36 + 1;
  QStringList t{QStringLiteral("sw(y1) =")};
  for (qint64 k = 0; k < alternatives; ++k)
    t << QStringLiteral("s0*x%1*{x2|X3*x4}*(x5|X6)*x%2%3")
             .arg(k % 9 + 1)
             .arg(k % 4 + 7)
             .arg(QLatin1String(k + 1 < alternatives ? " |" : ""));
  return t;
}

}  // namespace tiravotexts
