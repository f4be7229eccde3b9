// The subset construction itself. Event sets are bitsets kept side by side in one
// array and found again through an open-addressing table; the source is indexed once
// by the events its keys need, so a round looks only at the lines its set can match.
#include <algorithm>
#include <unordered_map>

#include "platform/quote.h"
#include "tiravo/sim/determindex.h"

namespace determ {

using automata::ForEachEvent;
using automata::SetBit;
using automata::TestBit;

Run::Run(const FTT& source, Options options, longtask::Progress* progress)
    : source_(source),
      options_(std::move(options)),
      progress_(progress),
      states_(std::make_shared<States>()) {
  states_->eventNames = options_.eventNames;
  states_->rename = options_.rename;
  states_->nameTemplate = options_.nameTemplate;
  // Every name the run may use must exist and be told apart from the others.
  int required = int(source_.SNames.size());
  for (qint32 e : options_.initial) required = std::max(required, int(e));
  const AlphabetCheck alphabet = CheckNames(options_.eventNames, QStringLiteral("[S]"), required);
  if (!alphabet.ok) {
    message_ = alphabet.notice.text;
    status_ = Refused;
    return;
  }
  if (options_.rename) {
    message_ = CheckTemplate(options_.nameTemplate);
    if (!message_.isEmpty()) {
      status_ = Refused;
      return;
    }
  }

  // One pass over the source: the events the run can meet (those named, the initial ones
  // and any a line uses), the literals, whether any line has outputs, and the moves as they
  // stand: conditions numbered (abstract inputs) or their literals (binary), targets listed.
  index_ = std::make_unique<Index>();
  Index& x = *index_;
  const bool abstract = source_.Mode == FTT::Abstract;
  int events = required, literals = int(source_.XNames.size());
  bool anyOutputs = false;
  std::unordered_map<SSignalSet, int, SignalSetHash> conditions;
  std::vector<int> byLetter;  // abstract inputs: the number + 1 of the condition {letter}
  x.transStart.push_back(0);
  x.litStart.push_back(0);
  x.eventStart.push_back(0);
  for (const FTT_Line& line : source_.Lines) {
    x.keys.AddLine(line.Key.begin(), line.Key.end());
    for (qint32 l : line.Key) events = std::max(events, l < 0 ? -l : l);
    anyOutputs = anyOutputs || !line.Outputs.IsEmpty();
    for (const LTT_Line& t : line.Transitions) {
      for (qint32 e : t.Targets) events = std::max(events, int(e));
      x.events.insert(x.events.end(), t.Targets.begin(), t.Targets.end());
      x.eventStart.push_back(quint32(x.events.size()));
      for (qint32 l : t.Condition) literals = std::max(literals, l < 0 ? -l : l);
      if (!abstract) {
        // Binary inputs: the moves as they stand, split per state.
        x.conditionOf.push_back(t.Condition.IsEmpty() ? -1 : 0);
        x.lits.insert(x.lits.end(), t.Condition.begin(), t.Condition.end());
        x.litStart.push_back(quint32(x.lits.size()));
        continue;
      }
      if (t.Condition.IsEmpty()) {
        x.conditionOf.push_back(-1);
        continue;
      }
      // Most conditions are one letter: those are numbered without a hash.
      const qint32 letter = t.Condition.Size() == 1 ? t.Condition.At(0) : 0;
      if (letter > 0 && size_t(letter) >= byLetter.size()) byLetter.resize(size_t(letter) + 1, 0);
      int* known = letter > 0 ? &byLetter[size_t(letter)] : nullptr;
      if (known && *known) {
        x.conditionOf.push_back(*known - 1);
        continue;
      }
      const auto placed = conditions.try_emplace(t.Condition, int(conditions.size()));
      if (placed.second) x.conditionSets.push_back(t.Condition);
      if (known) *known = placed.first->second + 1;
      x.conditionOf.push_back(placed.first->second);
    }
    x.transStart.push_back(quint32(x.conditionOf.size()));
  }
  x.words = std::max<size_t>(1, (size_t(events) + 63) / 64);
  states_->table = automata::SetTable(x.words);
  if (abstract) {
    // The targets as bitsets, which the groups are or-ed from.
    x.targets.assign(x.conditionOf.size() * x.words, 0);
    for (size_t t = 0; t < x.conditionOf.size(); ++t)
      for (quint32 k = x.eventStart[t]; k < x.eventStart[t + 1]; ++k)
        SetBit(&x.targets[t * x.words], x.events[k]);
    std::vector<qint32>().swap(x.events);
  }
  x.keys.Index();
  x.conditions = int(conditions.size());
  x.moves = std::make_unique<MoveLog>(literals);
  x.anyOutputs = anyOutputs;
  if (abstract) BuildRows(events);
  const int letterCount = int(source_.XNames.size());
  for (int i = 1; i <= letterCount; ++i) x.letters.push_back(SSignalSet{i});
  const size_t maxGroups = size_t(x.conditions + letterCount + 1);
  x.groupOf.assign(size_t(x.conditions), -1);
  x.groupCondition.resize(maxGroups);
  x.groupX.resize(maxGroups);
  x.groupSets.resize(maxGroups * x.words);
  x.unconditional.resize(x.words);
  x.next.resize(x.words);
  x.marked.resize(size_t(letterCount) + 1);

  result_ = std::make_unique<FTT>();
  result_->Mode = source_.Mode;
  std::vector<uint64_t> initial(x.words, 0);
  for (qint32 e : options_.initial)
    if (e > 0) SetBit(initial.data(), e);
  if (StateOf(initial.data()) == 0) Fail(Refused);
}

Run::~Run() = default;

int Run::StateOf(const uint64_t* set) {
  // Without renaming the empty set is never a state, so it is refused before the look.
  if (!options_.rename && automata::IsZero(set, states_->table.Words())) {
    message_ = QStringLiteral("Пустое множество событий не имеет имени. Разрешите преобразование имён!");
    return 0;
  }
  bool added = false;
  return states_->table.FindOrAdd(set, &added) + 1;
}

int Run::Total() const { return int(states_->table.Size()); }

void Run::Fail(Status status) {
  status_ = status;
  result_.reset();
  index_.reset();
  states_->table.ReleaseIndex();
}

int Run::Percent() const {
  const int total = Total();
  return total > 0 ? int(qint64(std::min(current_, total)) * 100 / total) : 0;
}

QString Run::StatusText() const { return StatusTextOf(current_); }

QString Run::LastStatusText() const {
  // A round that ended in a fault stays on its state; the others moved past theirs.
  const bool movedOn = status_ == Running || status_ == Done || status_ == Empty || status_ == Stopped;
  const int last = movedOn ? current_ - 1 : current_;
  return last < 0 ? QString() : StatusTextOf(last);
}

QString Run::StatusTextOf(int state) const {
  const QString name = state < Total() ? states_->SetText(state) : QString();
  return QStringLiteral("Детерминизация: Всего=") + QString::number(Total()) + QStringLiteral(", текущее[") +
         QString::number(state) + QStringLiteral("]=") + name;
}

void Run::AbstractGroups() {
  Index& x = *index_;
  if (x.rows) return DenseGroups();
  const size_t w = states_->table.Words();
  std::fill(x.unconditional.begin(), x.unconditional.end(), 0);
  bool anyUnconditional = false;
  // The hottest loop of a run: plain pointers, and one word a set the common case.
  const quint32* start = x.transStart.data();
  const qint32* conditionOf = x.conditionOf.data();
  const uint64_t* targets = x.targets.data();
  qint32* groupOf = x.groupOf.data();
  qint32* groupCondition = x.groupCondition.data();
  uint64_t* sets = x.groupSets.data();
  uint64_t* unconditional = x.unconditional.data();
  int groups = 0;
  for (qint32 j : *x.matched) {
    for (quint32 t = start[j], end = start[j + 1]; t < end; ++t) {
      const uint64_t* from = targets + size_t(t) * w;
      const qint32 c = conditionOf[t];
      uint64_t* into;
      if (c < 0) {
        into = unconditional;
        anyUnconditional = true;
      } else if (groupOf[c] < 0) {
        groupOf[c] = groups;
        groupCondition[groups] = c;
        std::copy_n(from, w, sets + size_t(groups) * w);
        ++groups;
        continue;
      } else {
        into = sets + size_t(groupOf[c]) * w;
      }
      if (w == 1)
        *into |= *from;
      else
        automata::OrInto(into, from, w);
    }
  }
  x.groups = groups;
  for (int g = 0; g < groups; ++g) {
    x.groupX[size_t(g)] = &x.conditionSets[size_t(groupCondition[g])];
    groupOf[groupCondition[g]] = -1;
  }
  if (anyUnconditional)
    anyUnconditional =
        std::any_of(x.unconditional.begin(), x.unconditional.end(), [](uint64_t v) { return v != 0; });
  AddUnconditional(anyUnconditional);
}

void Run::AddUnconditional(bool anyUnconditional) {
  Index& x = *index_;
  const size_t w = states_->table.Words();
  if (!anyUnconditional) return;
  if (x.groups == 0) {
    x.groupX[0] = &x.always;
    std::copy(x.unconditional.begin(), x.unconditional.end(), x.Group(0));
    x.groups = 1;
    return;
  }
  // An unconditional move happens under every letter: letters no transition names
  // get a group of their own.
  std::fill(x.marked.begin(), x.marked.end(), false);
  const int named = x.groups;
  for (int g = 0; g < named; ++g) {
    uint64_t* s = x.Group(g);
    automata::OrInto(s, x.unconditional.data(), w);
    const int first = x.groupX[size_t(g)]->At(0);
    const int letter = first < 0 ? -first : first;
    if (letter > 0 && size_t(letter) < x.marked.size()) x.marked[size_t(letter)] = true;
  }
  for (size_t l = 1; l < x.marked.size(); ++l) {
    if (x.marked[l]) continue;
    const int g = x.groups++;
    x.groupX[size_t(g)] = &x.letters[l - 1];
    std::copy(x.unconditional.begin(), x.unconditional.end(), x.Group(g));
  }
}

Run::Status Run::Round() {
  if (status_ != Running) return status_;
  if (StopAsked()) {
    Fail(Stopped);
    return status_;
  }
  Index& x = *index_;
  if (!x.dense || (this->*x.dense)(1) == 0)
    GeneralStep();
  else if (!WithinBounds(current_ - 1))
    return status_;
  else if (size_t(current_) == states_->table.Size())
    MakeLines();
  return status_;
}

void Run::GeneralStep() {
  GeneralRound();
  if (status_ != Running) return;
  ++current_;
  if (size_t(current_) == states_->table.Size()) MakeLines();
}

void Run::Outputs(const uint64_t* set) {
  Index& x = *index_;
  // Gathered first and ordered once.
  x.outputs.clear();
  const auto gather = [&](int j) {
    const USignalSet& y = source_.Lines[size_t(j)].Outputs;
    x.outputs.insert(x.outputs.end(), y.begin(), y.end());
  };
  if (x.rows)
    x.rows->ForEachLine(set, gather);
  else
    for (qint32 j : *x.matched) gather(j);
  x.stateOutputs.push_back(x.outputs.empty() ? USignalSet() : USignalSet::FromSignals(x.outputs));
}

// Binary inputs: the groups of the matched lines' moves, split over the signals they test.
// False, the run ended, when the state has too many or a stop came meanwhile.
bool Run::BinaryGroups(int state) {
  Index& x = *index_;
  const size_t w = states_->table.Words();
  automata::InputSplit& split = x.split;
  split.Clear(w);
  std::fill(x.unconditional.begin(), x.unconditional.end(), 0);
  for (qint32 j : *x.matched)
    for (quint32 t = x.transStart[size_t(j)]; t < x.transStart[size_t(j) + 1]; ++t) {
      const qint32* events = x.events.data();
      if (x.conditionOf[t] < 0) {
        for (quint32 k = x.eventStart[t]; k < x.eventStart[t + 1]; ++k)
          SetBit(x.unconditional.data(), events[k]);
        continue;
      }
      split.AddMove(&x.lits[x.litStart[t]], &x.lits[0] + x.litStart[t + 1], events + x.eventStart[t],
                    events + x.eventStart[t + 1]);
    }
  const auto result = split.Split(x.unconditional.data(), kMaxGroups, [this] { return !StopAsked(); });
  if (result == automata::InputSplit::Stopped) {
    Fail(Stopped);
    return false;
  }
  if (result == automata::InputSplit::TooMany) {
    message_ = QStringLiteral(
                   "Состояние %1 проверяет входных сигналов: %2, групп переходов больше %3. "
                   "Детерминизация остановлена.")
                   .arg(quote::excerpt(states_->SetText(state)))
                   .arg(split.Signals())
                   .arg(kMaxGroups);
    Fail(Refused);
    return false;
  }
  return true;
}

void Run::GeneralRound() {
  const int i = current_;
  Index& x = *index_;
  const size_t w = states_->table.Words();
  const uint64_t* set = states_->table.Row(size_t(i));
  if (!x.rows) x.matched = &x.keys.Match(set, w);
  if (x.anyOutputs) Outputs(set);

  // The groups: conditions with their event sets (bitsets in the index's scratch).
  int count = 0;
  const bool abstract = source_.Mode == FTT::Abstract;
  if (abstract) {
    AbstractGroups();
    count = x.groups;
  } else {
    if (!BinaryGroups(i)) return;
    count = int(x.split.Groups());
  }
  const automata::InputSplit& split = x.split;
  // A binary group's condition as a set, when one is needed.
  const auto conditionOf = [&](int g) -> SSignalSet {
    if (abstract) return *x.groupX[size_t(g)];
    const qint32* c = split.Condition(size_t(g));
    return SSignalSet::FromLiterals(std::vector<int>(c, c + split.ConditionSize(size_t(g))));
  };
  const auto targetsOf = [&](int g) { return abstract ? x.Group(g) : split.Targets(size_t(g)); };
  uint8_t* out = x.moves->Open(size_t(count));
  for (int g = 0; g < count; ++g) {
    const uint64_t* s = targetsOf(g);
    if (automata::IsZero(s, w)) {
      if (!options_.complete) continue;
      errorCondition_ = conditionOf(g).ToText(source_.XNames);
      errorEvent_ = states_->SetText(i);
      Fail(NoTarget);
      return;
    }
    // A T trigger is driven by the events that change.
    const uint64_t* next = s;
    if (options_.trigger == Trigger::T) {
      const uint64_t* from = states_->table.Row(size_t(i));
      for (size_t k = 0; k < w; ++k) x.next[k] = from[k] ^ s[k];
      next = x.next.data();
    }
    const int target = StateOf(next);
    if (target == 0) {
      Fail(Refused);
      return;
    }
    const size_t size = abstract ? x.groupX[size_t(g)]->Size() : split.ConditionSize(size_t(g));
    qint32 literal = abstract ? x.groupX[size_t(g)]->At(0) : (size ? split.Condition(size_t(g))[0] : 0);
    if (size > 1) {
      literal = kWide + qint32(x.wide.size());
      x.wide.push_back(conditionOf(g));
      x.wideBytes += 2 * (sizeof(SSignalSet) + 4 * (size + 1) + 32);  // here and in the result's line
    }
    out = x.moves->Put(out, literal, target);
  }
  x.moves->Close(out);
  WithinBounds(i);
}

bool Run::WithinBounds(int state) {
  // A move costs about 16 bytes in the log and in the result's line. Every state keeps its event
  // set as a row of bits over all the source's events: a large automaton that is nearly
  // deterministic already finds as many states as it has events, and those rows grow as their
  // square, so they count too.
  const Index& x = *index_;
  const size_t moves = x.moves->Moves();
  const size_t sets = size_t(Total()) * states_->table.Words() * sizeof(uint64_t);
  if (moves * 16 + x.wideBytes + sets <= options_.maxResultBytes) return true;
  message_ = QStringLiteral(
                 "Результат больше %1 МБ (состояний: %2, переходов: %3, последнее состояние %4). "
                 "Детерминизация остановлена.")
                 .arg(qulonglong(options_.maxResultBytes >> 20))
                 .arg(Total())
                 .arg(moves)
                 .arg(quote::excerpt(states_->SetText(state)));
  Fail(Refused);
  return false;
}

bool Run::StopAsked() const {
  return stopRequested_.load(std::memory_order_relaxed) || (progress_ && progress_->stopRequested());
}

Run::Status Run::RunAll(const std::function<bool(const Run&)>& between) {
  // Dense rounds between two looks at a stop and two reports of progress.
  constexpr size_t kChunk = 4096;
  while (status_ == Running) {
    if (between || StopAsked() || !index_->dense) {
      if (between && !between(*this)) Stop();
      if (progress_) progress_->set(current_, 0);  // the states still to be found are not known
      Round();
      continue;
    }
    // Nobody hears of each round: the dense rounds go in one loop, as far as they serve.
    const size_t done = (this->*index_->dense)(kChunk);
    if (done > 0 && !WithinBounds(current_ - 1)) break;
    if (size_t(current_) == states_->table.Size())
      MakeLines();
    else if (done < kChunk)
      GeneralStep();
  }
  return status_;
}

std::unique_ptr<FTT> Run::TakeResult() {
  if (status_ != Done) return nullptr;
  return std::move(result_);
}

}  // namespace determ
