#include "tiravo/forms/framemenus.h"

#include <QMenu>
#include <QToolButton>

#include "platform/docwindow.h"
#include "tiravo/forms/bitmaps.h"
#include "tiravo/forms/childform.h"
#include "tiravo/forms/frame.h"

namespace tiravo {

namespace {

std::function<void()> Frame(QWidget* window, TFrame::FileCmd cmd) { return frameCommand(window, int(cmd)); }

}  // namespace

QToolButton* ToolButton(QWidget* parent, const QString& glyph, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setIcon(Glyph(glyph));
  b->setToolTip(hint);
  b->setAutoRaise(true);
  return b;
}

QAction* AddItem(QWidget* window, QMenu* menu, const QString& text, const QKeySequence& key,
                 std::function<void()> command) {
  return docwin::addItem(window, menu, text, key, std::move(command));
}

FrameFileItems AddFrameFileItems(QMenu* file, const FileItemMaker& make, const FileMenuLook& look) {
  FrameFileItems items;
  auto open = [&] {
    items.open = make(file, QStringLiteral("&Открыть..."), QKeySequence(Qt::Key_F3), TFrame::FileCmd::Open);
  };
  if (look.openFirst) open();
  items.create = file->addMenu(look.createTitle);
  items.sku = make(items.create, QStringLiteral("СКУ"), {}, TFrame::FileCmd::NewSku);
  items.rvas = make(items.create, QStringLiteral("РВАС"), {}, TFrame::FileCmd::NewRvas);
  items.lsa = make(items.create, QStringLiteral("ЛСА"), {}, TFrame::FileCmd::NewLsa);
  items.table = make(file, QStringLiteral("Создать таблицу"), look.tableKey, TFrame::FileCmd::NewTable);
  if (!look.openFirst) open();
  return items;
}

FileItemMaker ChildFileItem(QWidget* window) {
  return [window](QMenu* menu, const QString& text, const QKeySequence& key, TFrame::FileCmd cmd) {
    return AddItem(window, menu, text, key, Frame(window, cmd));
  };
}

void AddFrameCreateItems(QWidget* window, QMenu* file, bool openFirst) {
  FileMenuLook look;
  look.openFirst = openFirst;
  AddFrameFileItems(file, ChildFileItem(window), look);
}

QAction* AddFrameExitItem(QWidget* window, QMenu* file) {
  return AddItem(window, file, QStringLiteral("В&ыход"), {}, Frame(window, TFrame::FileCmd::Exit));
}

}  // namespace tiravo
