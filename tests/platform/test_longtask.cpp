// A long command: its work runs beside a live event loop, shows how far it has got, stops when
// asked (after a question where the command has one) and hands back what it threw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/dialogs.h"
#include "platform/longtask.h"

namespace {

QWidget* progressDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("longtaskDialog") && w->isVisible()) return w;
  return nullptr;
}

// Runs `step` on the GUI thread every few milliseconds until it returns true.
void onGuiUntil(QObject* context, std::function<bool()> step) {
  auto* timer = new QTimer(context);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
    if (step()) timer->deleteLater();
  });
  timer->start(5);
}

// Work that goes on until it is stopped.
void untilStopped(longtask::Progress& p) {
  for (;;) {
    p.check();
    std::this_thread::yield();
  }
}

}  // namespace

TEST(LongTask, StopsWhenAskedAfterItsQuestion) {
  struct Case {
    QString confirm;
    QList<int> answers;  // to the question, one per press of "Прервать"
    int presses;
    int questions;
  };
  const Case cases[] = {
      {QString(), {}, 1, 0},                                             // no question: the press stops
      {QStringLiteral("Прервать процесс?"), {dlg::Yes}, 1, 1},           // Да stops
      {QStringLiteral("Прервать процесс?"), {dlg::No, dlg::Yes}, 2, 2},  // Нет goes on
  };
  longtask::setDialogDelay(0);
  for (const Case& c : cases) {
    QMainWindow frame;
    frame.show();
    dlg::Script script;
    script.answers = c.answers;
    int pressed = 0;
    onGuiUntil(&frame, [&] {
      QWidget* d = progressDialog();
      if (!d) return false;
      auto* stop = d->findChild<QPushButton*>(QStringLiteral("longtaskStop"));
      if (!stop->isEnabled()) return true;
      stop->click();
      return ++pressed == c.presses;
    });
    longtask::Options options(QStringLiteral("Проверка"), QStringLiteral("Проверка длинной работы"));
    options.confirmStop = c.confirm;
    options.confirmCaption = QStringLiteral("Детерминизация");
    const auto outcome = longtask::run(&frame, options, untilStopped);
    EXPECT_EQ(outcome, longtask::Outcome::Stopped) << c.confirm.toStdString();
    EXPECT_EQ(script.shown.size(), c.questions);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("Прервано: Проверка длинной работы"));
    EXPECT_EQ(progressDialog(), nullptr);
  }
}

TEST(LongTask, WindowAnswersAndShowsProgressWhileWorkRuns) {
  longtask::setDialogDelay(0);
  QMainWindow frame;
  std::atomic<bool> seen{false};
  onGuiUntil(&frame, [&] {
    QWidget* d = progressDialog();
    if (!d) return false;
    if (d->findChild<QProgressBar*>()->value() != 250) return false;
    if (d->findChild<QLabel*>(QStringLiteral("longtaskNow"))->text() != QStringLiteral("строка 25"))
      return false;
    seen = true;
    return true;
  });
  const auto outcome = longtask::run(&frame, {QStringLiteral("Проверка"), QStringLiteral("Работа")},
                                     [&](longtask::Progress& p) {
                                       p.set(25, 100);
                                       p.setText(QStringLiteral("строка 25"));
                                       while (!seen) std::this_thread::yield();  // the GUI thread saw it
                                     });
  EXPECT_EQ(outcome, longtask::Outcome::Done);
  EXPECT_TRUE(frame.statusBar()->currentMessage().isEmpty());
}

TEST(LongTask, ExceptionOfTheWorkReachesTheCaller) {
  longtask::setDialogDelay(500);
  EXPECT_THROW(longtask::run(nullptr, {}, [](longtask::Progress&) { throw std::runtime_error("сбой"); }),
               std::runtime_error);
  EXPECT_FALSE(longtask::busy());
}
