// "Перевод в &СКУ" of the table window: the table as СКУ text.
#include "platform/dialogs.h"
#include "platform/longtask.h"
#include "tiravo/forms/editform.h"
#include "tiravo/forms/frame.h"
#include "tiravo/forms/tableform.h"
#include "tiravo/forms/window_commands.h"
#include "tiravo/translate/tablesku.h"

namespace tiravo {

void runTableToSku(TVexoTableForm& table, TFrame& frame) {
  const TableData data = table.tableData();
  QString text;
  bool outputs = true;
  const longtask::Outcome outcome =
      longtask::run(&table, {QStringLiteral("Перевод в СКУ"), QStringLiteral("Перевод таблицы в СКУ...")},
                    [&](longtask::Progress& progress) {
                      // Joined on the worker and the list let go there: it is many times its characters.
                      QStringList lines;
                      outputs = tableToSku(data, &lines, &progress);
                      text = lines.join(QLatin1Char('\n'));
                    });
  if (outcome == longtask::Outcome::Stopped) return;
  TEditForm* editor = frame.newEditor(TEditForm::Sku);
  if (!editor) return;
  if (!outputs)
    dlg::message(&table, tableSkuWarning(), QStringLiteral("Предупреждение"), dlg::Ok, dlg::Warning);
  editor->setConvertedText(std::move(text));
}

}  // namespace tiravo
