#include "velmora/translate/textconversion.h"

#include "platform/heap.h"
#include "velmora/translate/rvassku.h"
#include "velmora/translate/skutbl.h"
#include "velmora/translate/testing.h"

namespace velmora {

void TextConversion::run(longtask::Progress* progress) {
  // The texts made here grow by appends: from the system each growth is a remapping, not a
  // copy whose old block stays resident.
  heap::SystemBlocks blocks;
  const bool isSku = settings_.kind == 1;
  {
    if (progress) progress->setText(QStringLiteral("Проверка"));
    TTesting checker(text_, &messages, settings_);
    checker.setProgress(progress);
    failed = isSku ? checker.CheckSku() : checker.Check();
    errors = checker.errorCount();
  }
  if (failed || target_ == CheckOnly) return;
  if (progress) progress->setText(QStringLiteral("Преобразование"));
  if (target_ == ToSku) {
    if (!isSku) TRvasSku(text_, &sku, settings_).Convert(progress);
    return;
  }
  TableData unused;
  if (isSku) {
    TSkuTbl converter(text_, &unused, settings_);
    converter.packInto(&table);
    converter.Convert(progress);
    return;
  }
  // The СКУ text made on the way is one string, and the РВАС lines go before the table is made.
  QString joined;
  TRvasSku(text_, &joined, settings_).Convert(progress);
  text_ = QStringList();
  TSkuTbl converter(std::move(joined), &unused, settings_);
  converter.packInto(&table);
  converter.Convert(progress);
}

}  // namespace velmora
