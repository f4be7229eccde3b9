#pragma once
// СКУ text -> rows of a transition table: one row per transition, grouped by the set of
// source events; the СВФ section puts the output signals on the rows of their events.
#include <QStringList>

#include <vector>

#include "velmora/documents/formats/docsettings.h"
#include "common/tabledata.h"
#include "platform/progress.h"

namespace velmora {

class TSkuTbl {
 public:
  // out receives the rows and the signal coding; its rows are replaced.
  TSkuTbl(const QStringList& sku, TableData* out, DocSettings s);
  // The same for the lines joined by '\n'.
  TSkuTbl(QString joined, TableData* out, DocSettings s);
  // Relies on a text that passed the check. Throws VexoError when multiplying out the
  // brackets of one equation would give an unreasonable number of terms, or the table would be
  // unreasonably large for the text (tooLargeText()); a stop asked for through `progress`
  // throws longtask::Stopped. Either way the rows are then left as they were.
  void Convert(longtask::Progress* progress = nullptr);

  // The rows go into *packed instead of the TableData (a large table with no string per cell);
  // statements() is then empty after Convert().
  void packInto(PackedTable* packed) { packed_ = packed; }

  // The table's cells may hold this many times the text's characters, or kMinCells, whichever
  // is more: bracket groups repeat the alternatives around them.
  static const int kCellsPerChar = 8;
  static const int kMinCells = 1000000;
  // "Текст СКУ дает слишком большую таблицу переходов", or "Текст РВАС ..." for kind 0, whose
  // СКУ text was made on the way.
  static QString tooLargeText(int kind);

  // The equations and output functions as read (without blanks, comments and ';').
  const QStringList& statements() const;

  static const int kMaxNames = 200000;  // names in all terms of one equation, multiplied out

 private:
  friend class SkuTblStages;
  void readStatements();

  const QStringList text_;
  QString joined_;
  std::vector<QStringView> lines_;  // of text_ or of joined_
  longtask::Progress* progress_ = nullptr;
  TableData* out_;
  PackedTable* packed_ = nullptr;
  DocSettings settings_;
  QStringView statement(int k) const {
    const qsizetype from = k ? ends_[size_t(k - 1)] : 0;
    return QStringView(read_).mid(from, ends_[size_t(k)] - from);
  }

  QString read_;                    // the statements end to end
  std::vector<qsizetype> ends_;     // where each statement ends in read_
  mutable QStringList statements_;  // made when asked for
  mutable bool listed_ = false;
  int skuCount_ = 0;
  bool abstract_ = false;
};

}  // namespace velmora
