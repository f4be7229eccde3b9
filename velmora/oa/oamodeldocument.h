#pragma once
// The document of the ОА model window (TOAModelForm), apart from its view: the *.y file of its
// input actions (name, modified flag, filter; Save as and Open start beside the ОА file), the
// ОА file's name it models, and whether the description has buses. The steps themselves stay
// in the window's model.
#include <QString>

#include "common/filedocument.h"

namespace velmora {

class OaModelDocument : public FileDocument {
  Q_OBJECT
 public:
  explicit OaModelDocument(QObject* parent = nullptr);

  static QString openFilter();  // what Open offers: "Входные воздействия (*.y)|..."

  QString oaName() const { return oaName_; }
  void setOaName(const QString& name);
  // "<ОА> - моделирование ОА" until the steps have a file, then "<ОА> - <file name>".
  QString caption() const;

  bool busMode() const { return busMode_; }
  void setBusMode(bool bus);

 signals:
  void captionChanged(const QString& caption);
  void busModeChanged(bool bus);

 private:
  QString oaName_;
  bool busMode_ = false;
};

}  // namespace velmora
