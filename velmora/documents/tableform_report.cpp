#include <QFileInfo>
#include <QTextEdit>
#include <QThread>
#include <optional>

#include "platform/longtask.h"
#include "velmora/documents/reportwriter.h"
#include "velmora/documents/tableform.h"

namespace velmora {

namespace {

// The report of the cells (five a row, the header row left out) of a table saved as `path`.
void writeReport(ReportWriter& report, const QStringList& cells, const QString& path,
                 longtask::Progress& progress) {
  const qsizetype rows = cells.size() / 5;
  report.append(QStringLiteral("Таблица: "), ReportWriter::blue());
  report.append(QFileInfo(path).fileName());

  // Column widths in points: the titles at 7 per character, the cells at 6.
  ReportColumns columns({QStringLiteral("t "), QStringLiteral("si"), QStringLiteral("y"),
                         QStringLiteral("xij"), QStringLiteral("sj")});
  for (qsizetype k = 0; k < cells.size(); ++k) columns.fit(int(k % 5), cells[k], 6);

  report.append(QStringLiteral("\nТаблица переходов:\n"));
  report.setFont(QStringLiteral("Vexo font"));
  report.header(columns);

  const QChar tab(QLatin1Char('\t'));
  for (qsizetype r = 0; r < rows; ++r) {
    if (r % 1024 == 0) {
      progress.check();
      progress.set(r, rows);
    }
    const QString* row = cells.constData() + 5 * r;
    report.setBold(true);
    report.append(QStringLiteral("\n") + row[0]);
    report.setBold(false);
    report.append(tab + row[1] + tab + row[2] + tab + row[3] + tab + row[4]);
  }
}

}  // namespace

// "От&чет": the table as a formatted report in a new text window. The report is built from a
// copy of the cells on a thread of its own; a stop opens no window.
void TVexoTableForm::mReportClick() {
  const int rows = rowCount();
  QStringList cells;
  cells.reserve(qsizetype(qMax(0, rows - 1)) * 5);
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < 5; ++c) cells << cell(c, r);
  const QString path = fileName();
  TFrame* const owner = frame();
  QThread* const gui = thread();
  std::optional<ReportWriter> report;
  const longtask::Outcome outcome =
      longtask::run(this, {QStringLiteral("Отчет"), QStringLiteral("Построение отчета по таблице")},
                    [&](longtask::Progress& p) {
                      // Made on this thread, the report's document is handed to the GUI thread when done.
                      report.emplace(owner, ReportWriter::Open::OnFinish);
                      try {
                        writeReport(*report, cells, path, p);
                      } catch (...) {
                        report.reset();
                        throw;
                      }
                      report->handTo(gui);
                    });
  if (outcome != longtask::Outcome::Done) return;
  report->finish(path);
  reportEditor_ = report->editor();
}

QTextEdit* TVexoTableForm::reportEditor() const { return reportEditor_; }

}  // namespace velmora
