#pragma once
// A transition table as the converters, the table file and the compiler see it.
#include <QList>
#include <QString>

#include <vector>

struct TableRow {
  QString si;  // source state; empty continues the source of the row above
  QString y;   // output signals joined by "&"
  QString x;   // condition: names joined by "&", upper case = inverted, "1" unconditional
  QString sj;  // target state(s)
  bool operator==(const TableRow& o) const { return si == o.si && y == o.y && x == o.x && sj == o.sj; }
  bool isEmpty() const { return si.isEmpty() && y.isEmpty() && x.isEmpty() && sj.isEmpty(); }
};

// Four shared strings: a growing list moves rows by copying their bytes.
Q_DECLARE_TYPEINFO(TableRow, Q_RELOCATABLE_TYPE);

struct TableData {
  QString signalCoding = QStringLiteral("Binary");  // "Binary" or "Abstract"
  QList<TableRow> rows;
};

// A large table as a converter makes it: every cell end to end in one text, with no string per
// cell. The cell of row r, column c (0 si .. 3 sj) ends at ends[4r + c], where the one before it
// ends (0 for the first). Cells hold no line break.
struct PackedTable {
  QString signalCoding = QStringLiteral("Binary");
  QString text;
  std::vector<quint32> ends;
  qsizetype rowCount() const { return qsizetype(ends.size() / 4); }
};
