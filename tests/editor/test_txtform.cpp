#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "helpers.h"
#include "platform/dialogs.h"
#include "velmora/documents/doccreate.h"
#include "velmora/documents/tableform.h"
#include "velmora/documents/txtform.h"

using namespace velmora;

using edtest::InFrame;

namespace {

class TextTest : public InFrame {
 protected:
  TTxtForm* newText() {
    frame->NewTxtClick();
    return frame->lastTxtForm();
  }
  static QStringList paragraphs(TTxtForm* w) {
    return (w->isPlain() ? w->plainEditor()->wholeText() : w->editor()->toPlainText())
        .split(QLatin1Char('\n'));
  }
};

QAction* itemByText(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
    if (a->menu())
      if (QAction* sub = itemByText(a->menu(), text)) return sub;
  }
  return nullptr;
}

}  // namespace

TEST_F(TextTest, NewWindowIsUntitledAndActivatesAsKindOne) {
  TTxtForm* w = newText();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled - текстовый редактор"));
  EXPECT_EQ(w->fileName(), QStringLiteral("Untitled"));
  EXPECT_EQ(ChildKind, ckText);
  EXPECT_FALSE(w->wordWrap());
  EXPECT_TRUE(frame->fontSizeBox()->isEnabled());
  EXPECT_EQ(frame->fontSizeBox()->currentText(), QString::number(w->fontSize()));
  w->editor()->insertPlainText(QStringLiteral("x"));
  EXPECT_EQ(frame->statusText(0), QStringLiteral("Изменен"));
}

TEST_F(TextTest, PlainFileLoadsAsCodePage1251Lines) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plain.txt"));
  ASSERT_TRUE(edtest::writeAll(path, QByteArray::fromHex("61620D0ACFF0")));
  auto* w = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(paragraphs(w), (QStringList{QStringLiteral("ab"), QStringLiteral("Пр")}));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("plain.txt"));
  EXPECT_EQ(w->fileName(), path);
  EXPECT_FALSE(w->isModified());
  EXPECT_EQ(w->plainEditor()->textCursor().position(), 0);
  EXPECT_EQ(frame->lastTxtForm(), w);
}

TEST_F(TextTest, PlainTextGoesBackAsPlainTextAndRichTextAsRichText) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray bytes, saved;  // saved: what the file holds after a save
  } cases[] = {
      // Control characters, tabs and a lone CR survive: the file comes back byte for byte.
      {"plain.txt", QByteArray("a\x01\tb\x0c\r\n\xcf\xf0\rz"), QByteArray("a\x01\tb\x0c\r\n\xcf\xf0\rz")},
      {"rich.txt", QByteArray("{\\rtf1\\ansi x\\par}"), QByteArray()},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(edtest::writeAll(path, c.bytes));
    auto* w = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
    ASSERT_NE(w, nullptr);
    w->editor()->moveCursor(QTextCursor::End);
    ASSERT_TRUE(w->Save1Click()) << c.name;
    const QByteArray saved = edtest::readAll(path);
    if (c.saved.isEmpty())
      EXPECT_TRUE(saved.startsWith("{\\rtf1")) << c.name;
    else
      EXPECT_EQ(saved, c.saved) << c.name;
    w->close();
  }
}

// A plain file shows its control bytes as marks and its long lines in pieces, is saved back byte
// for byte however its lines are parted, and becomes rich text only when a command formats it.
TEST_F(TextTest, PlainFileShowsMarksAndSavesBackByteForByte) {
  QTemporaryDir dir;
  dlg::Script answers;  // a save that fails says so here instead of waiting on a box
  const QByteArray nuls(1000000, '\0');
  const QByteArray longLine = QByteArray("x1*").repeated(200000);
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* shownStart;  // the first characters shown, in UTF-8
    bool pieces;
  } cases[] = {
      {"nuls.txt", nuls, "\u2400\u2400", true},
      {"long.txt", longLine + "\r\n" + nuls.left(3) + "\r\n", "x1*x1*", true},
      {"lf.txt", "a\nb\r\n\x7f\n", "a\nb\u240d\n\u2421", false},
      {"cr.txt", "a\rb\n\r", "a\nb\u240a", false},
      {"empty.txt", "", "", false},
      {"break.txt", "\r\n", "", false},
      {"open.txt", QByteArray("a\nb\0", 4), "a\nb\u2400", false},
      {"blank.txt", "\r\nx\r\n\r\n", "\nx\n", false},
      {"longs.txt", longLine + "\r" + longLine, "x1*x1*", true},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(edtest::writeAll(path, c.bytes));
    auto* w = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isPlain()) << c.name;
    const QString start = QString::fromUtf8(c.shownStart);
    EXPECT_EQ(w->plainEditor()->wholeText().left(start.size()), start) << c.name;
    EXPECT_EQ(w->plainEditor()->hasPieces(), c.pieces) << c.name;
    EXPECT_FALSE(w->isModified()) << c.name;
    ASSERT_TRUE(w->Save1Click()) << c.name;
    EXPECT_TRUE(edtest::readAll(path) == c.bytes) << c.name;
    w->close();
  }
  // An edit keeps the parting of the lines; alignment makes the text rich, saved as rich text.
  const QString path = dir.filePath(QStringLiteral("lf.txt"));
  auto* w = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
  ASSERT_NE(w, nullptr);
  w->plainEditor()->moveCursor(QTextCursor::End);
  w->plainEditor()->insertPlainText(QStringLiteral("\nz"));
  ASSERT_TRUE(w->Save1Click());
  EXPECT_EQ(edtest::readAll(path), QByteArray("a\nb\r\n\x7f\nz\n"));
  w->Left1Click(w->menus().align.center);
  EXPECT_FALSE(w->isPlain());
  EXPECT_EQ(w->editor()->toPlainText(), QStringLiteral("a\nb\u240d\n\u2421\nz"));
  ASSERT_TRUE(w->Save1Click());
  EXPECT_TRUE(edtest::readAll(path).startsWith("{\\rtf1"));
  w->close();
}

// A plain text's control bytes survive a format command: the rich text saved holds them as
// escapes of those bytes, and opens again showing the marks the plain text showed.
TEST_F(TextTest, ControlBytesSurviveAFormatCommand) {
  QTemporaryDir dir;
  const struct {
    QByteArray bytes;
    const char* escapes;
  } cases[] = {
      {QByteArray("a\0b\x07"
                  "c\x1b"
                  "d",
                  7),
       "a\\'00b\\'07c\\'1bd"},
      {"a\nx\x7fy\rz", "x\\'7fy\\'0dz"},  // DEL, and a lone CR in a text parted by LF
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("c.txt"));
    ASSERT_TRUE(edtest::writeAll(path, c.bytes));
    auto* w = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
    ASSERT_NE(w, nullptr);
    const QString shown = w->plainEditor()->wholeText();
    w->menus().align.center->trigger();  // Формат > По центру
    ASSERT_FALSE(w->isPlain());
    ASSERT_TRUE(w->Save1Click());
    w->close();
    const QByteArray saved = edtest::readAll(path);
    EXPECT_TRUE(saved.contains(c.escapes)) << saved.constData();
    auto* again = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isPlain());
    EXPECT_EQ(again->editor()->toPlainText(), shown);
    again->close();
  }
}

// A file that takes long to open shows its progress and can be stopped; a stop opens no window
// and says so in the status bar only.
TEST_F(TextTest, StoppedOpenOpensNoWindow) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"plain.txt", QByteArray("x1*x2;\r\n").repeated(5'000'000)},
      {"rich.txt", "{\\rtf1\\ansi " + QByteArray("{\\b x}\\par\r\n").repeated(4'000'000) + "}"},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(edtest::writeAll(path, c.bytes));
    dlg::Script s;
    edtest::StopOnProgress stop;
    EXPECT_EQ(createTextWindow(frame, path), nullptr) << c.name;
    EXPECT_EQ(stop.presses, 1) << c.name;
    EXPECT_TRUE(s.shown.isEmpty()) << c.name;
    EXPECT_EQ(children(), 0) << c.name;
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QStringLiteral("Прервано: Чтение файла \"%1\"").arg(c.name));
  }
}

// A document opened or made, of any kind, is the active window and takes the keys, over the
// window active before; picked again from the "&Окно" list after another, it takes them again.
TEST_F(TextTest, OpenedDocumentIsActiveAndTakesTheKeys) {
  QTemporaryDir dir;
  const QString plain = dir.filePath(QStringLiteral("plain.txt")),
                rich = dir.filePath(QStringLiteral("rich.txt")), rvas = dir.filePath(QStringLiteral("r.rvs"));
  ASSERT_TRUE(edtest::writeAll(plain, "ab\r\n") && edtest::writeAll(rich, "{\\rtf1 x\\par}") &&
              edtest::writeAll(rvas, "s0=x1;\r\n"));
  const struct {
    const char* name;
    std::function<TDocChild*()> open;
  } cases[] = {
      {"plain text", [&] { return createTextWindow(frame, plain); }},
      {"rich text", [&] { return createTextWindow(frame, rich); }},
      {"РВАС", [&] { return createEditWindow(frame, 0, rvas); }},
      {"new table", [&] { return frame->newDocument(TFrame::NewDoc::Table); }},
      {"new flowchart", [&] { return frame->newDocument(TFrame::NewDoc::Gsa); }},
  };
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  QMenu* windows = nullptr;
  for (QAction* a : frame->menuBar()->actions())
    if (a->text() == QStringLiteral("&Окно")) windows = a->menu();
  ASSERT_NE(windows, nullptr);
  const auto pick = [&](QWidget* w) {
    emit windows->aboutToShow();
    for (QAction* a : windows->actions())
      if (a->text().endsWith(QLatin1Char(' ') + w->windowTitle())) a->trigger();
    QApplication::processEvents();
  };
  const auto takesKeys = [](QWidget* w) { return w->isAncestorOf(QApplication::focusWidget()); };
  for (const auto& c : cases) {
    frame->NewTxtClick();
    TTxtForm* before = frame->lastTxtForm();
    before->setWindowTitle(QStringLiteral("before"));
    QApplication::processEvents();
    TDocChild* w = c.open();
    ASSERT_NE(w, nullptr) << c.name;
    QApplication::processEvents();
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), subOf(w)) << c.name;
    EXPECT_TRUE(takesKeys(w)) << c.name;
    pick(before);
    EXPECT_TRUE(takesKeys(before)) << c.name;
    pick(w);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), subOf(w)) << c.name;
    EXPECT_TRUE(takesKeys(w)) << c.name;
    delete subOf(w);
    delete subOf(before);
  }
}

// A character typed into a plain text that has no code in 1251 fails the save, named with its
// line; the file stays as it was and the text modified.
TEST_F(TextTest, PlainTextWithACharacterWithoutCodeIsNotSaved) {
  QTemporaryDir dir;
  const QByteArray longLine = QByteArray("x1*").repeated(20000);
  const struct {
    QByteArray bytes;
    int line, column;  // where the character is typed
    const char* where;
  } cases[] = {
      {QByteArray("a\0\x7f\nb", 5), 0, 3, "в строке 1"},      // after the marks, which are bytes
      {"a\r\n" + longLine + "\r\n", 1, 15000, "в строке 2"},  // in a later piece
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    ASSERT_TRUE(edtest::writeAll(path, c.bytes));
    auto* w = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
    ASSERT_NE(w, nullptr);
    QTextCursor cursor = w->plainEditor()->textCursor();
    cursor.setPosition(w->plainEditor()->positionOf(c.line, c.column));
    w->plainEditor()->setTextCursor(cursor);
    w->plainEditor()->insertPlainText(QString::fromUtf8("✓"));
    dlg::Script s;
    EXPECT_FALSE(w->Save1Click());
    ASSERT_EQ(s.shown.size(), 1);
    EXPECT_EQ(s.shown[0].text,
              QString::fromUtf8("Символ \"✓\" (U+2713) %1 не имеет кода в кодировке 1251; файл не "
                                "записан")
                  .arg(QString::fromUtf8(c.where)));
    EXPECT_TRUE(edtest::readAll(path) == c.bytes) << c.where;
    EXPECT_TRUE(w->isModified());
    w->plainEditor()->document()->setModified(false);
    w->close();
  }
}

TEST_F(TextTest, UnreadableFileOpensNoWindowAndSaysWhy) {
  QTemporaryDir dir;
  dlg::Script s;
  EXPECT_EQ(createTextWindow(frame, dir.filePath(QStringLiteral("missing.txt"))), nullptr);
  ASSERT_EQ(s.shown.size(), 1);
  EXPECT_EQ(s.shown[0].caption, QStringLiteral("Ошибка"));
  EXPECT_TRUE(s.shown[0].text.contains(QStringLiteral("missing.txt")));
  EXPECT_EQ(children(), 0);
}

TEST_F(TextTest, BoldCentredTextSurvivesSaveAndReopen) {
  QTemporaryDir dir;
  TTxtForm* w = newText();
  w->Left1Click(w->menus().align.center);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  w->editor()->mergeCurrentCharFormat(bold);
  w->editor()->insertPlainText(QStringLiteral("Привет"));
  dlg::Script s;
  s.files << dir.filePath(QStringLiteral("hello"));  // the default extension is added
  ASSERT_TRUE(w->Save1Click());
  const QString path = dir.filePath(QStringLiteral("hello.txt"));
  EXPECT_EQ(s.fileFilters.value(0), QStringLiteral("Текстовый файл (*.txt)|*.txt|Все файлы|*.*"));
  const QByteArray bytes = edtest::readAll(path);
  EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
  EXPECT_TRUE(bytes.contains("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("hello.txt"));
  EXPECT_FALSE(w->isModified());

  auto* back = qobject_cast<TTxtForm*>(frame->openDocument(path));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->editor()->toPlainText(), QStringLiteral("Привет"));
  EXPECT_TRUE(back->editor()->document()->begin().blockFormat().alignment() & Qt::AlignHCenter);
  QTextCursor c(back->editor()->document());
  c.setPosition(2);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_FALSE(back->isModified());
}

TEST_F(TextTest, RichTextOfOtherProgramsGainsNoLineAndAnEmptyLastLineIsKept) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wordpad.txt"));
  // The way other editors end a file: every paragraph, the last included, ends with \par.
  ASSERT_TRUE(edtest::writeAll(path,
                               "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\r\n"
                               "\\pard\\f0 \\'e0\\'e1\\par\r\n\\pard cd\\par\r\n}\r\n"));
  auto* w = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->editor()->toPlainText(), QStringLiteral("аб\ncd"));

  // A text that ends with an empty line keeps it through save and reopen, again and again.
  w->editor()->moveCursor(QTextCursor::End);
  w->editor()->insertPlainText(QStringLiteral("\n"));
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(w->Save1Click());
    w = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->editor()->toPlainText(), QStringLiteral("аб\ncd\n")) << round;
  }
}

TEST_F(TextTest, ReportWindowSavesStraightToItsFileAndAnUnplacedOneAsksWhere) {
  QTemporaryDir dir;
  TTxtForm* w = newText();
  w->editor()->insertPlainText(QStringLiteral("r"));
  w->document()->setFileName(dir.filePath(QStringLiteral("cpu.rtf")));
  w->setWindowTitle(QStringLiteral("Отчёт cpu.rtf"));
  dlg::Script s;
  ASSERT_TRUE(w->Save1Click());
  EXPECT_TRUE(s.fileFilters.isEmpty());
  EXPECT_TRUE(edtest::readAll(w->fileName()).startsWith("{\\rtf1"));

  // A name without a place (from a table never saved) goes through the dialog.
  w->document()->setFileName(QStringLiteral("Untitled.rtf"));
  w->setWindowTitle(QStringLiteral("Отчёт Untitled.rtf"));
  EXPECT_FALSE(w->Save1Click());  // cancelled
  EXPECT_EQ(s.fileFilters.size(), 1);
}

TEST_F(TextTest, CloseQuestionAndAFailedOrCancelledSave) {
  QTemporaryDir dir;
  TTxtForm* w = newText();
  w->editor()->insertPlainText(QStringLiteral("text"));
  QPointer<QMdiSubWindow> sub = subOf(w);
  dlg::Script s;
  s.answers << dlg::Yes;  // then the save dialog is cancelled
  EXPECT_FALSE(sub->close());
  EXPECT_EQ(s.shown[0].text, QStringLiteral("Сохранить изменения в Untitled текстовый файл"));
  EXPECT_TRUE(w->isModified());
  EXPECT_EQ(w->fileName(), QStringLiteral("Untitled"));

  s.answers << dlg::Yes;
  s.files << dir.filePath(QStringLiteral("no/such/dir/t.txt"));
  EXPECT_FALSE(sub->close());
  EXPECT_EQ(s.shown.last().caption, QStringLiteral("Ошибка"));
  EXPECT_TRUE(w->isModified());

  s.answers << dlg::Cancel;
  EXPECT_FALSE(sub->close());
  s.answers << dlg::No;
  EXPECT_TRUE(sub->close());
  EXPECT_EQ(ChildKind, ckNone);
}

TEST_F(TextTest, FontStepsAndTheFontDialog) {
  TTxtForm* w = newText();
  EXPECT_EQ(w->fontSize(), 9);  // 12 pixels
  w->setFontSize(71);
  w->FontBig1Click();
  w->FontBig1Click();
  EXPECT_EQ(w->fontSize(), 73);
  w->setFontSize(7);
  w->FontSml2Click();
  w->FontSml2Click();
  EXPECT_EQ(w->fontSize(), 5);
  EXPECT_EQ(frame->fontSizeBox()->currentText(), QStringLiteral("5"));

  w->editor()->insertPlainText(QStringLiteral("abc"));
  w->editor()->selectAll();
  dlg::Script s;
  QFont chosen(QStringLiteral("Courier"), 20);
  chosen.setItalic(true);
  s.fonts << chosen;
  w->mFontClick();
  QTextCursor c(w->editor()->document());
  c.setPosition(2);
  EXPECT_TRUE(c.charFormat().fontItalic());
  EXPECT_EQ(c.charFormat().fontPointSize(), 20);
  // Cancel changes nothing.
  w->mFontClick();
  c.setPosition(2);
  EXPECT_EQ(c.charFormat().fontPointSize(), 20);
}

TEST_F(TextTest, WrapAlignmentAndClipboardItems) {
  TTxtForm* w = newText();
  w->Wordwrap1Click();
  EXPECT_TRUE(w->wordWrap());
  EXPECT_TRUE(w->menus().wordWrap->isChecked());
  EXPECT_EQ(w->editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  w->Wordwrap1Click();
  EXPECT_FALSE(w->wordWrap());

  w->editor()->insertPlainText(QStringLiteral("one"));
  w->Left1Click(w->menus().align.right);
  EXPECT_TRUE(w->menus().align.right->isChecked());
  EXPECT_FALSE(w->menus().align.left->isChecked());
  EXPECT_TRUE(w->editor()->alignment() & Qt::AlignRight);

  QApplication::clipboard()->clear();
  w->Edit1Click();
  EXPECT_FALSE(w->menus().clip.paste->isEnabled());
  EXPECT_FALSE(w->menus().clip.copy->isEnabled());
  w->Selectall1Click();
  frame->ui().EditCopyAction->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one"));
  EXPECT_TRUE(w->menus().clip.paste->isEnabled());
  EXPECT_TRUE(w->menus().clip.popupCut->isEnabled());
  frame->ui().EditCutAction->trigger();
  EXPECT_TRUE(w->editor()->toPlainText().isEmpty());
  frame->ui().EditPasteAction->trigger();
  frame->ui().EditPasteAction->trigger();
  EXPECT_EQ(w->editor()->toPlainText(), QStringLiteral("oneone"));
}

TEST_F(TextTest, FileMenuOpensATableWindow) {
  TTxtForm* w = newText();
  QAction* a = itemByText(w->fileMenu(), QStringLiteral("Таблицу &переходов"));
  ASSERT_NE(a, nullptr);
  a->trigger();
  EXPECT_NE(frame->lastTableForm(), nullptr);
  EXPECT_EQ(children(), 2);
}

TEST_F(TextTest, PrintingWithoutAPrinterWritesAPdfBesideTheDocument) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  QTemporaryDir dir;
  TTxtForm* w = newText();
  w->editor()->insertPlainText(QStringLiteral("Печать"));
  w->document()->setFileName(dir.filePath(QStringLiteral("doc.txt")));
  w->setWindowTitle(QStringLiteral("doc.txt"));
  dlg::Script s;
  w->mPrintClick();  // cancelled: nothing printed
  EXPECT_EQ(s.printDialogs, 1);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("doc.pdf"))));
  s.printAnswers << true;
  w->mPrintClick();
  EXPECT_TRUE(edtest::readAll(dir.filePath(QStringLiteral("doc.pdf"))).startsWith("%PDF"));
  EXPECT_EQ(w->printer()->docName(), w->fileName());
  EXPECT_TRUE(s.shown.isEmpty());

  // A place that cannot be written is reported.
  w->printer()->setOutputFileName(dir.filePath(QStringLiteral("no/such/dir/x.pdf")));
  s.printAnswers << true;
  w->mPrintClick();
  ASSERT_EQ(s.shown.size(), 1);
  EXPECT_EQ(s.shown[0].caption, QStringLiteral("Ошибка"));

  s.printAnswers << false;
  w->mPrintSetupClick();
  EXPECT_EQ(s.pageSetupDialogs, 1);
}

TEST_F(TextTest, AnUnplacedDocumentPrintsIntoAFolderThatExists) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  QTemporaryDir home;  // a home without a documents folder
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
  TTxtForm* w = newText();
  w->editor()->insertPlainText(QStringLiteral("x"));
  dlg::Script s;
  s.printAnswers << true;
  w->mPrintClick();
  const QString pdf = w->printer()->outputFileName();
  qputenv("HOME", oldHome);
  if (oldConfig.isEmpty())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", oldConfig);
  EXPECT_EQ(QFileInfo(pdf).absolutePath(), QFileInfo(home.path()).absoluteFilePath());
  EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("Untitled.pdf"));
  EXPECT_TRUE(edtest::readAll(pdf).startsWith("%PDF"));
  EXPECT_TRUE(s.shown.isEmpty());
}

// The window's document keeps the modified flag of the text shown, plain or rich, and tells of
// each change once; "Изменен" follows it, and a flag set on the document reaches the text.
TEST_F(TextTest, DocumentFollowsTheTextShown) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.txt"));
  ASSERT_TRUE(edtest::writeAll(path, QByteArray("ab\r\n")));
  auto* w = qobject_cast<TTxtForm*>(createTextWindow(frame, path));
  ASSERT_NE(w, nullptr);
  QSignalSpy spy(w->document(), &FileDocument::modifiedChanged);
  const struct {
    const char* name;
    std::function<void()> act;
    bool modified;
    int changes;
  } steps[] = {
      {"typed into the plain text", [w] { w->plainEditor()->insertPlainText(QStringLiteral("x")); }, true, 1},
      {"typed again", [w] { w->plainEditor()->insertPlainText(QStringLiteral("y")); }, true, 1},
      {"made rich", [w] { w->Left1Click(w->menus().align.center); }, true, 1},
      {"saved", [w] { w->Save1Click(); }, false, 2},
      {"typed into the rich text", [w] { w->editor()->insertPlainText(QStringLiteral("z")); }, true, 3},
      {"the document says saved", [w] { w->document()->setModified(false); }, false, 4},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(w->isModified(), s.modified) << s.name;
    EXPECT_EQ((w->isPlain() ? w->plainEditor()->document() : w->editor()->document())->isModified(),
              s.modified)
        << s.name;
    EXPECT_EQ(spy.count(), s.changes) << s.name;
    EXPECT_EQ(frame->statusText(0), s.modified ? QStringLiteral("Изменен") : QString()) << s.name;
  }
}
