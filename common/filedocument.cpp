#include "common/filedocument.h"

FileDocument::FileDocument(QObject* parent) : QObject(parent), fileName_(untitled()) {}

QString FileDocument::untitled() { return QStringLiteral("Untitled"); }

void FileDocument::setFileName(const QString& name) {
  if (fileName_ == name) return;
  fileName_ = name;
  emit fileNameChanged(name);
}

void FileDocument::setModified(bool modified) {
  if (modified_ == modified) return;
  modified_ = modified;
  emit modifiedChanged(modified);
}
