// The ОА model window's input-actions file, report, bus setting and designer call.
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTableWidget>
#include <new>

#include <QScopeGuard>

#include "platform/dialogs.h"
#include "platform/longtask.h"
#include "platform/quote.h"
#include "velmora/documents/docwindow_common.h"
#include "velmora/documents/reportwriter.h"
#include "velmora/documents/tableform.h"
#include "velmora/oa/bussetform.h"
#include "velmora/oa/inputactions.h"
#include "velmora/oa/oablocks.h"
#include "velmora/oa/oaform.h"
#include "velmora/oa/oamodelform.h"
#include "velmora/oa/oaerrors.h"
#include "velmora/oa/oastep.h"
#include "velmora/oa/steprows.h"

namespace velmora {

namespace {}  // namespace

// ---------------------------------------------------------------------------------------
// The *.y file

bool TOAModelForm::mSaveFileClick() {
  if (doc_->isUntitled()) return mSaveFileAsClick();
  QString err;
  if (!InputActionsFile::write(doc_->fileName(), stepInputs(), &err)) {
    dlg::message(this, err, QStringLiteral("Ошибка"), dlg::Ok, dlg::Warning);
    return false;  // the steps stay unsaved
  }
  doc_->setModified(false);
  return true;
}

bool TOAModelForm::mSaveFileAsClick() {
  const QString path =
      docwin::askSavePath(this, doc_->fileName(), doc_->saveFilter(), QStringLiteral("y"), doc_->saveDir());
  if (path.isEmpty()) return false;
  doc_->setFileName(path);
  return mSaveFileClick();
}

void TOAModelForm::mOpenFileClick() {
  if (!model_ || !askSaveSteps()) return;
  const QString path = dlg::openFile(this, OaModelDocument::openFilter(), doc_->saveDir(),
                                     QStringLiteral("Открытие файла входных воздействий"));
  if (path.isEmpty()) return;
  // The file is read, run and laid out in the grid apart from what is shown; only then do the
  // steps, the grid and the file name change, so a file that fails on the way changes nothing.
  // A long file is read and run off the GUI thread, the model showing nothing meanwhile; a
  // stop puts the model back as it was.
  QString err;
  const QString name = quote::quoted(QFileInfo(path).fileName(), 24);
  try {
    QStringList inputs;
    bool read = false;
    RegisterGrid* const grid = model_->setGrid(nullptr);
    model_->setProgress(nullptr);
    const auto back = qScopeGuard([&] {
      model_->setGrid(grid);
      model_->setProgress(nullptr);
    });
    const QString what = QStringLiteral("Открытие файла входных воздействий");
    if (longtask::run(this, {what, what + QStringLiteral("...")}, [&](longtask::Progress& p) {
          read = InputActionsFile::read(path, &inputs, &err, &p);
          if (!read) return;
          model_->setProgress(&p);
          model_->ReplaceSteps(inputs);
        }) != longtask::Outcome::Done)
      return;
    if (!read) {
      dlg::message(this, err, QStringLiteral("Ошибка"), dlg::Ok, dlg::Warning);
      return;
    }
    const TOperSave& h = model_->History();
    steps_->take(steps_->prepare(1, int(inputs.size()), [&](int col, int k) -> const QString& {
      return col == 0 ? inputs[k] : h.Answer(k + 1);
    }));
  } catch (const std::bad_alloc&) {
    err = QStringLiteral("Файл %1 не загружен: не хватает памяти. Воздействия остались прежними.").arg(name);
  } catch (const VexoError& e) {
    err = QStringLiteral("Файл %1 не загружен: %2").arg(name, e.message());
  }
  if (!err.isEmpty()) {
    dlg::message(this, err, QStringLiteral("Ошибка"), dlg::Ok, dlg::Warning);
    return;
  }
  doc_->setFileName(path);
  {
    QScopedValueRollback<int> g(selectGuard_, selectGuard_ + 1);
    selectStep(stepRowCount() - 1);
  }
  yxGrid->scrollTo(yxGrid->currentIndex());
  doc_->setModified(false);
  goToSelected();
  showStepNumber();
}

// ---------------------------------------------------------------------------------------
// Report

void TOAModelForm::mReportClick() {
  if (!model_) return;
  ReportWriter report(frame());
  report.append(QStringLiteral("Модель: "), ReportWriter::blue());
  report.append(doc_->oaName());
  report.append(QStringLiteral("\nВоздействия: "), ReportWriter::blue());
  report.append(doc_->fileName());

  ReportColumns columns({QStringLiteral("t "), QStringLiteral("y(t)"), QStringLiteral("x(t)"),
                         QStringLiteral("регистр"), QStringLiteral("значение")});
  for (int i = 1; i < stepRowCount() && !stepCell(0, i).isEmpty(); ++i) {
    columns.fit(1, stepCell(0, i), 7);
    columns.fit(2, stepCell(1, i), 7);
    columns.fit(3, regCell(0, i), 7);
    columns.fit(4, regCell(1, i), 7);
  }
  report.append(QStringLiteral("\nРезультат моделирования операционного автомата:\n"));
  report.setFont(QStringLiteral("Vexo font"));
  report.header(columns);

  const QString tab = QStringLiteral("\t");
  for (int j = 1; j < stepRowCount(); ++j) {
    model_->GoToStep(j - 1);
    report.setBold(true);
    report.append(QStringLiteral("\n") + QString::number(j - 1));
    report.setBold(false);
    report.append(tab + stepCell(0, j) + tab + stepCell(1, j) + tab + regCell(0, 1) + tab + regCell(1, 1));
    for (int k = 2; k < rowCount(); ++k)
      report.append(QStringLiteral("\n\t\t\t") + regCell(0, k) + tab + regCell(1, k));
  }
  report.finish(doc_->oaName());
}

// ---------------------------------------------------------------------------------------
// Buses and the designer

void TOAModelForm::BusSetBtnClick() {
  if (!model_ || !table_) return;
  // One dialog per command, gone with it (unless its owner took it along meanwhile).
  QPointer<TBusSetForm> dialog = new TBusSetForm(this);
  const auto drop = qScopeGuard([&dialog] { delete dialog.data(); });
  RegGrid->setCurrentCell(0, 0);
  model_->GoToStep(0);
  bool any = false;
  for (const QString& line : table_->document()->oa().blocks) {
    const QString name = oa::blockName(line);
    if (!TBusSetForm::isBusName(name)) continue;
    any = true;
    dialog->addBus(name, model_->GetRegisterValue(name, 2));
  }
  if (!any) return;
  dialog->exec();
  if (!dialog) return;
  TBusSetForm::applyTo(model_.get(), dialog->buses());
  refreshAnswers(1);
  model_->GoToStep(0);
}

void TOAModelForm::OACallBtnClick() {
  if (!table_ || table_->document()->designerOpen()) return;
  TOAForm* d = TOAForm::open(table_, this, true);
  if (!d) return;
  designer_ = d;
}

}  // namespace velmora
