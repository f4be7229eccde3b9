#include "servers/simulatorwindow.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/longlines.h"
#include "servers/fsmformat.h"

namespace servers {

SimulatorWindow::SimulatorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FsmSimulatorWindow"));
  resize(640, 520);

  startEdit = new QLineEdit(this);
  resetButton = new QPushButton(QStringLiteral("С&брос"), this);
  resetButton->setToolTip(QStringLiteral("Начать моделирование с начального состояния"));
  auto* startRow = new QHBoxLayout;
  startRow->addWidget(new QLabel(QStringLiteral("Начальное состояние:"), this));
  startRow->addWidget(startEdit, 1);
  startRow->addWidget(resetButton);

  inputs = new SignalListModel(this);
  inputsList = new QListView(this);
  inputsList->setUniformItemSizes(true);  // a list of many signals is not measured item by item
  inputsList->setModel(inputs);
  auto* inputsBox = new QGroupBox(QStringLiteral("Входные сигналы"), this);
  auto* inputsLayout = new QVBoxLayout(inputsBox);
  inputsLayout->addWidget(inputsList);

  stepButton = new QPushButton(QStringLiteral("&Шаг"), this);
  backButton = new QPushButton(QStringLiteral("&Назад"), this);
  stateLabel = new QLabel(this);
  outputsLabel = new QLabel(this);
  // A long set of events or outputs is cut at the window's edge, not widening the window.
  for (QLabel* label : {stateLabel, outputsLabel}) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  auto* now = new QFormLayout;
  now->addRow(QStringLiteral("Состояние:"), stateLabel);
  now->addRow(QStringLiteral("Выходы:"), outputsLabel);
  auto* buttons = new QVBoxLayout;
  buttons->addLayout(now);
  buttons->addWidget(stepButton);
  buttons->addWidget(backButton);
  buttons->addStretch(1);

  auto* middle = new QHBoxLayout;
  middle->addWidget(inputsBox, 1);
  middle->addLayout(buttons, 1);

  history = new HistoryModel(&session_, this);
  historyTable = new QTableView(this);
  historyTable->setModel(history);
  historyTable->verticalHeader()->hide();
  historyTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  historyTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  historyTable->horizontalHeader()->setStretchLastSection(true);
  statusMemo = new longlines::TextEdit(this);
  statusMemo->setReadOnly(true);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(historyTable);
  split->addWidget(statusMemo);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(startRow);
  layout->addLayout(middle);
  layout->addWidget(split, 1);

  connect(resetButton, &QPushButton::clicked, this, [this] { resetClick(); });
  connect(stepButton, &QPushButton::clicked, this, [this] { stepClick(); });
  connect(backButton, &QPushButton::clicked, this, [this] { backClick(); });
  refresh();
}

bool SimulatorWindow::open(const QString& path) {
  fsm::Model model;
  QString error;
  if (!fsm::FsmFile::read(path, &model, &error)) return false;
  start(std::move(model), path);
  return true;
}

void SimulatorWindow::start(fsm::Model model, const QString& path) {
  path_ = path;
  session_.setModel(std::move(model));
  setWindowTitle(QStringLiteral("Моделирование УА - %1").arg(QFileInfo(path).fileName()));
  inputs->setNames(session_.simulator().model().inputs);
  startEdit->setText(session_.startText());
  resetClick();
}

QString SimulatorWindow::inputText() const {
  const bool abstract = session_.simulator().model().abstractInputs();
  const QStringList& names = inputs->names();
  QStringList parts;
  for (int i = 0; i < names.size(); ++i) {
    if (inputs->isChecked(i))
      parts << names[i];
    else if (!abstract)
      parts << names[i].toUpper();
  }
  return parts.join(QLatin1Char('&'));
}

void SimulatorWindow::setInputChecked(const QString& name, bool checked) {
  const int row = int(inputs->names().indexOf(name));
  if (row >= 0) inputs->setChecked(row, checked);
}

void SimulatorWindow::resetClick() {
  session_.reset(startEdit->text());
  refresh();
}

void SimulatorWindow::stepClick() {
  session_.step(inputText());
  refresh();
}

void SimulatorWindow::backClick() {
  session_.back();
  refresh();
}

void SimulatorWindow::refresh() {
  const auto& rows = session_.history();
  history->refresh();
  if (!rows.isEmpty()) historyTable->scrollToBottom();
  stateLabel->setText(rows.isEmpty() ? QString() : shownText(rows.last().state));
  outputsLabel->setText(rows.isEmpty() ? QString() : shownText(rows.last().outputs));
  stepButton->setEnabled(!rows.isEmpty());
  backButton->setEnabled(rows.size() > 1);
  statusMemo->setText(session_.status(), false);
}

}  // namespace servers
