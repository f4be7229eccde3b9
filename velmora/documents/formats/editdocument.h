#pragma once
// The document of the РВАС/СКУ editor (TEditForm), apart from its view: the file (name, modified
// flag, where Save as starts, its filter), the DocSettings, whose kind is the language, and
// whether the text has content, which allows the check and the conversions.
//
// The text itself stays in the window's edit; the window tells the document when the text
// changes and observes it for its caption, its commands and its "Изменен".
#include <QString>

#include "common/filedocument.h"
#include "velmora/documents/formats/docsettings.h"

namespace velmora {

class EditDocument : public FileDocument {
  Q_OBJECT
 public:
  explicit EditDocument(QObject* parent = nullptr);

  // 0 РВАС, 1 СКУ (any other value is РВАС). The filter follows the language.
  int kind() const { return settings_.kind; }
  void setKind(int kind);
  bool isSku() const { return settings_.kind == 1; }
  QString extension() const;  // "rvs" or "sku": what Save as adds to a name without one

  const DocSettings& settings() const { return settings_; }
  // The kind goes with the rest of the record.
  void setSettings(const DocSettings& settings);

  // The name the close question uses: the file's, or "Untitled РВАС" / "Untitled СКУ".
  QString closeName() const;

  // Some line of the text is more than empty or a section heading ("sku:", "svf:").
  bool hasContent() const { return hasContent_; }
  void setHasContent(bool content);
  // The check and "to table" need content; "to СКУ" also a РВАС text.
  bool checkAllowed() const { return hasContent_; }
  bool toSkuAllowed() const { return hasContent_ && !isSku(); }
  static bool isContentLine(const QString& line);

 signals:
  void kindChanged(int kind);
  // checkAllowed() or toSkuAllowed() changed.
  void commandsChanged();

 private:
  DocSettings settings_;
  bool hasContent_ = false;
};

}  // namespace velmora
