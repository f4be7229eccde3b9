// The frame's bars: the menus and the window list, the tool panel, the status bar with its
// hints and compile progress, the clock, and the window and help commands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include "platform/docwindow.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/mdilayout.h"
#include "tiravo/forms/aboutbox.h"
#include "tiravo/forms/framemenus.h"
#include "tiravo/forms/mainform.h"
#include "tiravo/forms/memory.h"

namespace tiravo {

// The owner-drawn panel: the percentage centred in its rectangle.
class ProgressPanel : public QWidget {
 public:
  explicit ProgressPanel(TMainForm* frame) : QWidget(frame), frame_(frame) { setFixedWidth(40); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QString text = frame_->progressText();
    const QFontMetrics fm(font());
    const QRect r = rect();
    const int x = r.left() + (r.right() - r.left()) / 2 - fm.horizontalAdvance(text) / 2;
    const int y = r.top() + (r.bottom() - r.top()) / 2 - fm.height() / 2;
    p.drawText(x, y + fm.ascent(), text);
  }

 private:
  TMainForm* frame_;
};

QAction* TMainForm::addMenuItem(QMenu* menu, const QString& text, const QKeySequence& key,
                                const QString& hint, void (TMainForm::*handler)()) {
  QAction* a = menu->addAction(text);
  if (!key.isEmpty()) a->setShortcut(key);
  if (!hint.isEmpty()) a->setStatusTip(hint);
  connect(a, &QAction::triggered, this, [this, handler] { guard::run(this, [&] { (this->*handler)(); }); });
  return a;
}

void TMainForm::buildMenus() {
  fileMenu = new QMenu(QStringLiteral("&Файл"), this);
  // The frame's items are its own (keys only while its menu stands in the bar).
  const FrameFileItems items = AddFrameFileItems(
      fileMenu, [this](QMenu* menu, const QString& text, const QKeySequence& key, FileCmd cmd) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, cmd] { guard::run(this, [&] { fileCommand(cmd); }); });
        return a;
      });
  items.create->menuAction()->setStatusTip(QStringLiteral("Создание новго файла"));
  items.sku->setStatusTip(QStringLiteral("Создание нового файла СКУ"));
  items.rvas->setStatusTip(QStringLiteral("Создание нового файла РВАС"));
  items.lsa->setStatusTip(QStringLiteral("Создание нового файла ЛСА"));
  items.lsa->setEnabled(false);
  items.table->setStatusTip(QStringLiteral("Создание новой таблицу переходов"));
  items.open->setStatusTip(QStringLiteral("Открытие файла"));
  fileMenu->addSeparator();
  addMenuItem(fileMenu, QStringLiteral("В&ыход"), {}, QStringLiteral("Выход из программы"),
              &TMainForm::FileExitItemClick);

  windowMenu = new QMenu(QStringLiteral("&Окно"), this);
  tileItem = addMenuItem(windowMenu, QStringLiteral("&Черепицей"), {},
                         QStringLiteral("Упорядочивание окон черепицей"), &TMainForm::WindowTileItemClick);
  cascadeItem =
      addMenuItem(windowMenu, QStringLiteral("&Каскадом"), {}, QStringLiteral("Упорядочивание окон каскадом"),
                  &TMainForm::WindowCascadeItemClick);
  arrangeItem = addMenuItem(windowMenu, QStringLiteral("&Упорядочить все"), {},
                            QStringLiteral("Упорядочивание значков"), &TMainForm::WindowArrangeItemClick);
  minimizeItem = addMenuItem(windowMenu, QStringLiteral("&Свернуть"), {},
                             QStringLiteral("Сворачивание всех окон"), &TMainForm::WindowMinimizeItemClick);
  windowMenu->addSeparator();
  memoryItem = addMenuItem(windowMenu, QStringLiteral("Память"), {}, {}, &TMainForm::miMemoryClick);
  // The list of MDI children follows the fixed items.
  connect(windowMenu, &QMenu::aboutToShow, this, [this] { fillWindowList(); });

  helpMenu = new QMenu(QStringLiteral("&Помощь"), this);
  addMenuItem(helpMenu, QStringLiteral("&Вызов справки"), {}, QStringLiteral("Вызов справки"),
              &TMainForm::Contents1Click);
  addMenuItem(helpMenu, QStringLiteral("&Поиск..."), {}, QStringLiteral("Поиск справки по ключевому слову"),
              &TMainForm::SearchforHelpOn1Click);
  addMenuItem(helpMenu, QStringLiteral("&О программе..."), {}, QStringLiteral("Сведения о программе"),
              &TMainForm::About1Click);
  addMenuItem(helpMenu, QStringLiteral("Как пользоваться справочником?"), {}, {}, &TMainForm::N3Click);
  mergeMenus(nullptr);
}

void TMainForm::fillWindowList() {
  for (QAction* a : windowList_) {
    windowMenu->removeAction(a);
    a->deleteLater();
  }
  windowList_.clear();
  const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
  for (int i = 0; i < subs.size(); ++i) {
    QMdiSubWindow* sub = subs[i];
    QAction* a = windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
    a->setCheckable(true);
    a->setChecked(sub == mdi_->activeSubWindow());
    connect(a, &QAction::triggered, this, [this, guarded = QPointer<QMdiSubWindow>(sub)] {
      if (guarded) docwin::bringIntoView(mdi_, guarded);
    });
    windowList_.append(a);
  }
}

void TMainForm::buildToolPanel() {
  QToolBar* bar = addToolBar(QStringLiteral("Панель"));
  toolBar_ = bar;
  bar->setMovable(false);
  const auto button = [&](const QString& hint, void (TMainForm::*handler)()) {
    QAction* a = bar->addAction(hint);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    connect(a, &QAction::triggered, this, [this, handler] { guard::run(this, [&] { (this->*handler)(); }); });
    return a;
  };
  OpenBtn = button(QStringLiteral("Открыть"), &TMainForm::FileOpenItemClick);
  SaveBtn = button(QStringLiteral("Сохранить"), &TMainForm::FileSaveItemClick);
  bar->addSeparator();
  NewSkuBtn = button(QStringLiteral("Создать СКУ"), &TMainForm::NewSkuClick);
  NewRvasBtn = button(QStringLiteral("Создать РВАС"), &TMainForm::NewRvasClick);
  NewLsaBtn = button(QStringLiteral("Создать ЛСА"), &TMainForm::NewLsaClick);
  NewLsaBtn->setEnabled(false);
  NewTblBtn = button(QStringLiteral("Создать таблицу"), &TMainForm::NewTblClick);
  NewGsaBtn = button(QStringLiteral("Создать ГСА"), &TMainForm::NewGSAClick);
  bar->addSeparator();
  CutBtn = button(QStringLiteral("Вырезать"), &TMainForm::CutItemClick);
  CopyBtn = button(QStringLiteral("Копировать"), &TMainForm::CopyItemClick);
  PasteBtn = button(QStringLiteral("Вставить"), &TMainForm::PasteItemClick);
  DeleteBtn = button(QStringLiteral("Удалить"), &TMainForm::Delete1Click);
  for (QAction* a : {CutBtn, CopyBtn, PasteBtn, DeleteBtn}) a->setEnabled(false);
  ComboBox1 = new QComboBox(bar);
  ComboBox1->setEditable(true);
  for (const char* s : {"8", "10", "12", "14", "16", "18", "20", "22", "24", "28", "36", "48", "72"})
    ComboBox1->addItem(QString::fromLatin1(s));
  ComboBox1->setCurrentText(QStringLiteral("10"));
  ComboBox1->setEnabled(false);
  connect(ComboBox1, &QComboBox::currentTextChanged, this,
          [this] { guard::run(this, [this] { Font3Click(); }); });
  bar->addWidget(ComboBox1);
  bar->addSeparator();
  ExitBtn = button(QStringLiteral("Выход"), &TMainForm::FileExitItemClick);
  AboutBtn = button(QStringLiteral("О программе"), &TMainForm::About1Click);
  AboutBtn->setStatusTip(QStringLiteral(" О программе"));
}

void TMainForm::buildStatusBar() {
  auto* compile = new QLabel(QStringLiteral("Компиляция"), this);
  compile->setFixedWidth(90);
  progressLabel_ = compile;
  progressPanel_ = new ProgressPanel(this);
  statusBar()->addWidget(compile);
  statusBar()->addWidget(progressPanel_);
  showProgressPanels(false);
}

QString TMainForm::progressText(int done, int total) {
  // A zero total has no share: "0%".
  const int percent = total == 0 ? 0 : int(double(done) / double(total) * 100.0);
  return QString::number(percent) + QLatin1Char('%');
}

void TMainForm::showProgressPanels(bool on) {
  if (on) statusBar()->clearMessage();
  progressLabel_->setVisible(on);
  progressPanel_->setVisible(on);
}

bool TMainForm::progressPanelsShown() const { return !progressPanel_->isHidden(); }

void TMainForm::repaintProgress() { progressPanel_->repaint(); }

QString TMainForm::hintText() const { return statusBar()->currentMessage(); }

void TMainForm::ShowHint(const QString& hint) {
  if (progressPanelsShown()) return;
  QStatusBar* bar = statusBar();
  bar->showMessage(hint);
  // A text longer than the bar is cut there; its tip shows it whole.
  const bool fits = bar->fontMetrics().horizontalAdvance(hint) <= bar->width() - 40;
  bar->setToolTip(fits ? QString() : hint);
}

void TMainForm::Timer1Timer() {
  const QTime t = clock();
  setWindowTitle(QStringLiteral("Vexo [%1:%2]").arg(t.hour()).arg(t.minute()));
}

void TMainForm::setProgress(int done, int total) {
  ProgressTotal = total;
  ProgressDone = done;
  repaintProgress();
}

// The area's own tiling grows the frame until every window gets its least size; ours keeps the frame.
void TMainForm::WindowTileItemClick() { docwin::tileArea(mdi_); }
// The area's own cascade gives each window the size it asks for, past the area's edge.
void TMainForm::WindowCascadeItemClick() { docwin::cascadeArea(mdi_); }
// The MDI area lines up minimised children by itself; arranging them again does the same.
void TMainForm::WindowArrangeItemClick() {
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->isMinimized()) sub->showMinimized();
}
void TMainForm::WindowMinimizeItemClick() {
  const QList<QMdiSubWindow*> subs = mdi_->subWindowList(QMdiArea::CreationOrder);
  for (int i = subs.size() - 1; i >= 0; --i) subs[i]->showMinimized();
}

void TMainForm::miMemoryClick() {
  // The menu bar and the tool panel lie together at the top of the frame.
  const QRect bars = menuBar()->geometry().united(toolBar_->geometry());
  memory()->showCentred(QRect(mapToGlobal(bars.topLeft()), bars.size()));
}

void TMainForm::About1Click() {
  TAboutBox box(this);
  box.exec();
}

void TMainForm::setUpApplication() {
  // The application's title (the caption of boxes that have none) and its help file.
  QCoreApplication::setApplicationName(QStringLiteral("Vexo"));
  help::setApplicationHelpFile(QStringLiteral("Tiravo.hlp"));
}

void TMainForm::Contents1Click() { help::show(this, help::Contents, 0); }
void TMainForm::SearchforHelpOn1Click() { help::show(this, help::PartialKey, 0); }
void TMainForm::N3Click() { help::show(this, help::HelpOnHelp, 0); }

bool TMainForm::event(QEvent* e) {
  // Hints of menus and buttons go to the status bar as the simple text.
  if (e->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

}  // namespace tiravo
