// The result of a run: its lines, made once the states are all known, and the names of
// its states, made when they are read.
#include "tiravo/sim/determindex.h"

namespace determ {

using automata::ForEachEvent;

QString Run::States::SetText(int k) const {
  const QStringList& names = eventNames;
  const uint64_t* set = table.Row(size_t(k));
  const QString bad = QString::fromLatin1(kBadSignalName);
  const auto name = [&](int e) -> const QString& { return e <= names.size() ? names.at(e - 1) : bad; };
  qsizetype length = -1;
  ForEachEvent(set, table.Words(), [&](int e) { length += name(e).size() + 1; });
  if (length <= 0) return QString();
  QString text(length, Qt::Uninitialized);
  QChar* out = text.data();
  ForEachEvent(set, table.Words(), [&](int e) {
    if (out != text.constData()) *out++ = QLatin1Char('&');
    const QString& n = name(e);
    std::copy(n.constData(), n.constData() + n.size(), out);
    out += n.size();
  });
  return text;
}

QStringList Run::OldNames() const { return OldNameList().All(); }

NameList Run::OldNameList() const {
  std::shared_ptr<const States> states = states_;
  return NameList(Total(), [states](int k) { return states->SetText(k); });
}

NameList Run::NewNameList() const {
  std::shared_ptr<const States> states = states_;
  return NameList(Total(), [states](int k) { return states->NewName(k); });
}

QStringList Run::NewNames() const { return options_.rename ? NewNameList().All() : OldNames(); }

// The result's lines, made once the states are all known. The moves are read in the
// order they were found, and each block of them is given back once read.
void Run::MakeLines() {
  Index& x = *index_;
  states_->table.ReleaseIndex();
  const size_t states = x.moves->States();
  if (states == 0) {
    Fail(Empty);
    return;
  }
  std::vector<FTT_Line>& lines = result_->Lines;
  lines.resize(states);
  // A state's moves are read into `pairs` and then, one-literal moves all, go into the
  // pool's blocks in one piece.
  std::vector<qint32> pairs(64);
  qint32* move = pairs.data();
  size_t room = pairs.size() / 2;
  TransitionPool pool;
  MoveLog::Reader moves(x.moves.get());
  const bool anyOutputs = !x.stateOutputs.empty();
  USignalSet* outputs = x.stateOutputs.data();
  FTT_Line* const first = lines.data();
  for (size_t k = 0; k < states; ++k) {
    FTT_Line& line = first[k];
    line.Key.SetSingle(int(k) + 1);
    if (anyOutputs) line.Outputs = std::move(outputs[k]);
    const size_t n = moves.Count();
    if (n > room) {
      pairs.resize(2 * n);
      move = pairs.data();
      room = n;
    }
    if (!moves.Moves(move, n)) {
      pool.Fill(&line.Transitions, move, n);
      continue;
    }
    line.Transitions.reserve(n);
    size_t run = 0;  // one-literal moves before move t not yet added
    for (size_t t = 0; t < n; ++t) {
      if (move[2 * t] >= kWide + kWideRoom) {
        ++run;
        continue;
      }
      if (run > 0) line.Transitions.AddPairs(move + 2 * (t - run), run);
      run = 0;
      line.Transitions.push_back(LTT_Line{x.wide[size_t(move[2 * t] - kWide)], USignalSet{move[2 * t + 1]}});
    }
    if (run > 0) line.Transitions.AddPairs(move + 2 * (n - run), run);
  }
  result_->XNames = source_.XNames;
  result_->YNames = source_.YNames;
  result_->SNames = NewNameList();
  index_.reset();
  status_ = Done;
}

}  // namespace determ
