#pragma once
// The model browser: the lines of a compiled automaton in one list, the transitions of the
// chosen line in a two-column grid.
#include <QAbstractListModel>
#include <memory>

#include "tiravo/forms/childform.h"

class FTT;
class QListView;
class QTableWidget;
class QLabel;

namespace tiravo {

// The lines of a model as a list (FTT::ListLines), each item made when a view asks for it: a
// model of a million lines shows at once and takes no list of its texts.
class FttLinesModel : public QAbstractListModel {
 public:
  explicit FttLinesModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
  // Not owned; null shows no lines.
  void SetModel(const FTT* model);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const FTT* model_ = nullptr;
};

class TFTT_Brouser : public TChildForm {
  Q_OBJECT
 public:
  // Takes the model (at least one line).
  explicit TFTT_Brouser(std::unique_ptr<FTT> model, QWidget* parent = nullptr);
  // The same for a model made with new: the window deletes it.
  explicit TFTT_Brouser(FTT* adopted, QWidget* parent = nullptr)
      : TFTT_Brouser(std::unique_ptr<FTT>(adopted), parent) {}
  ~TFTT_Brouser() override;

  ChildKind kind() const override { return ChildKind::Model; }
  void FormActivate() override;
  void lbSYClick(int index);
  void SpeedButton1Click();  // the close button

  QListView* lines() const { return lbSY; }
  QTableWidget* transfers() const { return sgTransfers; }
  const FTT* model() const { return model_.get(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillTransfers(int line);
  std::unique_ptr<FTT> model_;
  QListView* lbSY = nullptr;
  FttLinesModel* items_ = nullptr;
  QTableWidget* sgTransfers = nullptr;
  QLabel* pDrag = nullptr;
  bool dragging_ = false;
  int dragRow_ = 0;
};

}  // namespace tiravo
