#include "platform/longtask.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <thread>

#include "platform/dialogs.h"

namespace longtask {

namespace {

int delayMs = 500;
int running = 0;
// How often the waiting loop looks at the work besides being woken when it ends: well under the
// 0.2 s the window may wait.
constexpr int kPollMs = 50;

// The modal dialog that shows how far the work has got, with its one button.
class ProgressDialog : public QDialog {
 public:
  ProgressDialog(QWidget* parent, const Options& options) : QDialog(parent) {
    setObjectName(QStringLiteral("longtaskDialog"));
    setWindowTitle(options.title);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* box = new QVBoxLayout(this);
    auto* what = new QLabel(options.text, this);
    what->setWordWrap(true);
    box->addWidget(what);
    now_ = new QLabel(this);
    now_->setObjectName(QStringLiteral("longtaskNow"));
    now_->setTextFormat(Qt::PlainText);
    box->addWidget(now_);
    bar_ = new QProgressBar(this);
    box->addWidget(bar_);
    stop_ = new QPushButton(QStringLiteral("Прервать"), this);
    stop_->setObjectName(QStringLiteral("longtaskStop"));
    box->addWidget(stop_, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
  }
  QPushButton* stopButton() const { return stop_; }

  void show(const Progress& progress) {
    const qint64 total = progress.total();
    if (total > 0) {
      bar_->setRange(0, 1000);
      bar_->setValue(int(qBound(qint64(0), progress.done() * 1000 / total, qint64(1000))));
    } else {
      bar_->setRange(0, 0);  // not known: the bar only shows that work goes on
    }
    // A long text of the work's own (a name from the user's input) must not widen the dialog.
    now_->setText(fontMetrics().elidedText(progress.text(), Qt::ElideMiddle, now_->width()));
  }

 protected:
  // Escape and the title bar's close stop nothing by themselves: the work decides when it ends.
  void reject() override { stop_->click(); }

 private:
  QLabel* now_;
  QProgressBar* bar_;
  QPushButton* stop_;
};

void sayStopped(QWidget* parent, const Options& options) {
  if (!parent) return;
  auto* frame = qobject_cast<QMainWindow*>(parent->window());
  if (!frame) return;
  const QString text =
      options.stoppedStatus.isEmpty() ? QStringLiteral("Прервано: ") + options.text : options.stoppedStatus;
  frame->statusBar()->showMessage(text, 10000);
}

}  // namespace

void setDialogDelay(int ms) { delayMs = ms < 0 ? 0 : ms; }
int dialogDelay() { return delayMs; }
bool busy() { return running > 0; }

Outcome run(QWidget* parent, const Options& options, const std::function<void(Progress&)>& work) {
  Progress progress;
  std::exception_ptr failure;
  bool threwStopped = false;
  std::atomic<bool> finished{false};
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(kPollMs);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (finished.load()) loop.quit();
  });

  ++running;
  std::thread worker([&] {
    try {
      work(progress);
    } catch (const Stopped&) {
      threwStopped = true;
    } catch (...) {
      failure = std::current_exception();
    }
    finished.store(true);
    // Wakes the waiting loop at once: a short command takes no longer than its work. (By name:
    // the call is then made and read within Qt alone.)
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  poll.start();

  // First the work gets its half second with the user's input held back, so that a short
  // command neither flashes a dialog nor lets the document change under it.
  if (delayMs > 0) {
    QTimer::singleShot(delayMs, &loop, [&] { loop.quit(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  QPointer<ProgressDialog> dialog;
  if (!finished.load()) {
    dialog = new ProgressDialog(dlg::ownerOf(parent), options);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(dialog->stopButton(), &QPushButton::clicked, dialog, [&] {
      if (progress.stopRequested() || finished.load()) return;
      if (!options.confirmStop.isEmpty()) {
        const int answer = dlg::message(dialog, options.confirmStop, options.confirmCaption,
                                        dlg::Yes | dlg::No, dlg::Question);
        if (answer != dlg::Yes) return;
      }
      progress.requestStop();
      dialog->stopButton()->setEnabled(false);
    });
    QTimer show;
    QObject::connect(&show, &QTimer::timeout, dialog, [&] { dialog->show(progress); });
    show.start(100);
    dialog->show(progress);
    dialog->QDialog::show();
    // Once the application is told to end, every loop of the thread returns at once (-1): the
    // work is then stopped and waited for here rather than left running past its window.
    while (!finished.load()) {
      if (loop.exec() == -1) break;
    }
  }
  if (!finished.load()) progress.requestStop();
  worker.join();
  --running;
  delete dialog.data();

  if (failure) std::rethrow_exception(failure);
  if (threwStopped || progress.stopRequested()) {
    sayStopped(parent, options);
    return Outcome::Stopped;
  }
  return Outcome::Done;
}

}  // namespace longtask
