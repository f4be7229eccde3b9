#pragma once
// The frame's commands that the File menus of the simulators and the
// determinizer repeat: creating documents, opening and leaving the program.
#include <QKeySequence>
#include <QString>
#include <functional>

#include "tiravo/forms/frame.h"

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace tiravo {

// The frame's File commands as every "&Файл" menu shows them, the frame's own included:
// "Созд&ать" › "СКУ", "РВАС", "ЛСА", then "Создать таблицу" (Shift+F4) and "&Открыть..." (F3),
// or the open item first. `make` makes each item of the menu it is given.
using FileItemMaker =
    std::function<QAction*(QMenu* menu, const QString& text, const QKeySequence& key, TFrame::FileCmd cmd)>;
struct FileMenuLook {
  bool openFirst = false;
  QString createTitle = QStringLiteral("Созд&ать");
  QKeySequence tableKey = QKeySequence(QStringLiteral("Shift+F4"));
};
struct FrameFileItems {
  QMenu* create = nullptr;
  QAction *sku = nullptr, *rvas = nullptr, *lsa = nullptr, *table = nullptr, *open = nullptr;
};
FrameFileItems AddFrameFileItems(QMenu* file, const FileItemMaker& make, const FileMenuLook& look = {});
// The maker of a child window's items: guarded, their keys the window's, running the frame's command.
FileItemMaker ChildFileItem(QWidget* window);
// The same in a child window, in the order the simulators show them.
void AddFrameCreateItems(QWidget* window, QMenu* file, bool openFirst);
// "В&ыход": the frame's exit.
QAction* AddFrameExitItem(QWidget* window, QMenu* file);
// A flat tool button with one of the program's glyphs.
QToolButton* ToolButton(QWidget* parent, const QString& glyph, const QString& hint);
// A guarded item of this window.
QAction* AddItem(QWidget* window, QMenu* menu, const QString& text, const QKeySequence& key,
                 std::function<void()> command);

}  // namespace tiravo
