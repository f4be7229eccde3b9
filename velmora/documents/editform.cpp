#include "velmora/documents/editform.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/filewriter.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/linereader.h"
#include "platform/longlines.h"
#include "platform/longtask.h"
#include "velmora/frameapi/childkind.h"
#include "velmora/documents/docwindow_common.h"
#include "velmora/frameapi/optionsform.h"
#include "velmora/documents/formats/masktrailer.h"
#include "velmora/documents/tableform.h"
#include "velmora/translate/textconversion.h"

namespace velmora {

namespace {

const char kChanged[] = "Изменен";

}  // namespace

QString TEditForm::untitledCaption(int kind) {
  return kind == 1 ? QStringLiteral("Untitled - редактор СКУ") : QStringLiteral("Untitled - редактор РВАС");
}

TEditForm::TEditForm(QWidget* parent) : TDocChild(parent), doc_(new EditDocument(this)) {
  setWindowTitle(untitledCaption(0));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setChildrenCollapsible(false);
  Editor = new longlines::TextEdit(splitter_);
  QFont f(QStringLiteral("Vexo font"));
  f.setPixelSize(13);
  Editor->setFont(f);
  Editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Editor->installEventFilter(this);
  ErrorList = new QListWidget(splitter_);
  QFont lf = ErrorList->font();
  lf.setPointSize(8);
  ErrorList->setFont(lf);
  ErrorList->installEventFilter(this);
  // Every message is one line in one font: the list need not measure each of a hundred thousand.
  ErrorList->setUniformItemSizes(true);
  ErrorList->hide();
  splitter_->addWidget(Editor);
  splitter_->addWidget(ErrorList);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  layout->addWidget(splitter_);
  setFocusProxy(Editor);
  buildMenus();

  docwin::attachPopup(this, Editor, menus_.popup);
  // The edit's flag follows undo back to the saved text; a save clears it through the document.
  connect(Editor->document(), &QTextDocument::modificationChanged, doc_, &FileDocument::setModified);
  connect(doc_, &FileDocument::modifiedChanged, this, [this] { showModified(); });
  connect(doc_, &EditDocument::commandsChanged, this, [this] { showCommands(); });
  connect(doc_, &EditDocument::kindChanged, this, [this] { showKind(); });
  connect(Editor, &QPlainTextEdit::textChanged, this, [this] { EditorChange(); });
  connect(Editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (docwin::isActiveChild(this)) EditorKeyPress();
  });
  connect(Editor, &QPlainTextEdit::selectionChanged, this, [this] { Edit1Click(); });
  docwin::onClipboardChange(this, [this] { Edit1Click(); });
  connect(ErrorList, &QListWidget::itemDoubleClicked, this,
          [this] { guard::run(this, [this] { ErrorListDblClick(); }); });

  // FormCreate: the record's message font size is the list's.
  DocSettings s = doc_->settings();
  s.fontSize = ErrorList->font().pointSize();
  doc_->setSettings(s);
  EditorChange();
}

TEditForm::~TEditForm() = default;

void TEditForm::buildMenus() {
  using docwin::addItem;
  mFile_ = docwin::fileMenuFor(this, QStringLiteral("Созд&ать"), true);
  mFile_->addSeparator();
  docwin::addExitItem(this, mFile_);

  menus_ = docwin::textMenusFor(this, QStringLiteral("&Формат"), true);

  mTrans_ = new QMenu(QStringLiteral("Пре&образования"), this);
  toTblItem_ =
      addItem(this, mTrans_, QStringLiteral("Перевод в &Таблицу переходов"), {}, [this] { ToTblClick(); });
  toSkuItem_ = addItem(this, mTrans_, QStringLiteral("Перевод в &СКУ"), {}, [this] { ToSkuClick(); });
  testingItem_ = addItem(this, mTrans_, QStringLiteral("&Проверка"), QKeySequence(Qt::Key_F9),
                         [this] { TestingClick(); });
  for (QAction* a : {toTblItem_, toSkuItem_, testingItem_}) a->setEnabled(false);
}

FrameHandlers TEditForm::frameHandlers() {
  // The clipboard commands follow the selection and the clipboard (Edit1Click), the
  // translations what the last check found.
  return {{FrameCmd::Save, [this](QObject*) { Save1Click(); }},
          {FrameCmd::Cut, [this](QObject*) { Cut1Click(); }, true},
          {FrameCmd::Copy, [this](QObject*) { Copy1Click(); }, true},
          {FrameCmd::Paste, [this](QObject*) { Paste1Click(); }, true},
          {FrameCmd::Delete, [this](QObject*) { Delete1Click(); }, true},
          {FrameCmd::Compile, [this](QObject*) { TestingClick(); }, true},
          {FrameCmd::ToSku, [this](QObject*) { ToSkuClick(); }, true},
          {FrameCmd::ToTbl, [this](QObject*) { ToTblClick(); }, true},
          {FrameCmd::Options, [this](QObject*) { mOptionsClick(); }},
          {FrameCmd::ShowMessages, [this](QObject*) { MessageClick(); }}};
}

void TEditForm::showKind() {
  if (doc_->isUntitled()) setWindowTitle(untitledCaption(doc_->kind()));
}

void TEditForm::showModified() {
  Editor->document()->setModified(doc_->isModified());
  // An undo back to the saved text clears the mark again.
  if (docwin::isActiveChild(this))
    docwin::setStatus(this, 0, doc_->isModified() ? QString::fromUtf8(kChanged) : QString());
}

void TEditForm::showCommands() {
  toTblItem_->setEnabled(doc_->checkAllowed());
  testingItem_->setEnabled(doc_->checkAllowed());
  toSkuItem_->setEnabled(doc_->toSkuAllowed());
  if (TFrame* active = docwin::activeFrame(this)) {
    active->setCommandEnabled(FrameCmd::Compile, doc_->checkAllowed());
    active->setCommandEnabled(FrameCmd::ToTbl, doc_->checkAllowed());
    active->setCommandEnabled(FrameCmd::ToSku, doc_->toSkuAllowed());
  }
}

bool TEditForm::isModified() const { return doc_->isModified(); }

QStringList TEditForm::lines() const { return Editor->lines(); }

void TEditForm::setLines(const QStringList& text) {
  Editor->setLines(text, true);
  showLongLineNote();
}

void TEditForm::setConvertedText(QString text) {
  Editor->setText(std::move(text), false);
  Editor->document()->setModified(true);
  if (Editor->isLarge()) docwin::setWordWrap(Editor, menus().wordWrap, false);
  showLongLineNote();
}

void TEditForm::showLongLineNote() {
  const QString notes = Editor->notes();
  if (!notes.isEmpty() && docwin::isActiveChild(this)) docwin::setStatus(this, 2, notes);
}

// ---------------------------------------------------------------------------------------------
// Files

bool TEditForm::LoadFromFile(const QString& path) {
  // The text goes into the editor as it is read (the window is new, and goes if reading fails).
  textfile::LineReader reader;
  DocSettings s = doc_->settings();
  QString error;
  if (!masktrailer::open(path, &reader, &s, &error) || !Editor->load(reader, &error)) {
    dlg::error(this, error);
    return false;
  }
  doc_->setFileName(path);
  setWindowTitle(QFileInfo(path).fileName());
  doc_->setSettings(s);
  if (Editor->isLarge()) docwin::setWordWrap(Editor, menus_.wordWrap, false);
  Editor->moveCursor(QTextCursor::Start);
  doc_->setModified(false);
  if (docwin::isActiveChild(this)) docwin::setStatus(this, 0, QString());
  showLongLineNote();
  return true;
}

bool TEditForm::Save1Click() {
  if (windowTitle() == untitledCaption(0) || windowTitle() == untitledCaption(1)) {
    doc_->setFileName(FileDocument::untitled());
    return Saveas1Click();
  }
  // Straight from the editor into the file: a list of the lines would cost several times the text.
  textfile::Writer out(doc_->fileName());
  Editor->write(out);
  masktrailer::putTrailer(out, doc_->settings());
  QString error;
  if (!out.commit(&error)) {
    dlg::error(this, error);
    return false;
  }
  doc_->setModified(false);
  docwin::setStatus(this, 0, QString());
  return true;
}

bool TEditForm::Saveas1Click() {
  return docwin::saveAs(this, doc_, doc_->extension(), [this] { return Save1Click(); });
}

// ---------------------------------------------------------------------------------------------
// Editing

void TEditForm::Cut1Click() { Editor->cut(); }
void TEditForm::Copy1Click() { Editor->copy(); }
void TEditForm::Paste1Click() { Editor->paste(); }
void TEditForm::Delete1Click() { Editor->textCursor().removeSelectedText(); }
void TEditForm::Selectall1Click() { Editor->selectAll(); }

void TEditForm::Edit1Click() {
  TFrame* active = docwin::activeFrame(this);
  menus_.clip.update(Editor->textCursor().hasSelection(), active);
  if (active) EditorKeyPress();
}

void TEditForm::Left1Click(QAction* item) {
  QTextOption opt = Editor->document()->defaultTextOption();
  opt.setAlignment(menus_.align.choose(item));
  Editor->document()->setDefaultTextOption(opt);
  Editor->viewport()->update();
}

bool TEditForm::wordWrap() const { return Editor->lineWrapMode() != QPlainTextEdit::NoWrap; }

void TEditForm::Wordwrap1Click() { docwin::setWordWrap(Editor, menus_.wordWrap, !wordWrap()); }

int TEditForm::fontSize() const { return docwin::pointSize(Editor->font()); }

bool TEditForm::setFontSize(int size) {
  if (size >= 1) docwin::setPointSize(Editor, size);
  return true;
}

void TEditForm::FontBig1Click() { docwin::stepFontSize(Editor, +2); }

void TEditForm::FontSml2Click() { docwin::stepFontSize(Editor, -2); }

void TEditForm::EditorChange() {
  doc_->setModified(Editor->document()->isModified());
  if (docwin::isActiveChild(this))
    docwin::setStatus(this, 0, doc_->isModified() ? QString::fromUtf8(kChanged) : QString());
  bool content = false;
  for (QTextBlock b = Editor->document()->begin(); b.isValid() && !content; b = b.next())
    content = EditDocument::isContentLine(b.text());
  doc_->setHasContent(content);
}

void TEditForm::EditorKeyPress() {
  int line, column;
  Editor->caretPlace(&line, &column);
  docwin::setStatus(this, 1, QStringLiteral("%1:%2").arg(line).arg(column));
}

// ---------------------------------------------------------------------------------------------
// Check and conversions

void TEditForm::showMessages(const QStringList& messages) {
  ErrorList->clear();
  ErrorList->addItems(messages);
  fitMessageWidth(messages);
}

void TEditForm::fitMessageWidth(const QStringList& messages) {
  // The list measures one message only (they can be many; Qt takes the last): the first and
  // the last are given the width of the widest, so that each shows whole and the list scrolls
  // sideways to the end of a long one.
  const int count = ErrorList->count();
  if (count == 0) return;
  const QFontMetrics metrics(ErrorList->font());
  // Messages differ mostly in their numbers, and digits are equally wide: each form of a
  // message (its digits taken as 0) is measured once, found by a hash made without a copy.
  QSet<quint64> forms;
  int widest = 0;
  for (const QString& message : messages) {
    quint64 hash = 14695981039346656037ull;
    for (const QChar c : message) {
      const char16_t u = c.unicode();
      hash = (hash ^ (char16_t(u - u'0') < 10 ? u'0' : u)) * 1099511628211ull;
    }
    if (forms.contains(hash)) continue;
    forms.insert(hash);
    QString form = message;
    for (QChar& c : form)
      if (char16_t(c.unicode() - u'0') < 10) c = QLatin1Char('0');
    widest = std::max(widest, metrics.horizontalAdvance(form));
  }
  for (QListWidgetItem* item : {ErrorList->item(0), ErrorList->item(count - 1)}) item->setSizeHint(QSize());
  const int height = ErrorList->sizeHintForRow(count - 1);
  for (QListWidgetItem* item : {ErrorList->item(0), ErrorList->item(count - 1)})
    item->setSizeHint(QSize(widest + 2 * metrics.averageCharWidth(), height));
  ErrorList->doItemsLayout();
}

bool TEditForm::passesCheck(TextConversion& job, const QString& what) {
  // The check and the conversion run on a copy of the text off the GUI thread; nothing changes
  // until they are done, and a stop changes nothing at all.
  longtask::Outcome outcome;
  try {
    outcome = longtask::run(this, {what, what + QStringLiteral("...")},
                            [&](longtask::Progress& p) { job.run(&p); });
  } catch (...) {
    // A text the converter refuses has passed the check: its warnings are listed all the same.
    if (!job.failed) showMessages(job.messages);
    throw;
  }
  if (outcome == longtask::Outcome::Stopped) return false;
  showMessages(job.messages);
  if (job.failed) {
    setMessageListShown(true);
    docwin::setStatus(this, 2, QStringLiteral("Ошибок: ") + QString::number(job.errors));
    return false;
  }
  // Messages of a passed check are warnings: they stay in view.
  setMessageListShown(!job.messages.isEmpty());
  return true;
}

void TEditForm::TestingClick() {
  docwin::setStatus(this, 2, QStringLiteral("Проверка"));
  TextConversion job(lines(), doc_->settings(), TextConversion::CheckOnly);
  if (!passesCheck(job, QStringLiteral("Проверка"))) return;
  dlg::message(this, QStringLiteral("Проверка прошла успешно."), QStringLiteral("Сообщение"), dlg::Ok,
               dlg::Warning);
  docwin::setStatus(this, 2, QString());
}

void TEditForm::ToSkuClick() {
  if (doc_->isSku() || !frame()) return;
  docwin::setStatus(this, 2, QStringLiteral("Преобразование в СКУ"));
  // Convert first: a refused (oversized) text must not leave an empty СКУ window behind.
  TextConversion job(lines(), doc_->settings(), TextConversion::ToSku);
  if (!passesCheck(job, QStringLiteral("Перевод в СКУ"))) return;
  auto* target = qobject_cast<TEditForm*>(frame()->newDocument(TFrame::NewDoc::Sku));
  if (!target || target == this) return;
  // The new window keeps its own letters; only the text comes over, and its save goes beside this one.
  target->setConvertedText(std::move(job.sku));
  const QString home = docwin::directoryOf(doc_->fileName());
  target->document()->setSaveDir(home.isEmpty() ? doc_->saveDir() : home);
  docwin::setStatus(this, 2, QString());
}

TVexoTableForm* TEditForm::newTable() {
  auto* table = new TVexoTableForm();
  tables_ << table;
  if (frame()) frame()->addChild(table, this);
  table->requestRenumber();
  return table;
}

void TEditForm::ToTblClick() {
  const bool sku = doc_->isSku();
  docwin::setStatus(this, 2, QStringLiteral("Преобразование в таблицу"));
  if (!sku) docwin::setStatus(this, 2, QStringLiteral("Преобразование в Tbl"));
  TextConversion job(lines(), doc_->settings(), TextConversion::ToTable);
  if (!passesCheck(job, QStringLiteral("Перевод в таблицу переходов"))) return;
  newTable()->setTableData(std::move(job.table));
  docwin::setStatus(this, 2, QString());
}

// ---------------------------------------------------------------------------------------------
// Messages

void TEditForm::setMessageListShown(bool shown) {
  if (shown == messagesVisible_) return;
  if (!shown) {
    messagesHeight_ = ErrorList->height();
    ErrorList->hide();
  } else {
    ErrorList->show();
    const int h = messagesHeight_ > 0 ? messagesHeight_ : 30;
    const int total = qMax(splitter_->height(), h + 1);
    splitter_->setSizes({total - h, h});
  }
  messagesVisible_ = shown;
  if (TFrame* f = docwin::activeFrame(this)) f->setCommandChecked(FrameCmd::ShowMessages, shown);
}

void TEditForm::MessageClick() { setMessageListShown(!messagesVisible_); }

bool TEditForm::parseMessage(const QString& message, int* line, int* pos, int* length) {
  int values[3];
  int i = 0;
  for (int& v : values) {
    const int start = i;
    long long n = 0;
    while (i < message.size() && message[i] >= QLatin1Char('0') && message[i] <= QLatin1Char('9')) {
      n = n * 10 + (message[i].unicode() - '0');
      if (n > 1000000000) return false;
      ++i;
    }
    if (i == start || i >= message.size() || message[i] != QLatin1Char('-')) return false;
    ++i;
    v = static_cast<int>(n);
  }
  *line = values[0];
  *pos = values[1];
  *length = values[2];
  return true;
}

bool TEditForm::jumpToMessage(const QString& message) {
  int line, pos, length;
  if (!parseMessage(message, &line, &pos, &length)) return false;
  int lineLength = 0;
  const int start = line < 1 ? -1 : Editor->positionOf(line - 1, 0, &lineLength);
  if (start < 0) return false;
  int select = length;
  if (pos >= lineLength) {
    // Past the end of the line: its start, nothing selected.
    pos = 0;
    select = 0;
  } else if (pos + length > lineLength) {
    select = 0;
  }
  QTextCursor c(Editor->document());
  c.setPosition(Editor->positionOf(line - 1, pos));
  c.setPosition(Editor->positionOf(line - 1, pos + select), QTextCursor::KeepAnchor);
  Editor->setFocus();
  Editor->setTextCursor(c);
  return true;
}

void TEditForm::ErrorListDblClick() {
  const QListWidgetItem* item = ErrorList->currentItem();
  if (item) jumpToMessage(item->text());
}

void TEditForm::mOptionsClick() {
  DocSettings s = doc_->settings();
  if (OptionsForm) OptionsForm->execFor(&s, true);
  doc_->setSettings(s);
  QFont f = ErrorList->font();
  if (s.fontSize > 0) f.setPointSize(s.fontSize);
  ErrorList->setFont(f);
  QStringList messages;
  for (int i = 0; i < ErrorList->count(); ++i) messages << ErrorList->item(i)->text();
  fitMessageWidth(messages);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void TEditForm::FormActivate() {
  ChildKind = ckEdit;
  if (TFrame* f = frame()) {
    f->updateActions();
    f->showFontSize(fontSize());
    f->setCommandEnabled(FrameCmd::ToTbl, doc_->checkAllowed());
    f->setCommandEnabled(FrameCmd::Compile, doc_->checkAllowed());
    f->setCommandEnabled(FrameCmd::ToSku, doc_->toSkuAllowed());
    f->setCommandChecked(FrameCmd::ShowMessages, messagesVisible_);
  }
  docwin::setStatus(this, 0, isModified() ? QString::fromUtf8(kChanged) : QString());
  docwin::setStatus(this, 1, QString());
  docwin::setStatus(this, 2, QString());
  showLongLineNote();
  menus_.clip.update(Editor->textCursor().hasSelection(), docwin::activeFrame(this));
}

bool TEditForm::closeOwnedTables() {
  for (const QPointer<TVexoTableForm>& t : tables_) {
    if (!t) continue;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(t->parentWidget())) {
      if (!sub->close()) return false;
      delete sub;  // now, so that nobody asks it a second time
    } else {
      if (!t->close()) return false;
      delete t.data();
    }
  }
  tables_.clear();
  return true;
}

bool TEditForm::FormCloseQuery() {
  if (!docwin::closeQuery(this, isModified(), doc_->closeName(), [this] { return Save1Click(); }))
    return false;
  // The tables made from this text are asked before they go with it.
  return closeOwnedTables();
}

void TEditForm::FormClose() {
  docwin::setStatus(this, 0, QString());
  docwin::setStatus(this, 1, QString());
  ChildKind = ckNone;
  if (frame()) frame()->updateActions();
}

void TEditForm::closeEvent(QCloseEvent* event) {
  docwin::handleClose(
      this, event, [this] { return FormCloseQuery(); }, [this] { FormClose(); });
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    if (watched == ErrorList && enter) {
      guard::run(this, [this] { ErrorListDblClick(); });
      return true;
    }
    if (watched == Editor && enter && (ke->modifiers() & Qt::ShiftModifier)) {
      // Every line break is a line of the file.
      Editor->textCursor().insertBlock();
      return true;
    }
  }
  return TDocChild::eventFilter(watched, event);
}

}  // namespace velmora
