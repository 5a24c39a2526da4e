#include "sim/play.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Resoruces/Script/CommonFunction.h"
#include "host/mission_driver.h"
#include "host/mission_operations.h"
#include "host/standard_output.h"
#include "sim/tracing_host.h"

namespace sortie {

std::string_view OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Completed:
      return "completed";
    case Outcome::Failed:
      return "failed";
    case Outcome::Ended:
      return "ended";
    case Outcome::Unfinished:
      return "unfinished";
  }
  return "unfinished";
}

std::string_view EndReasonName(EndReason reason) {
  switch (reason) {
    case EndReason::MissionComplete:
      return "mission complete";
    case EndReason::MissionRule:
      return "mission rule";
    case EndReason::TimeOver:
      return "time over";
    case EndReason::EscortsLost:
      return "escorts lost";
    case EndReason::FortressLost:
      return "fortress lost";
    case EndReason::PlayerDestroyed:
      return "player destroyed";
    case EndReason::HostEnd:
      return "host end";
    case EndReason::FrameBudget:
      return "frame budget";
    case EndReason::ScriptFault:
      return "script fault";
    case EndReason::Stopped:
      return "stopped";
  }
  return "frame budget";
}

EndReason ReasonOfFailure(FailureCause cause) {
  switch (cause) {
    case FailureCause::TimeOver:
      return EndReason::TimeOver;
    case FailureCause::EscortsLost:
      return EndReason::EscortsLost;
    case FailureCause::FortressLost:
      return EndReason::FortressLost;
    case FailureCause::PlayerDestroyed:
      return EndReason::PlayerDestroyed;
    case FailureCause::None:
    case FailureCause::MissionRule:
      break;
  }
  return EndReason::MissionRule;
}

std::string PlayResult::Problem() const {
  if (!fault.empty()) return "the script was stopped: " + fault;
  if (budgetExhausted) {
    return "the frame budget of " + std::to_string(scenario.frameBudget) +
           " frames ran out before the mission ended";
  }
  if (outcome == Outcome::Unfinished) return "the mission did not run to its end";
  if (invariantBreaks > 0) {
    std::string line = std::to_string(invariantBreaks) + " host invariant break" +
                       (invariantBreaks == 1 ? "" : "s");
    for (const HostNote& note : notes) {
      if (note.kind == HostNote::Kind::InvariantBreak) {
        line += "; the first, at frame " + std::to_string(note.frame) + ": " + note.text;
        break;
      }
    }
    return line;
  }
  return {};
}

namespace {

// One run of a mission on the reference host, traced: its set-up, its frame loop and the rules
// that end it, the hooks that save and stream it, and its summary.
class Run {
 public:
  // Loads the module in front of the traced reference host (behind the hook, when there is
  // one), with the scenario's debug switch and its standard output going to the trace.
  Run(const MissionModuleEntry& entry, const Scenario& scenario, const PlayOptions& options);

  // Frame 0: StartMission.
  void Start();
  // Whether the run ends before the next frame: the script was stopped, a hook stopped it,
  // the mission has reported its completion and played its ticks after it, or the frame
  // budget is spent (a budget exhausted when the mission never completed).
  bool Ended();
  // The next frame: the driver's resume or tick, and the checks of what the script reported.
  void PlayFrame();
  // The outcome, counts, notes and calls of the run; the sink's end.
  PlayResult Summary();

 private:
  // The host the module is loaded with: the traced host, behind the hook when there is one.
  // The trace records from the start unless it starts after traceAfter.
  MissionHost& ModuleHost();
  // After each frame: the frame's waits placed, the sample, the hook, the trace's start, and
  // the frame's calls handed on.
  void AfterFrame(long done);
  void NoteWhere();
  bool HookAfterFrame(long done);
  void HandOn();
  // Once the script has seen the end or reported completion, every tick reports it; no frame
  // reports it twice, the first one included.
  void CheckCompletionReports(bool tick, long completesBefore, bool overBefore);

  const Scenario& scenario_;
  const PlayOptions& options_;
  TraceSink* const sink_;
  PlayResult result_;

  long frame_ = 0;
  const MissionDefinition& header_;  // the module's own, or the one of the data given
  ReferenceHost host_;
  TracingHost trace_;
  // The calls are kept for the result or for the sink; with traceAfter, only those after it.
  const bool keepCalls_;
  long untracedCalls_ = 0;  // the calls made up to traceAfter
  std::unique_ptr<MissionModule> module_;
  MissionModule* runtime_ = nullptr;  // the module, when it has the phase runner
  MissionDriver driver_;
  ScriptThread::State state_ = ScriptThread::State::Idle;
  bool stopped_ = false;
  int ticksAfterCompletion_ = 0;

  // Where each wait parks: the chain is known only once the script has suspended, so after a
  // step that leaves the thread waiting it goes to the last SetWait of that step. Only for
  // recorded runs: an unrecorded run builds no text.
  std::vector<std::pair<std::size_t, std::string>> wheres_;
  std::size_t callsSeen_ = 0;
  std::size_t notesHanded_ = 0;
  long callsHanded_ = 0;
};

Run::Run(const MissionModuleEntry& entry, const Scenario& scenario, const PlayOptions& options)
    : scenario_(scenario),
      options_(options),
      sink_(options.sink),
      header_(HeaderIn(options.data, entry)),
      host_(scenario, &header_, options.data),
      trace_(host_, frame_),
      keepCalls_(options.recordCalls || options.sink != nullptr),
      module_(entry.load(ModuleHost())),
      driver_(*module_) {
  const MissionDefinition& header = header_;
  result_.module = std::string(entry.path);
  if (options.data != nullptr) result_.data = options.data->Source();
  result_.scenario = scenario;
  result_.titleJp = header.missionTitle_jp;
  result_.label = header.missionLabel_en;
  result_.titleEn = header.missionTitle_en;
  if (options.shipRecords) host_.UseShipRecords(options.shipRecords);
  host_.RecordBattle(keepCalls_);
  runtime_ = module_->HasPhaseRunner() ? module_.get() : nullptr;
  if (&header != &entry.header()) module_->UseDefinition(header);
  if (scenario.debug && runtime_ != nullptr) runtime_->DebugOn();
  if (auto* writer = module_->StandardOutputOf()) {
    writer->SetStandardOutput(&host_);
  }
  if (sink_ != nullptr) sink_->Begin(result_);
}

MissionHost& Run::ModuleHost() {
  trace_.SetRecording(keepCalls_ && options_.traceAfter < 0);
  return options_.hook != nullptr ? options_.hook->Bind(trace_) : trace_;
}

void Run::Start() {
  host_.SetFrame(0);
  state_ = driver_.Start();
  AfterFrame(0);
}

bool Run::Ended() {
  if (state_ == ScriptThread::State::Faulted || stopped_) return true;
  if (host_.CompleteCount() > 0 && ticksAfterCompletion_ >= scenario_.ticksAfterCompletion) {
    return true;
  }
  if (frame_ >= std::max(0L, scenario_.frameBudget)) {
    result_.budgetExhausted = host_.CompleteCount() == 0;
    return true;
  }
  return false;
}

void Run::PlayFrame() {
  ++frame_;
  host_.SetFrame(frame_);
  const long ticks = driver_.Ticks();
  const long completes = host_.CompleteCount();
  const bool over = completes > 0 || host_.EndSeen();
  const int stateBefore = runtime_ != nullptr ? runtime_->PhaseState() : PHASE_NONE;
  const int phaseBefore = runtime_ != nullptr ? runtime_->CurrentPhase() : 0;

  state_ = driver_.Step();
  NoteWhere();
  if (options_.sample) options_.sample(host_);

  const bool tick = driver_.Ticks() != ticks;
  CheckCompletionReports(tick, completes, over);
  if (tick && completes > 0) ++ticksAfterCompletion_;
  if (stateBefore == PHASE_START && runtime_->PhaseState() != PHASE_START) {
    result_.phases.push_back({phaseBefore, frame_});
    if (sink_ != nullptr) sink_->Phase(result_.phases.back());
  }
  stopped_ = !HookAfterFrame(frame_);
  HandOn();
}

void Run::AfterFrame(long done) {
  NoteWhere();
  if (options_.sample) options_.sample(host_);
  stopped_ = !HookAfterFrame(done);
  HandOn();
}

void Run::CheckCompletionReports(bool tick, long completesBefore, bool overBefore) {
  const long reported = host_.CompleteCount() - completesBefore;
  if ((tick && overBefore && reported != 1) || reported > 1) {
    host_.NoteInvariantBreak(std::string(tick ? "the tick" : "the frame") + " at frame " +
                             std::to_string(frame_) + " reported " + std::to_string(reported) +
                             " CallbackMissionCompete calls, not one");
  }
}

void Run::NoteWhere() {
  if (!trace_.Recording()) return;
  const std::vector<HostCall>& calls = trace_.Calls();
  if (state_ == ScriptThread::State::Suspended) {
    for (std::size_t i = calls.size(); i > callsSeen_; --i) {
      if (calls[i - 1].Is(Operation::SetWait)) {
        wheres_.emplace_back(i - 1, module_->Thread().WaitChain());
        break;
      }
    }
  }
  callsSeen_ = calls.size();
}

// The saving hook sees the run after the frame; the trace starts after traceAfter.
bool Run::HookAfterFrame(long done) {
  const bool goOn = options_.hook == nullptr || options_.hook->AfterFrame(done, driver_);
  if (done == options_.traceAfter) {
    untracedCalls_ = trace_.CallCount();
    trace_.SetRecording(keepCalls_);
    callsSeen_ = 0;
  }
  return goOn;
}

// With a sink, the step's calls go to it once the step is over, their wheres filled in and
// the host's notes in their places, and are dropped; so are the wheres, which index them.
void Run::HandOn() {
  if (sink_ == nullptr) return;
  std::vector<HostCall>& calls = trace_.Calls();
  for (auto& [index, where] : wheres_)
    calls[index].where = std::move(where);
  wheres_.clear();
  const std::vector<HostNote>& notes = host_.Notes();
  // A note's place counts the calls before traceAfter, which the sink never sees; the notes
  // up to traceAfter are not handed on at all.
  const auto notesUpTo = [&](long placed) {
    while (notesHanded_ < notes.size()) {
      const HostNote& note = notes[notesHanded_];
      if (options_.traceAfter >= 0 && note.frame <= options_.traceAfter) {
        ++notesHanded_;
        continue;
      }
      if (note.afterCalls - untracedCalls_ > placed) break;
      sink_->Note(note);
      ++notesHanded_;
    }
  };
  for (const HostCall& call : calls) {
    notesUpTo(callsHanded_);
    sink_->Call(call);
    ++callsHanded_;
  }
  notesUpTo(callsHanded_);
  trace_.ClearCalls();
  callsSeen_ = 0;
}

PlayResult Run::Summary() {
  if (state_ == ScriptThread::State::Faulted) result_.fault = module_->Thread().Fault();
  result_.frames = frame_;
  result_.completedAt = host_.FirstCompleteFrame();
  if (host_.CompleteCount() == 0) {
    result_.outcome = Outcome::Unfinished;
    result_.reason = !result_.fault.empty() ? EndReason::ScriptFault
                     : stopped_             ? EndReason::Stopped
                                            : EndReason::FrameBudget;
  } else if (host_.FailureReported()) {
    result_.outcome = Outcome::Failed;
    result_.reason = ReasonOfFailure(host_.Failure());
  } else if (host_.EndSeen()) {
    result_.outcome = Outcome::Ended;
    result_.reason = EndReason::HostEnd;
  } else {
    result_.outcome = Outcome::Completed;
    result_.reason = EndReason::MissionComplete;
  }
  HandOn();
  result_.hostCalls = trace_.CallCount();
  result_.invariantBreaks = host_.InvariantBreaks();
  result_.notes = host_.TakeNotes();
  for (const HostNote& note : result_.notes) {
    if (note.kind == HostNote::Kind::Remark) ++result_.remarks;
  }
  if (options_.traceAfter >= 0) {
    std::erase_if(result_.notes,
                  [&](const HostNote& note) { return note.frame <= options_.traceAfter; });
    for (HostNote& note : result_.notes)
      note.afterCalls -= untracedCalls_;
  }
  if (options_.recordCalls) {
    result_.calls = trace_.TakeCalls();
    for (auto& [index, where] : wheres_)
      result_.calls[index].where = std::move(where);
  }
  if (sink_ != nullptr) sink_->End(result_);
  return std::move(result_);
}

}  // namespace

// A run: set up, frame 0, then frame after frame until one of the rules ends it.
PlayResult Play(const MissionModuleEntry& entry, const Scenario& scenario,
                const PlayOptions& options) {
  if (entry.load == nullptr) {
    throw std::invalid_argument(std::string(entry.path) + ": its phases are not built yet");
  }
  Run run(entry, scenario, options);
  run.Start();
  while (!run.Ended())
    run.PlayFrame();
  return run.Summary();
}

}  // namespace sortie
