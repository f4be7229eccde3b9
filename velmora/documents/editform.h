#pragma once
// The РВАС/СКУ editor: one text in either language, its DocSettings, the syntax check, the
// conversions РВАС -> СКУ and text -> transition table, and the checker's messages under
// the text (a double click moves the caret to the faulty place).
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/longlines.h"
#include "velmora/frameapi/docchild.h"
#include "velmora/documents/docwindow_common.h"
#include "velmora/documents/formats/docsettings.h"
#include "velmora/documents/formats/editdocument.h"

class QAction;
class QListWidget;
class QMenu;
class QSplitter;

namespace velmora {

class TVexoTableForm;
class TextConversion;

class TEditForm : public TDocChild {
  Q_OBJECT
 public:
  explicit TEditForm(QWidget* parent = nullptr);
  ~TEditForm() override;

  // ---- TDocChild ----
  ChildKindValue kind() const override { return ckEdit; }
  bool setFontSize(int size) override;
  bool hasFont() const override { return true; }
  void activated() override { FormActivate(); }
  bool isModified() const override;
  QMenu* fileMenu() const override { return mFile_; }
  QList<QMenu*> windowMenus() const override { return {menus_.edit, menus_.format, mTrans_}; }

  // ---- document ----
  // The file, the DocSettings (kind 0 РВАС, 1 СКУ) and the content flags; the window shows it
  // and owns it.
  EditDocument* document() const { return doc_; }
  // Sets the language: the caption of an untitled window, the save filter and extension.
  void setKind(int kind) { doc_->setKind(kind); }
  int docKind() const { return doc_->kind(); }
  const DocSettings& settings() const { return doc_->settings(); }
  QString fileName() const { return doc_->fileName(); }
  static QString untitledCaption(int kind);  // "Untitled - редактор РВАС" / "... СКУ"
  bool messagesVisible() const { return messagesVisible_; }
  int messagesHeight() const { return messagesHeight_; }  // when the list was hidden last (0: never)

  // ---- text ----
  longlines::TextEdit* editor() const { return Editor; }
  QListWidget* errorList() const { return ErrorList; }
  // The text as lines, exactly as shown (an empty text has no lines).
  QStringList lines() const;
  // Replaces the text (undoable edit, marks the document modified).
  void setLines(const QStringList& lines);
  // Takes a converted text, its lines joined by '\n', as a file is loaded (a large text packed,
  // nothing to undo); the document counts as modified.
  void setConvertedText(QString text);

  // Reads a *.rvs/*.sku file; false (message shown) when it cannot be read.
  bool LoadFromFile(const QString& path);
  // Both return true when the file was written.
  bool Save1Click();
  bool Saveas1Click();

  // ---- handlers ----
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Delete1Click();
  void Selectall1Click();
  void Left1Click(QAction* item);  // one of the three alignment items
  void Wordwrap1Click();
  void FontBig1Click();  // text 2 points larger
  void FontSml2Click();  // text 2 points smaller
  void Edit1Click();     // the Edit menu opens: enable cut, copy, paste by selection and clipboard
  void EditorChange();
  void EditorKeyPress();  // the caret position into status panel 1
  void TestingClick();
  void ToSkuClick();
  void ToTblClick();
  void MessageClick();
  void mOptionsClick();
  void ErrorListDblClick();
  void FormActivate();
  bool FormCloseQuery();  // true when the window may close
  void FormClose();

  // Moves the caret to the place a message line "L-P-N- text" names. False (nothing moves)
  // for a line that does not start so or names no line of the text.
  bool jumpToMessage(const QString& message);
  // Reads the three leading numbers of a message line; false when it is malformed.
  static bool parseMessage(const QString& message, int* line, int* pos, int* length);

  int fontSize() const;
  bool wordWrap() const;
  // Table windows made by "to table": this window owns them and closes them with itself.
  QList<QPointer<TVexoTableForm>> ownedTables() const { return tables_; }

  QAction* toTblItem() const { return toTblItem_; }
  QAction* toSkuItem() const { return toSkuItem_; }
  QAction* testingItem() const { return testingItem_; }
  const docwin::TextMenus& menus() const { return menus_; }  // "&Правка", the pop-up and the format menu

 protected:
  FrameHandlers frameHandlers() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  // The commands follow what the document allows, the caption its name and language.
  void showCommands();
  void showKind();
  void showModified();
  void setMessageListShown(bool shown);
  void showLongLineNote();  // in status panel 2 while some line is shown in pieces
  void showMessages(const QStringList& messages);
  void fitMessageWidth(const QStringList& messages);  // every message whole, however long
  // Runs the check (and the conversion) of `job` as the long command `what` and lists the
  // check's messages. False when it was stopped (nothing changed) or found errors (the list
  // shown, the count in the status bar).
  bool passesCheck(TextConversion& job, const QString& what);
  TVexoTableForm* newTable();
  bool closeOwnedTables();

  EditDocument* doc_ = nullptr;  // a child of the window: goes with it
  longlines::TextEdit* Editor = nullptr;
  QListWidget* ErrorList = nullptr;
  bool messagesVisible_ = false;
  int messagesHeight_ = 0;
  QAction *toTblItem_ = nullptr, *toSkuItem_ = nullptr, *testingItem_ = nullptr;
  docwin::TextMenus menus_;
  QSplitter* splitter_ = nullptr;
  QMenu *mFile_ = nullptr, *mTrans_ = nullptr;
  QList<QPointer<TVexoTableForm>> tables_;
};

}  // namespace velmora
