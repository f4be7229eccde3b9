#include "velmora/oa/oamodeldocument.h"

#include <QFileInfo>

namespace velmora {

OaModelDocument::OaModelDocument(QObject* parent) : FileDocument(parent) {
  setSaveFilter(QStringLiteral("Файл воздействи (*.y)|*.y|Все файлы|*.*"));
  connect(this, &FileDocument::fileNameChanged, this, [this] { emit captionChanged(caption()); });
}

QString OaModelDocument::openFilter() {
  return QStringLiteral("Входные воздействия (*.y)|*.y|Все файлы|*.*");
}

void OaModelDocument::setOaName(const QString& name) {
  if (oaName_ == name) return;
  oaName_ = name;
  const QFileInfo oa(name);
  setSaveDir(oa.isAbsolute() ? oa.absolutePath() : QString());
  emit captionChanged(caption());
}

QString OaModelDocument::caption() const {
  if (isUntitled()) return oaName_ + QStringLiteral(" - моделирование ОА");
  return oaName_ + QStringLiteral(" - ") + QFileInfo(fileName()).fileName();
}

void OaModelDocument::setBusMode(bool bus) {
  if (busMode_ == bus) return;
  busMode_ = bus;
  emit busModeChanged(bus);
}

}  // namespace velmora
