#pragma once
// One way for both programs to run a command that can take long: its work runs on a thread of
// its own while the window keeps answering, a progress dialog with "Прервать" appears once it
// has taken half a second, and a stop leaves everything as it was. The work reads a copy or a
// view of the document that nothing changes meanwhile and builds its result aside; the caller
// applies that result on the GUI thread in one step once run() returns Done.
#include <QString>
#include <functional>

#include "platform/progress.h"

class QWidget;

namespace longtask {

enum class Outcome { Done, Stopped };

struct Options {
  Options(const QString& title_ = QString(), const QString& text_ = QString()) : title(title_), text(text_) {}
  QString title;  // the dialog's caption, e.g. "Компиляция"
  QString text;   // what is being done, e.g. "Компиляция таблицы..."
  // When set, "Прервать" first asks this (Yes/No) through the dialog layer and stops on Yes.
  QString confirmStop;
  QString confirmCaption;
  // Shown in the frame's status bar after a stop; empty: "Прервано: " + text.
  QString stoppedStatus;
};

// Runs work(progress) on a worker thread and returns when it has ended, the GUI thread's
// events running meanwhile (never held more than 0.2 s). Until the dialog shows, the user's
// input waits; from then on the dialog is modal. Done: the work returned without a stop.
// Stopped: it threw Stopped, or returned after "Прервать"; the status bar of parent's main
// window says so. Any other exception of the work is thrown again here, on the GUI thread.
Outcome run(QWidget* parent, const Options& options, const std::function<void(Progress&)>& work);

// How long a command runs before its dialog shows (500 ms); tests set 0 to reach it at once.
void setDialogDelay(int ms);
int dialogDelay();

// True while run() is waiting for a work on this thread: a second command is refused meanwhile.
bool busy();

}  // namespace longtask
