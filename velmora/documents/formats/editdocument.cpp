#include "velmora/documents/formats/editdocument.h"

namespace velmora {

namespace {
const char kRvasFilter[] = "Файл РВАС (*.rvs)|*.rvs|Все файлы|*.*";
const char kSkuFilter[] = "Файл СКУ (*.sku)|*.sku|Все файлы|*.*";
}  // namespace

EditDocument::EditDocument(QObject* parent) : FileDocument(parent) {
  settings_.kind = 0;
  setSaveFilter(QString::fromUtf8(kRvasFilter));
}

void EditDocument::setKind(int kind) {
  DocSettings s = settings_;
  s.kind = static_cast<unsigned char>(kind == 1 ? 1 : 0);
  setSettings(s);
}

void EditDocument::setSettings(const DocSettings& settings) {
  const bool wasSku = isSku();
  const int oldKind = settings_.kind;
  settings_ = settings;
  if (settings_.kind == oldKind) return;
  setSaveFilter(QString::fromUtf8(isSku() ? kSkuFilter : kRvasFilter));
  emit kindChanged(settings_.kind);
  if (hasContent_ && wasSku != isSku()) emit commandsChanged();
}

QString EditDocument::extension() const { return isSku() ? QStringLiteral("sku") : QStringLiteral("rvs"); }

QString EditDocument::closeName() const {
  if (!isUntitled()) return fileName();
  return isSku() ? QStringLiteral("Untitled СКУ") : QStringLiteral("Untitled РВАС");
}

void EditDocument::setHasContent(bool content) {
  if (hasContent_ == content) return;
  hasContent_ = content;
  emit commandsChanged();
}

bool EditDocument::isContentLine(const QString& line) {
  return !line.isEmpty() && line != QLatin1String("sku:") && line != QLatin1String("svf:");
}

}  // namespace velmora
