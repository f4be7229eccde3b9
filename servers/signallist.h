#pragma once
// The lists of the simulator window as views over the automaton's names: a list of a hundred
// thousand signals costs its names and a bit each, not a widget item each.
#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "servers/fsmsimulator.h"

namespace servers {

// A text shown in a label or a cell is cut to this many characters and "…": the layout of a
// line of a hundred thousand names takes seconds and a gigabyte.
constexpr int kShownText = 1000;
QString shownText(const QString& text);

// Checkable signals: the names (shared with the automaton, not copied) and a check each.
class SignalListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  // New names, every one unchecked.
  void setNames(const QStringList& names);
  const QStringList& names() const { return names_; }
  bool isChecked(int row) const { return checked_[size_t(row)]; }
  void setChecked(int row, bool checked);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QStringList names_;
  std::vector<bool> checked_;
};

// The run's history, a row a step: "Шаг", "Вход", "Состояние", "Выходы".
class HistoryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit HistoryModel(const fsm::SimSession* session, QObject* parent = nullptr)
      : QAbstractTableModel(parent), session_(session) {}
  // The session's history changed (a step, a step back, a reset).
  void refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const fsm::SimSession* session_;
  int rows_ = 0;
};

}  // namespace servers
