// "Перевод в &СКУ" of the table window: the table as СКУ text.
#include "platform/dialogs.h"
#include "platform/longlines.h"
#include "platform/longtask.h"
#include "tiravo/forms/editform.h"
#include "tiravo/forms/frame.h"
#include "tiravo/forms/tableform.h"
#include "tiravo/forms/window_commands.h"
#include "tiravo/translate/tablesku.h"

namespace tiravo {

void runTableToSku(TVexoTableForm& table, TFrame& frame) {
  const TableData data = table.tableData();
  QStringList lines;
  bool outputs = true;
  const longtask::Outcome outcome =
      longtask::run(&table, {QStringLiteral("Перевод в СКУ"), QStringLiteral("Перевод таблицы в СКУ...")},
                    [&](longtask::Progress& progress) { outputs = tableToSku(data, &lines, &progress); });
  if (outcome == longtask::Outcome::Stopped) return;
  TEditForm* editor = frame.newEditor(TEditForm::Sku);
  if (!editor) return;
  if (!outputs)
    dlg::message(&table, tableSkuWarning(), QStringLiteral("Предупреждение"), dlg::Ok, dlg::Warning);
  // In one piece, as a file is read; the new document is still a change to save.
  auto* edit = qobject_cast<longlines::TextEdit*>(editor->editor());
  if (!edit) {
    editor->setLines(lines);
    return;
  }
  QString text = lines.join(QLatin1Char('\n'));
  lines.clear();
  edit->setText(std::move(text), false);
  editor->setModified(true);
}

}  // namespace tiravo
