// Velmora's windows at the screen: where new and tiled children go, which one comes back when one
// closes, what the boxes stand on, and titles shown whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QMdiSubWindow>
#include <functional>
#include <memory>

#include "fakechild.h"
#include "platform/dialogs.h"
#include "tests/titlewidth.h"
#include "velmora/app/aboutbox.h"
#include "velmora/documents/editform.h"
#include "velmora/documents/tableform.h"
#include "velmora/flowchart/blockdialogs.h"
#include "velmora/flowchart/gsaconvert.h"
#include "velmora/flowchart/gsaform.h"

using namespace velmora;

namespace {

QMdiSubWindow* subOf(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

void expectAllInside(TMainForm* f, const char* when) {
  const QRect area = f->mdiArea()->viewport()->rect();
  for (QMdiSubWindow* s : f->mdiArea()->subWindowList())
    EXPECT_TRUE(area.contains(s->geometry())) << when << ": " << s->windowTitle().toStdString();
}

}  // namespace

TEST(FrameWindows, EightDocumentsOpenInsideTheArea) {
  FrameHarness h;
  TMainForm* f = h.frame;
  const std::function<void()> opens[] = {
      [f] { f->NewRvasClick(); }, [f] { f->NewSkuClick(); }, [f] { f->NewTblClick(); },
      [f] { f->NewTxtClick(); },  [f] { f->NewGSAClick(); }, [f] { f->NewRvasClick(); },
      [f] { f->NewTblClick(); },  [f] { f->NewSkuClick(); },
  };
  for (const auto& open : opens) {
    open();
    QApplication::processEvents();
    expectAllInside(f, "after each");
  }
  EXPECT_EQ(f->mdiArea()->subWindowList().size(), 8);
}

// Whatever makes a window (a new document, a conversion, a report), over a window in its normal
// size or a maximised one, in a large or a small frame: once restored, every window lies inside
// the area, close button included.
TEST(FrameWindows, EveryNewWindowLiesInsideTheAreaOnceRestored) {
  auto editor = [](TMainForm* f, int kind, const QStringList& lines) {
    kind == 0 ? f->NewRvasClick() : f->NewSkuClick();
    f->lastEditForm()->setLines(lines);
    return f->lastEditForm();
  };
  auto table = [](TMainForm* f) {
    f->NewTblClick();
    TableData t;
    for (int i = 0; i < 40; ++i)
      t.rows << TableRow{QStringLiteral("s%1").arg(i), QStringLiteral("y1&y2&y3&y4&y5&y6&y7&y8"),
                         QStringLiteral("x1&x2&X3&x4&x5&x6"), QStringLiteral("s%1").arg(i + 1)};
    f->lastTableForm()->setTableData(t);
    return f->lastTableForm();
  };
  const QStringList sku = {"sku:", "s1=s0*x1;", "svf:", "y1=s1;"};
  const struct {
    const char* road;
    std::function<void(TMainForm*)> make;
  } roads[] = {
      {"new text", [](TMainForm* f) { f->NewTxtClick(); }},
      {"new РВАС", [](TMainForm* f) { f->NewRvasClick(); }},
      {"new flowchart", [](TMainForm* f) { f->NewGSAClick(); }},
      {"new table", [](TMainForm* f) { f->NewTblClick(); }},
      {"РВАС to СКУ", [&](TMainForm* f) { editor(f, 0, {"s1(y1)=s0*x1;"})->ToSkuClick(); }},
      {"СКУ to table", [&](TMainForm* f) { editor(f, 1, sku)->ToTblClick(); }},
      {"flowchart to table", [&](TMainForm* f) { openGsaTable(table(f)->tableData(), f); }},
      {"table to СКУ", [&](TMainForm* f) { table(f)->SkuClick(); }},
      {"table report", [&](TMainForm* f) { table(f)->mReportClick(); }},
  };
  for (const QSize screen : {QSize(1600, 1000), QSize(1280, 800)})
    for (const bool maximised : {false, true})
      for (const auto& r : roads) {
        SCOPED_TRACE(testing::Message()
                     << r.road << " in " << screen.width() << (maximised ? " maximised" : ""));
        FrameHarness h;
        TMainForm* f = h.frame;
        f->showNormal();
        f->setGeometry(QRect(QPoint(0, 0), screen));
        QApplication::processEvents();
        f->NewGSAClick();
        if (maximised) subOf(f->lastGsaForm())->showMaximized();
        dlg::Script answers;
        r.make(f);
        QApplication::processEvents();
        for (QMdiSubWindow* s : f->mdiArea()->subWindowList()) s->showNormal();
        QApplication::processEvents();
        expectAllInside(f, r.road);
        EXPECT_GE(f->mdiArea()->subWindowList().size(), 2);
      }
}

// "В&ыход" of every document window's File menu ends the program, as the frame's does.
TEST(FrameWindows, ExitOfEveryWindowsFileMenuClosesTheFrame) {
  const struct {
    const char* window;
    std::function<TDocChild*(TMainForm*)> open;
  } windows[] = {
      {"text", [](TMainForm* f) -> TDocChild* { return f->newDocument(TFrame::NewDoc::Text); }},
      {"РВАС", [](TMainForm* f) -> TDocChild* { return f->newDocument(TFrame::NewDoc::Rvas); }},
      {"flowchart", [](TMainForm* f) -> TDocChild* { return f->newDocument(TFrame::NewDoc::Gsa); }},
      {"table", [](TMainForm* f) -> TDocChild* { return f->newDocument(TFrame::NewDoc::Table); }},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    FrameHarness h;
    TDocChild* child = w.open(h.frame);
    ASSERT_NE(child, nullptr);
    QAction* exit = nullptr;
    for (QAction* a : child->fileMenu()->actions())
      if (a->text() == QStringLiteral("В&ыход")) exit = a;
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(h.frame->isVisible());
  }
}

TEST(FrameWindows, TileKeepsTheFrameAndAWindowThatCannotShrinkItsSize) {
  const struct {
    QSize frame, fixed;
  } cases[] = {{{724, 493}, {470, 360}}, {{724, 493}, {300, 200}}, {{500, 400}, {0, 0}}};
  for (const auto& c : cases) {
    FrameHarness h;
    TMainForm* f = h.frame;
    f->showNormal();
    f->setGeometry(QRect(QPoint(20, 30), c.frame));
    QApplication::processEvents();
    const QRect before = f->geometry();
    for (int i = 0; i < 3; ++i) h.add(ckText, QStringLiteral("окно %1").arg(i));
    FakeChild* fixed = nullptr;
    if (!c.fixed.isEmpty()) {
      fixed = new FakeChild(ckTable, "fixed");
      fixed->setFixedSize(c.fixed);
      f->addChild(fixed, nullptr);
    }
    f->WindowTileItemClick();
    QApplication::processEvents();
    EXPECT_EQ(f->geometry(), before);
    expectAllInside(f, "tiled");
    if (fixed) {
      EXPECT_EQ(fixed->size(), c.fixed);
    }
  }
}

TEST(FrameWindows, ClosingAWindowActivatesTheOneActiveBeforeIt) {
  const struct {
    QList<int> activations;  // after the four are opened, in this order
    int closed, expected;
  } cases[] = {{{0, 2}, 2, 0}, {{1, 3}, 3, 1}, {{3, 0, 1}, 1, 0}};
  for (const auto& c : cases) {
    FrameHarness h;
    TMainForm* f = h.frame;
    FakeChild* w[4] = {h.add(ckText, "a"), h.add(ckEdit, "b"), h.add(ckTable, "c"), h.add(ckText, "d")};
    for (int i : c.activations) f->mdiArea()->setActiveSubWindow(subOf(w[i]));
    subOf(w[c.closed])->close();
    QApplication::processEvents();
    EXPECT_EQ(f->mdiArea()->activeSubWindow(), subOf(w[c.expected])) << c.closed;
  }
}

TEST(FrameWindows, BoxRaisedWhileATableIsBeingBuiltStandsOnTheFrame) {
  FrameHarness h;
  const QString tbl = h.dir.filePath("t.tbl"), oa = h.dir.filePath("t.oa");
  for (const auto& [path, bytes] : {std::pair{tbl, QByteArray("Binary\r\ns0\r\ny1\r\nx1\r\ns1\r\n")},
                                    {oa, QByteArray("OA_Info\r\n2\r\n0\r\n")}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  h.script->files << tbl;
  h.frame->FileOpenItemClick();
  ASSERT_FALSE(h.script->shown.isEmpty());
  EXPECT_EQ(h.script->shown.last().owner, h.frame);
}

TEST(FrameWindows, BoxesAndDialogsShowTheirWholeTitle) {
  FrameHarness h;
  TMainForm* f = h.frame;
  const struct {
    const char* caption;
    const char* text;
    int buttons;
  } boxes[] = {
      {"Подтверждение", "Очистить ГСА?", dlg::Yes | dlg::No},
      {"Обломись!", "Изменение размера шрифта не поддерживается", dlg::Ok},
      {"Ошибка", "Расширение .x программой не поддерживается", dlg::Ok | dlg::Cancel},
      {"Предупреждение", "Прервать процесс?", dlg::Yes | dlg::No},
      {"Сообщение", "Проверка прошла успешно.", dlg::Ok},
  };
  std::vector<std::unique_ptr<QWidget>> windows;
  for (const auto& b : boxes)
    windows.push_back(dlg::messageBox(f, QString::fromUtf8(b.text), QString::fromUtf8(b.caption), b.buttons,
                                      dlg::Question));
  windows.push_back(std::make_unique<TAboutBox>(f));
  windows.push_back(std::make_unique<TRectForm>(f));
  windows.push_back(std::make_unique<TRombForm>(f));
  windows.push_back(std::make_unique<TSoedForm>(f));
  for (QWidget* dialog : {static_cast<QWidget*>(OptionsForm), static_cast<QWidget*>(YSelectForm)}) {
    dialog->show();
    QApplication::processEvents();
    EXPECT_GE(dialog->width(), titleAndButtons(dialog->windowTitle())) << dialog->windowTitle().toStdString();
    dialog->hide();
  }
  for (const auto& w : windows) {
    w->show();
    QApplication::processEvents();
    EXPECT_GE(w->width(), titleAndButtons(w->windowTitle())) << w->windowTitle().toStdString();
    w->hide();
  }
}
