#include "servers/signallist.h"

namespace servers {

QString shownText(const QString& text) {
  if (text.size() <= kShownText) return text;
  return text.left(kShownText) + QChar(0x2026);
}

void SignalListModel::setNames(const QStringList& names) {
  beginResetModel();
  names_ = names;
  checked_.assign(size_t(names.size()), false);
  endResetModel();
}

void SignalListModel::setChecked(int row, bool checked) {
  if (row < 0 || row >= names_.size() || checked_[size_t(row)] == checked) return;
  checked_[size_t(row)] = checked;
  const QModelIndex i = index(row);
  emit dataChanged(i, i, {Qt::CheckStateRole});
}

int SignalListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(names_.size());
}

QVariant SignalListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= names_.size()) return {};
  if (role == Qt::DisplayRole) return names_[index.row()];
  if (role == Qt::CheckStateRole) return checked_[size_t(index.row())] ? Qt::Checked : Qt::Unchecked;
  return {};
}

bool SignalListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole) return false;
  setChecked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags SignalListModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
}

void HistoryModel::refresh() {
  beginResetModel();
  rows_ = int(session_->history().size());
  endResetModel();
}

int HistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int HistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= session_->history().size()) return {};
  const fsm::HistoryRow& h = session_->history()[index.row()];
  switch (index.column()) {
    case 0: return QString::number(h.step);
    case 1: return shownText(h.input);
    case 2: return shownText(h.state);
    default: return shownText(h.outputs);
  }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const titles[] = {"Шаг", "Вход", "Состояние", "Выходы"};
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3) return {};
  return QString::fromUtf8(titles[section]);
}

}  // namespace servers
