#pragma once
// What every document window of either program keeps of its file apart from the view: the
// file's name ("Untitled" until it is saved), the folder Save as starts in while it has none,
// the filter Save as offers, and whether there are unsaved changes. Each real change of the
// name or of the modified flag is a signal, so the window and whoever else shows the document
// observe it rather than writing the window's fields.
#include <QObject>
#include <QString>

class FileDocument : public QObject {
  Q_OBJECT
 public:
  explicit FileDocument(QObject* parent = nullptr);

  static QString untitled();  // "Untitled": a file never saved
  QString fileName() const { return fileName_; }
  void setFileName(const QString& name);
  bool isUntitled() const { return fileName_ == untitled(); }
  bool isModified() const { return modified_; }
  void setModified(bool modified);
  // Where Save as starts for a document that has no file yet (empty: the working directory);
  // a document with a file starts beside it.
  QString saveDir() const { return saveDir_; }
  void setSaveDir(const QString& dir) { saveDir_ = dir; }
  // "Description (*.ext)|*.ext|Все файлы|*.*".
  QString saveFilter() const { return saveFilter_; }
  void setSaveFilter(const QString& filter) { saveFilter_ = filter; }

 signals:
  void fileNameChanged(const QString& name);
  void modifiedChanged(bool modified);

 private:
  QString fileName_;
  QString saveDir_;
  QString saveFilter_;
  bool modified_ = false;
};
