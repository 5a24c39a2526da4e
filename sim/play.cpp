#include "sim/play.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Resoruces/Script/CommonFunction.h"
#include "host/mission_driver.h"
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

PlayResult Play(const MissionModuleEntry& entry, const Scenario& scenario,
                const PlayOptions& options) {
  if (entry.load == nullptr) {
    throw std::invalid_argument(std::string(entry.path) + ": its phases are not built yet");
  }
  PlayResult result;
  result.module = std::string(entry.path);
  result.scenario = scenario;
  const MissionDefinition& header = entry.header();
  result.titleJp = header.missionTitle_jp;
  result.titleEn = header.missionTitle_en;

  long frame = 0;
  ReferenceHost host(scenario, &header);
  TracingHost trace(host, frame);
  TraceSink* const sink = options.sink;
  // The calls are kept for the result or for the sink; with traceAfter, only those after it.
  const bool keepCalls = options.recordCalls || sink != nullptr;
  trace.SetRecording(keepCalls && options.traceAfter < 0);
  long untracedCalls = 0;  // the calls made up to traceAfter
  std::unique_ptr<MissionModule> module =
      entry.load(options.hook != nullptr ? options.hook->Bind(trace) : trace);
  auto* runtime = dynamic_cast<script::CommonFunction*>(module.get());
  if (scenario.debug && runtime != nullptr) runtime->DebugOn();
  // The module's standard output becomes part of the trace.
  if (auto* writer = dynamic_cast<StandardOutputWriter*>(module.get())) {
    writer->SetStandardOutput(&host);
  }

  // Where each wait parks: the chain is known only once the script has suspended, so after
  // a step that leaves the thread waiting it goes to the last SetWait of that step. Only for
  // recorded runs: an unrecorded run builds no text.
  const ScriptThread& thread = module->Thread();
  std::vector<std::pair<std::size_t, std::string>> wheres;
  std::size_t callsSeen = 0;
  const auto noteWhere = [&](ScriptThread::State now) {
    if (!trace.Recording()) return;
    const std::vector<HostCall>& calls = trace.Calls();
    if (now == ScriptThread::State::Suspended) {
      for (std::size_t i = calls.size(); i > callsSeen; --i) {
        if (calls[i - 1].op == "SetWait") {
          wheres.emplace_back(i - 1, thread.WaitChain());
          break;
        }
      }
    }
    callsSeen = calls.size();
  };

  // With a sink, the step's calls go to it once the step is over, their wheres filled in and
  // the host's notes in their places, and are dropped; so are the wheres, which index them.
  std::size_t notesHanded = 0;
  long callsHanded = 0;
  const auto handOn = [&] {
    if (sink == nullptr) return;
    std::vector<HostCall>& calls = trace.Calls();
    for (auto& [index, where] : wheres)
      calls[index].where = std::move(where);
    wheres.clear();
    const std::vector<HostNote>& notes = host.Notes();
    // A note's place counts the calls before traceAfter, which the sink never sees; the
    // notes up to traceAfter are not handed on at all.
    const auto notesUpTo = [&](long placed) {
      while (notesHanded < notes.size()) {
        const HostNote& note = notes[notesHanded];
        if (options.traceAfter >= 0 && note.frame <= options.traceAfter) {
          ++notesHanded;
          continue;
        }
        if (note.afterCalls - untracedCalls > placed) break;
        sink->Note(note);
        ++notesHanded;
      }
    };
    for (const HostCall& call : calls) {
      notesUpTo(callsHanded);
      sink->Call(call);
      ++callsHanded;
    }
    notesUpTo(callsHanded);
    trace.ClearCalls();
    callsSeen = 0;
  };
  if (sink != nullptr) sink->Begin(result);

  MissionDriver driver(*module);
  // After each frame: the hook, and the trace's start.
  const auto frameDone = [&](long done) {
    const bool goOn = options.hook == nullptr || options.hook->AfterFrame(done, driver);
    if (done == options.traceAfter) {
      untracedCalls = trace.CallCount();
      trace.SetRecording(keepCalls);
      callsSeen = 0;
    }
    return goOn;
  };
  host.SetFrame(0);
  ScriptThread::State state = driver.Start();
  noteWhere(state);
  if (options.sample) options.sample(host);
  bool stopped = !frameDone(0);
  handOn();
  int ticksAfterCompletion = 0;
  const long budget = std::max(0L, scenario.frameBudget);
  while (state != ScriptThread::State::Faulted && !stopped) {
    if (host.CompleteCount() > 0 && ticksAfterCompletion >= scenario.ticksAfterCompletion) break;
    if (frame >= budget) {
      result.budgetExhausted = host.CompleteCount() == 0;
      break;
    }
    ++frame;
    host.SetFrame(frame);
    const long ticks = driver.Ticks();
    const long completes = host.CompleteCount();
    const bool over = completes > 0 || host.EndSeen();
    const int stateBefore = runtime != nullptr ? runtime->PhaseState() : PHASE_NONE;
    const int phaseBefore = runtime != nullptr ? runtime->CurrentPhase() : 0;

    state = driver.Step();
    noteWhere(state);
    if (options.sample) options.sample(host);

    // Once the script has seen the end or reported completion, every tick reports it; no frame
    // reports it twice, the first one included.
    const long reported = host.CompleteCount() - completes;
    const bool tick = driver.Ticks() != ticks;
    if ((tick && over && reported != 1) || reported > 1) {
      host.NoteInvariantBreak(std::string(tick ? "the tick" : "the frame") + " at frame " +
                              std::to_string(frame) + " reported " + std::to_string(reported) +
                              " CallbackMissionCompete calls, not one");
    }
    if (tick && completes > 0) ++ticksAfterCompletion;
    if (stateBefore == PHASE_START && runtime->PhaseState() != PHASE_START) {
      result.phases.push_back({phaseBefore, frame});
      if (sink != nullptr) sink->Phase(result.phases.back());
    }
    stopped = !frameDone(frame);
    handOn();
  }

  if (state == ScriptThread::State::Faulted) result.fault = module->Thread().Fault();
  result.frames = frame;
  result.completedAt = host.FirstCompleteFrame();
  if (host.CompleteCount() == 0) {
    result.outcome = Outcome::Unfinished;
  } else if (host.FailureReported()) {
    result.outcome = Outcome::Failed;
  } else if (host.EndSeen()) {
    result.outcome = Outcome::Ended;
  } else {
    result.outcome = Outcome::Completed;
  }
  handOn();
  result.hostCalls = trace.CallCount();
  result.invariantBreaks = host.InvariantBreaks();
  result.notes = host.TakeNotes();
  for (const HostNote& note : result.notes) {
    if (note.kind == HostNote::Kind::Remark) ++result.remarks;
  }
  if (options.traceAfter >= 0) {
    std::erase_if(result.notes,
                  [&](const HostNote& note) { return note.frame <= options.traceAfter; });
    for (HostNote& note : result.notes)
      note.afterCalls -= untracedCalls;
  }
  if (options.recordCalls) {
    result.calls = trace.TakeCalls();
    for (auto& [index, where] : wheres)
      result.calls[index].where = std::move(where);
  }
  if (sink != nullptr) sink->End(result);
  return result;
}

}  // namespace sortie
