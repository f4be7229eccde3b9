#include "platform/dialogs.h"
#include "common/gui/tablegrid.h"
#include "platform/heap.h"
#include "platform/longtask.h"
#include "velmora/frameapi/frame.h"
#include "velmora/documents/editform.h"
#include "velmora/documents/tableform.h"
#include "velmora/translate/tblsku.h"

namespace velmora {

// "Перевод в &СКУ": the table as СКУ text in a new СКУ editor.
void TVexoTableForm::SkuClick() {
  GridSelectCell(1, 1);  // renumbers and drops an empty last row
  if (!frame()) return;
  // Converted first, off the GUI thread from a copy of the rows: a refused (oversized) table or
  // a stop must not leave an empty СКУ window behind.
  QString sku;
  // The cells are read where the grid keeps them: no input is taken while the work runs.
  const TableGrid* grid = table_;
  TTblToSku converter(
      grid->rowCount() - 1, [grid](qsizetype row, int column) { return grid->cellView(row, column); }, &sku);
  const QString what = QStringLiteral("Перевод в СКУ");
  if (longtask::run(this, {what, what + QStringLiteral("...")}, [&](longtask::Progress& p) {
        heap::SystemBlocks blocks;  // the text grows by remapping, not by copies
        converter.Convert(&p);
      }) != longtask::Outcome::Done)
    return;
  auto* editor = qobject_cast<TEditForm*>(frame()->newDocument(TFrame::NewDoc::Sku));
  if (!editor) return;
  editor->setConvertedText(std::move(sku));
  if (!converter.hasOutputs())
    dlg::message(this, TTblToSku::warningText(), QStringLiteral("Предупреждение"), dlg::Ok, dlg::Warning);
}

}  // namespace velmora
