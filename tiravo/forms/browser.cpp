#include "tiravo/forms/browser.h"

#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/icons/glyphs.h"
#include "platform/docwindow.h"
#include "tiravo/core/ftt.h"

namespace tiravo {

void FttLinesModel::SetModel(const FTT* model) {
  beginResetModel();
  model_ = model;
  endResetModel();
}

int FttLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !model_ ? 0 : int(model_->Lines.size());
}

QVariant FttLinesModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !model_ || !index.isValid() || index.row() >= rowCount()) return QVariant();
  return model_->LineText(index.row());
}

TFTT_Brouser::TFTT_Brouser(std::unique_ptr<FTT> model, QWidget* parent)
    : TChildForm(parent), model_(std::move(model)) {
  setAttribute(Qt::WA_DeleteOnClose);
  resize(400, 320);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* bar = new QToolBar(this);
  QAction* close = bar->addAction(QStringLiteral("Закрыть"));
  close->setObjectName(QStringLiteral("SpeedButton1"));
  close->setToolTip(QStringLiteral("Закрыть"));
  close->setIcon(glyphs::icon(glyphs::Glyph::Close));
  connect(close, &QAction::triggered, this, [this] { SpeedButton1Click(); });
  layout->addWidget(bar);

  layout->addWidget(new QLabel(QStringLiteral("События:"), this));
  lbSY = new QListView(this);
  lbSY->setObjectName(QStringLiteral("lbSY"));
  lbSY->setUniformItemSizes(true);  // no item is measured beyond those shown
  lbSY->setEditTriggers(QAbstractItemView::NoEditTriggers);
  items_ = new FttLinesModel(lbSY);
  lbSY->setModel(items_);
  lbSY->setToolTip(QStringLiteral("события"));
  lbSY->setFixedHeight(120);
  connect(lbSY->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) lbSYClick(current.row());
          });
  layout->addWidget(lbSY);

  pDrag = new QLabel(QStringLiteral("Переходы:"), this);
  pDrag->setObjectName(QStringLiteral("pDrag"));
  pDrag->setFrameStyle(QFrame::Panel | QFrame::Raised);
  pDrag->setCursor(Qt::SplitVCursor);
  pDrag->installEventFilter(this);
  layout->addWidget(pDrag);

  sgTransfers = new QTableWidget(0, 2, this);
  sgTransfers->setObjectName(QStringLiteral("sgTransfers"));
  sgTransfers->horizontalHeader()->hide();
  sgTransfers->verticalHeader()->hide();
  sgTransfers->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(sgTransfers, 1);
}

TFTT_Brouser::~TFTT_Brouser() = default;

void TFTT_Brouser::FormActivate() {
  lbSY->scrollToTop();
  ActiveChildKind = ChildKind::Model;
  {
    const QSignalBlocker block(lbSY->selectionModel());
    items_->SetModel(model_.get());
    // No line is marked until the user picks one, not even when the list takes the focus.
    lbSY->setCurrentIndex(QModelIndex());
  }
  fillTransfers(0);
}

void TFTT_Brouser::lbSYClick(int index) { fillTransfers(index); }

void TFTT_Brouser::fillTransfers(int line) {
  QStringList conditions, targets;
  model_->ListLine(line, conditions, targets);
  sgTransfers->clearContents();
  sgTransfers->setRowCount(int(conditions.size()));
  for (int r = 0; r < conditions.size(); ++r) {
    sgTransfers->setItem(r, 0, new QTableWidgetItem(conditions[r]));
    sgTransfers->setItem(r, 1, new QTableWidgetItem(targets.value(r)));
  }
}

void TFTT_Brouser::SpeedButton1Click() { docwin::closeWindow(this); }

void TFTT_Brouser::resizeEvent(QResizeEvent* event) {
  TChildForm::resizeEvent(event);
  const int w = sgTransfers->width() / 2 - 3;
  sgTransfers->setColumnWidth(0, w);
  sgTransfers->setColumnWidth(1, w);
}

bool TFTT_Brouser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pDrag) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::LeftButton) {
        dragging_ = true;
        dragRow_ = int(me->globalPosition().y());
        return true;
      }
    } else if (event->type() == QEvent::MouseMove && dragging_) {
      const int y = int(static_cast<QMouseEvent*>(event)->globalPosition().y());
      const int d = y - dragRow_;
      // Neither part may shrink to nothing.
      if ((d > 0 && sgTransfers->height() - d > 5) || (d < 0 && lbSY->height() + d > 5)) {
        lbSY->setFixedHeight(lbSY->height() + d);
        dragRow_ = y;
      }
      return true;
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      dragging_ = false;
      return true;
    }
  }
  return TChildForm::eventFilter(watched, event);
}

}  // namespace tiravo
