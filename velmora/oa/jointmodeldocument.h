#pragma once
// The document of the joint model window (TOACAModelForm), apart from its view: what the table
// window handed over (its file's name, for the caption and the report; the compiled file the
// worker loads; its document, whose description the model is built from and which stays the
// table's), the step limit of an automatic run and whether the description has buses.
#include <QObject>
#include <QPointer>
#include <QString>

#include "velmora/documents/formats/tabledocument.h"

namespace velmora {

class JointModelDocument : public QObject {
  Q_OBJECT
 public:
  explicit JointModelDocument(QObject* parent = nullptr);

  // Borrows `table` (nullptr once it is gone); a second hand-over replaces the first.
  void handOver(const QString& tableFileName, const QString& fsmFile, VexoTableDocument* table);
  QString tableFileName() const { return tableFileName_; }
  QString fsmFile() const { return fsmFile_; }
  // The description handed over; nullptr before the hand-over or once its table is gone.
  const OaDescription* description() const;

  static constexpr unsigned kDefaultStepLimit = 50, kMaxStepLimit = 1000;
  unsigned stepLimit() const { return stepLimit_; }
  // The limit as typed into "Предел": a whole number from 1 to 1000. Anything else throws the
  // error the user is shown, and the limit stays as it was.
  void setStepLimit(const QString& text);

  // Some block of the description is a bus ("di..." in any case).
  bool busMode() const { return busMode_; }
  void setBusMode(bool bus);

 signals:
  void busModeChanged(bool bus);

 private:
  QString tableFileName_;
  QString fsmFile_;
  QPointer<VexoTableDocument> table_;
  unsigned stepLimit_ = kDefaultStepLimit;
  bool busMode_ = false;
};

}  // namespace velmora
