#include "velmora/oa/jointmodeldocument.h"

#include "platform/errors.h"
#include "platform/quote.h"

namespace velmora {

JointModelDocument::JointModelDocument(QObject* parent) : QObject(parent) {}

void JointModelDocument::handOver(const QString& tableFileName, const QString& fsmFile,
                                  VexoTableDocument* table) {
  tableFileName_ = tableFileName;
  fsmFile_ = fsmFile;
  table_ = table;
}

const OaDescription* JointModelDocument::description() const { return table_ ? &table_->oa() : nullptr; }

void JointModelDocument::setStepLimit(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' не является целым числом").arg(quote::excerpt(text)));
  if (value < 1 || unsigned(value) > kMaxStepLimit)
    throw VexoError(QStringLiteral("Значение должно находится в диапазоне от ") + QString::number(1) +
                    QStringLiteral(" до ") + QString::number(kMaxStepLimit));
  stepLimit_ = unsigned(value);
}

void JointModelDocument::setBusMode(bool bus) {
  if (busMode_ == bus) return;
  busMode_ = bus;
  emit busModeChanged(bus);
}

}  // namespace velmora
