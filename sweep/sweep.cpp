/*
 * Plays mission modules under scenario presets, judges each run and writes the results as text,
 * JSON or JSON Lines. RunSweep plays the chosen modules in the presets' own modes, then in the
 * other modes where a module read the mode, sorts the runs, and on request repeats them ended
 * early or resumed from saves. The work is spread over threads through RunCounted; each piece of
 * work writes just its own preallocated slot, and all counting happens after the join, so the
 * report does not depend on thread timing. Later stages need the first runs' results: natural end,
 * outcome and trace hash. The writers at the end just read the finished report.
 */
#include "sweep/sweep.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <system_error>
#include <thread>
#include <tuple>

#include "host/mission_driver.h"
#include "host/save_encoding.h"
#include "report/trace_writers.h"
#include "sim/invariants.h"
#include "sim/play_save.h"
#include "sim/scenario.h"

namespace sortie {

namespace {

namespace enc = save_encoding;

using Json = nlohmann::ordered_json;

// The order matters: ModeOrder sorts the report by position in this list, and its loop bound of 3
// must match the length. RunSweep also takes the other modes to play from here.
constexpr int kModes[] = {PLAYER_OPERATION_TOUCH, PLAYER_OPERATION_BEGINNER,
                          PLAYER_OPERATION_EXPERT};
// An ended run reports its completion within this many frames past the run's natural end.
constexpr long kEndSlackFrames = 10 * MissionDriver::kTickFrames;
// Host invariant breaks listed per run (the rest are counted).
constexpr std::size_t kListedBreaks = 3;

// A stream buffer that only hashes what is written to it: FNV-1a, 64 bits.
class Fnv1aBuffer final : public std::streambuf {
 public:
  std::uint64_t Hash() const { return hash_; }

 protected:
  // No put area is ever set, so single characters arrive here one at a time. An eof argument adds
  // nothing, and not_eof keeps the return value from reading as a failure to the stream.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) Add(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  // Blocks give the same hash as their bytes sent singly through Add, so how a writer splits its
  // output does not matter. Returning n reports the whole block as written.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // The hash in a local: written through `this` it would be stored again after every byte,
    // as the bytes may alias it.
    std::uint64_t hash = hash_;
    for (std::streamsize i = 0; i < n; ++i)
      hash = enc::Fnv1aStep(hash, static_cast<std::uint8_t>(s[i]));
    hash_ = hash;
    return n;
  }

 private:
  void Add(char c) { hash_ = enc::Fnv1aStep(hash_, static_cast<std::uint8_t>(c)); }
  std::uint64_t hash_ = enc::kFnv1aStart;
};

// Runs work(0) ... work(count - 1) on up to `jobs` threads, each taking the next index.
template <class Work>
void RunParallel(std::size_t count, int jobs, const Work& work) {
  // Relaxed order is enough: the counter only has to hand out each index once, and the joins make
  // the results visible to the caller. Every worker takes one index past the end before it stops,
  // so 3 pieces on 2 threads leave the counter at 5.
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    for (std::size_t i = next.fetch_add(1, std::memory_order_relaxed); i < count;
         i = next.fetch_add(1, std::memory_order_relaxed)) {
      // The work must not let an exception out: one leaving a std::thread's function ends the
      // process through std::terminate.
      work(i);
    }
  };
  // At least one thread and no more than there are pieces: 8 jobs for 3 pieces give 3 threads, and
  // 0 jobs give 1. The inner max keeps clamp's upper bound from falling below its lower one when
  // count is 0.
  const std::size_t threads = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)),
                                                      1, std::max<std::size_t>(count, 1));
  std::vector<std::thread> pool;
  // One fewer than the thread count, as the calling thread is a worker too. With the space
  // reserved, growing the vector cannot fail halfway through starting threads.
  pool.reserve(threads - 1);
  // Where no more threads can start (a WebAssembly build without threads, a process at its
  // limit), the threads that did start and this one share the work: the results are the same.
  try {
    for (std::size_t t = 1; t < threads; ++t)
      pool.emplace_back(worker);
  } catch (const std::system_error&) {
  }
  // Running the worker here means that all the work gets done even if the pool stayed empty. The
  // joins must come before the return, as the threads hold references to the counter and to the
  // caller's work.
  worker();
  for (std::thread& thread : pool)
    thread.join();
}

// RunParallel that tells `options.progress` of each piece of work done.
template <class Work>
void RunCounted(std::string_view stage, std::size_t count, const SweepOptions& options,
                const Work& work) {
  // Counts finished pieces, which differ from the indices handed out because pieces finish in no
  // fixed order.
  std::atomic<std::size_t> done{0};
  // Announces the stage before any work, also when count is 0.
  if (options.progress) options.progress(stage, 0, count);
  RunParallel(count, options.jobs, [&](std::size_t i) {
    work(i);
    const std::size_t now = done.fetch_add(1, std::memory_order_relaxed) + 1;
    // Called on whichever thread finished the piece, so several calls can overlap and a larger
    // number may arrive before a smaller one. The callback has to cope with both.
    if (options.progress) options.progress(stage, now, count);
  });
}

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the terminating zero. The value is padded with zeros, so 255 becomes
  // 00000000000000ff and hashes line up in the table.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
  return buffer;
}

// One run to play: a module under a scenario preset, in a mode, with the debug switch.
struct Job {
  // Points into the caller's module list, which must outlive the sweep's jobs. RunSweep also
  // compares this address to tell where one module's jobs stop.
  const MissionModuleEntry* entry = nullptr;
  // May be null, in which case no outcome is expected and the preset's frame budget stands.
  const MissionExpectation* row = nullptr;
  std::string_view scenario;
  int mode = PLAYER_OPERATION_TOUCH;
  bool debug = false;
  // Positions in the module list and in the list of wanted scenarios, kept only to sort the
  // report.
  std::size_t moduleOrder = 0;
  std::size_t scenarioOrder = 0;
};

// The rank of a mode in the report; a mode missing from kModes gets 3 and sorts last.
int ModeOrder(int mode) {
  for (int i = 0; i < 3; ++i) {
    if (kModes[i] == mode) return i;
  }
  return 3;
}

// Builds the scenario anew from the job, so that the plain, ended and resumed plays of one job
// start from the same settings. An unknown preset name falls back to a default Scenario.
Scenario MakeScenario(const Job& job) {
  Scenario s = ScenarioPreset(job.scenario).value_or(Scenario{});
  s.operationMode = job.mode;
  s.debug = job.debug;
  // A negative budget in the table means that the preset's own is kept; 0 counts as a real budget.
  if (job.row != nullptr && job.row->frameBudget >= 0) s.frameBudget = job.row->frameBudget;
  return s;
}

// Searches the recorded calls for either form of the work data query with the operation mode as
// its key. It therefore needs a result played with recordCalls; without the calls it would answer
// false.
bool ReadsMode(const PlayResult& result) {
  return std::any_of(result.calls.begin(), result.calls.end(), [](const HostCall& call) {
    const auto work = call.As<op::GetGameSceneWorkData>();
    const auto workOf = call.As<op::GetGameSceneWorkDataOf>();
    return (work && work->key == PLAYER_OPERATION_MODE_TYPE) ||
           (workOf && workOf->key == PLAYER_OPERATION_MODE_TYPE);
  });
}

// The host's own invariant breaks, the first few of them.
void AddHostBreaks(const PlayResult& result, std::vector<std::string>& problems) {
  if (result.invariantBreaks == 0) return;
  std::size_t listed = 0;
  for (const HostNote& note : result.notes) {
    // Other kinds of note are passed over, and once the limit is reached the remaining breaks are
    // left to the count below.
    if (note.kind != HostNote::Kind::InvariantBreak || listed == kListedBreaks) continue;
    problems.push_back("frame " + std::to_string(note.frame) + ": " + note.text);
    ++listed;
  }
  // The total comes from the host's counter and not from the notes, so breaks without a note are
  // still counted: 5 breaks with 3 listed add "and 2 more".
  if (result.invariantBreaks > static_cast<long>(listed)) {
    problems.push_back("and " + std::to_string(result.invariantBreaks - static_cast<long>(listed)) +
                       " more host invariant breaks");
  }
}

// Plays the job twice: the first play fills in the run and is checked against the expectation, the
// host's notes and the invariant checker, the second only has to repeat the trace hash. Whatever
// goes wrong becomes a line in the run's problems, so one bad module does not stop the sweep.
SweepRun PlayJob(const Job& job, const SweepOptions& options) {
  SweepRun run;
  run.module = job.entry->path;
  run.scenario = std::string(job.scenario);
  run.mode = job.mode;
  run.debug = job.debug;
  std::optional<Outcome> expected;
  if (job.row != nullptr) expected = ExpectedOutcome(*job.row, job.scenario);
  run.hasExpectation = expected.has_value();
  // Completed is only a filler when nothing is expected; readers must look at hasExpectation
  // first.
  run.expected = expected.value_or(Outcome::Completed);

  const Scenario scenario = MakeScenario(job);
  const PlayOptions recorded{.recordCalls = true};
  try {
    {
      // The inner block frees this result, with all its recorded calls, before the second play
      // starts, so that a worker does not hold two recordings at once.
      const PlayResult result = options.play(*job.entry, scenario, recorded);
      run.outcome = result.outcome;
      run.reason = result.reason;
      run.frames = result.frames;
      run.completedAt = result.completedAt;
      run.hostCalls = result.hostCalls;
      run.traceHash = TraceHash(result);
      run.readsMode = ReadsMode(result);

      if (!expected) {
        run.problems.push_back("the expectation table gives no outcome for " +
                               std::string(run.module) + " under " + run.scenario);
      }
      // An empty optional equals no outcome, so a run without an expectation is not endless, and
      // using up its budget is reported as a problem.
      const bool endless = expected == Outcome::Unfinished;
      // Only the first cause that applies is reported: a stopped script or a spent budget usually
      // explains a wrong outcome too, and naming both would say the same thing twice.
      if (!result.fault.empty()) {
        run.problems.push_back("the script was stopped: " + result.fault);
      } else if (result.budgetExhausted && !endless) {
        run.problems.push_back(result.Problem());
      } else if (expected && run.outcome != *expected) {
        run.problems.push_back("expected " + std::string(OutcomeName(*expected)) + ", got " +
                               std::string(OutcomeName(run.outcome)));
      }
      AddHostBreaks(result, run.problems);
      // The end rules and the waits are the reference host's to check while it plays.
      const InvariantChecker checker = CheckInvariants(result, {.end = false});
      for (const InvariantBreak& broken : checker.Breaks()) {
        run.problems.push_back("frame " + std::to_string(broken.frame) + ": " + broken.text);
      }
      // The checker may count more breaks than it keeps, so the difference is told here, as for
      // the host's own breaks.
      if (checker.Count() > static_cast<long>(checker.Breaks().size())) {
        run.problems.push_back(
            "and " + std::to_string(checker.Count() - static_cast<long>(checker.Breaks().size())) +
            " more invariant breaks");
      }
    }
    // The same run again: a deterministic host and module give the same trace.
    const std::uint64_t again = TraceHash(options.play(*job.entry, scenario, recorded));
    if (again != run.traceHash) {
      run.problems.push_back("the second play differs: trace hash " + Hex(run.traceHash) +
                             ", then " + Hex(again));
    }
  } catch (const std::exception& error) {
    // Fields set before the throw stay. If only the second play threw, the run still shows the
    // first one's outcome, frames and hash.
    run.problems.push_back(std::string("the run threw: ") + error.what());
  }
  return run;
}

// One ended run of the end-every-tick sweep.
struct EndTick {
  bool ok = true;
  // Frames from the requested end to the reported completion; stays 0 when there was no completion
  // at or after that frame.
  long latency = 0;
  std::string problem;
};

// Plays the job again with the host ending it at endFrame. The run passed in is the job's finished
// normal run, which supplies the length and the outcome to compare with.
EndTick PlayEnded(const Job& job, const SweepRun& run, long endFrame, const SweepOptions& options) {
  EndTick tick;
  Scenario scenario = MakeScenario(job);
  scenario.endAtFrame = endFrame;
  // The run's own length plus the slack bounds the wait, so a module that never answers the end
  // comes out as Unfinished instead of using the whole normal budget.
  scenario.frameBudget = run.frames + kEndSlackFrames;
  try {
    const PlayResult result = options.play(*job.entry, scenario, PlayOptions{});
    std::vector<std::string> problems;
    if (!result.fault.empty()) {
      problems.push_back("the script was stopped: " + result.fault);
    } else if (result.outcome == Outcome::Unfinished) {
      problems.push_back("no CallbackMissionCompete by frame " + std::to_string(result.frames));
    } else if (result.outcome != Outcome::Ended && result.outcome != run.outcome) {
      problems.push_back("ended as " + std::string(OutcomeName(result.outcome)) +
                         ", where the run itself ended as " +
                         std::string(OutcomeName(run.outcome)));
    }
    AddHostBreaks(result, problems);
    // An end asked for at frame 600 and completed at 612 gives 12. A completion before endFrame,
    // or a negative completedAt, leaves the latency at 0.
    if (result.completedAt >= endFrame) tick.latency = result.completedAt - endFrame;
    if (!problems.empty()) {
      tick.ok = false;
      // The row shows a single problem, so the first one found stands for the rest.
      tick.problem = problems.front();
    }
  } catch (const std::exception& error) {
    tick.ok = false;
    tick.problem = std::string("the run threw: ") + error.what();
  }
  return tick;
}

// The run's trace in JSON Lines.
std::string JsonLinesOf(const PlayResult& result) {
  std::ostringstream out;
  WriteJsonLines(out, result);
  // Calling str() on an rvalue stream hands over its text without copying what may be a long
  // trace.
  return std::move(out).str();
}

// Where each frame's part of a JSON Lines trace begins: the offset of its first line with a
// frame above `frame` (the summary's when none).
class TraceFrames {
 public:
  // Records each line's frame and byte offset in one pass. After searches these by halves, so the
  // trace's frames must never decrease from line to line.
  explicit TraceFrames(const std::string& trace) {
    constexpr std::string_view kFrame = "{\"frame\":";
    for (std::size_t at = 0; at < trace.size();) {
      // A line that does not open with the frame key keeps this largest value, which places the
      // summary after every real frame.
      long frame = std::numeric_limits<long>::max();
      if (trace.compare(at, kFrame.size(), kFrame) == 0) {
        const char* first = trace.data() + at + kFrame.size();
        std::from_chars(first, trace.data() + trace.size(), frame);
      }
      lines_.emplace_back(frame, at);
      const std::size_t end = trace.find('\n', at);
      at = end == std::string::npos ? trace.size() : end + 1;
    }
    size_ = trace.size();
  }
  // For lines at frames 0, 6, 6, 12 and a summary, After(6) gives the offset of the line at 12,
  // and After(12) that of the summary. Lines at the saved frame itself belong to the part before
  // the save.
  std::size_t After(long frame) const {
    const auto found = std::upper_bound(
        lines_.begin(), lines_.end(), frame,
        [](long f, const std::pair<long, std::size_t>& line) { return f < line.first; });
    return found == lines_.end() ? size_ : found->second;
  }

 private:
  std::vector<std::pair<long, std::size_t>> lines_;
  std::size_t size_ = 0;
};

// Saves a run at every tick frame (every `step`th) and resumes each save in a fresh instance.
ResumeEveryTickRow ResumeJob(const Job& job, const SweepRun& run, const SweepOptions& options) {
  ResumeEveryTickRow row;
  row.module = run.module;
  row.scenario = run.scenario;
  row.mode = run.mode;
  row.debug = run.debug;
  const Scenario scenario = MakeScenario(job);
  // A step of 5 saves at frames divisible by 30; a step of 0 or less counts as 1.
  const long every = 6L * std::max(1, options.resumeStep);
  // Counts every failure but keeps only the first one's text. A negative frame marks a problem of
  // the whole run, which has no save point to name.
  const auto fail = [&](long frame, const std::string& problem) {
    if (row.failedResumes++ == 0) {
      row.firstProblem =
          frame < 0 ? problem : "saved at frame " + std::to_string(frame) + ": " + problem;
    }
  };
  try {
    // The saves are gathered first and resumed later, because each comparison needs the complete
    // uninterrupted trace. The bytes are copied because the callback gets only a view of them.
    std::vector<std::pair<long, std::vector<std::uint8_t>>> saves;
    const PlayResult uninterrupted = PlaySavingAt(
        *job.entry, scenario, [every](long frame) { return frame % every == 0; },
        [&](long frame, std::span<const std::uint8_t> bytes) {
          saves.emplace_back(frame, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        },
        PlayOptions{.recordCalls = true});
    const std::string trace = JsonLinesOf(uninterrupted);
    // This play goes through PlaySavingAt instead of options.play, so the hash shows whether
    // taking saves, or the other way of playing, changed the run. The saves are checked even after
    // a mismatch.
    if (TraceHash(uninterrupted) != run.traceHash) {
      fail(-1, "the recorded run's trace differs from the run's own");
    }
    const TraceFrames frames(trace);
    for (const auto& [frame, bytes] : saves) {
      ++row.savePoints;
      row.largestSave = std::max(row.largestSave, bytes.size());
      // Each save has its own try, so that one which cannot be resumed counts as a single failure
      // and the later ones are still tested.
      try {
        const PlayResult resumed = ResumePlay(bytes, PlayOptions{.recordCalls = true});
        const std::string resumedTrace = JsonLinesOf(resumed);
        const std::size_t from = frames.After(frame);
        // The resumed trace has to equal the rest of the uninterrupted one byte for byte,
        // including its last line. Comparing sizes first settles most of the length differences
        // cheaply.
        if (resumedTrace.size() != trace.size() - from ||
            trace.compare(from, std::string::npos, resumedTrace) != 0) {
          // Finds the first differing byte, then the start of its line, to quote that line. If the
          // resumed text is "a\nbc\n" and the expected one "a\nbd\n", they part at offset 3, the
          // line break before it is at 1, and "bc" is quoted.
          std::size_t at = 0;
          while (at < resumedTrace.size() && from + at < trace.size() &&
                 resumedTrace[at] == trace[from + at]) {
            ++at;
          }
          // Searching from at - 1 keeps a line break at the differing position itself from being
          // taken for the start of the line. The test for 0 avoids wrapping below zero.
          const std::size_t lineStart = resumedTrace.rfind('\n', at == 0 ? 0 : at - 1);
          const std::size_t begin = lineStart == std::string::npos || at == 0 ? 0 : lineStart + 1;
          fail(frame, "the resumed trace differs from the uninterrupted run's, at its line '" +
                          resumedTrace.substr(begin, resumedTrace.find('\n', begin) - begin) + "'");
        } else if (resumed.outcome != uninterrupted.outcome) {
          fail(frame, "resumed, it ended as " + std::string(OutcomeName(resumed.outcome)) +
                          ", where the run ended as " +
                          std::string(OutcomeName(uninterrupted.outcome)));
        }
      } catch (const std::exception& error) {
        fail(frame, error.what());
      }
    }
  } catch (const std::exception& error) {
    fail(-1, std::string("the run threw: ") + error.what());
  }
  return row;
}

// An empty list means no filter; otherwise the name must match an entry exactly.
bool Wanted(const std::vector<std::string_view>& only, std::string_view name) {
  return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
}

}  // namespace

// Streams the trace straight into the hashing buffer, so the text is never held in memory. Hashes
// can be compared only between results that recorded their calls alike.
std::uint64_t TraceHash(const PlayResult& result) {
  Fnv1aBuffer buffer;
  std::ostream out(&buffer);
  // The mission's calls and the host's notes; the battle's hits and kills are records of the
  // reference host's model, not of the mission, and stay out of it.
  WriteHashedJsonLines(out, result);
  out.flush();
  return buffer.Hash();
}

SweepReport RunSweep(const SweepOptions& given) {
  // A copy, so that the default player can be filled in without touching the caller's options.
  SweepOptions options = given;
  if (!options.play) {
    options.play = [data = options.data](const MissionModuleEntry& entry, const Scenario& scenario,
                                         const PlayOptions& playOptions) {
      // Every play gets the sweep's data, whatever the caller of the player had set there.
      PlayOptions given = playOptions;
      given.data = data;
      PlayResult result = Play(entry, scenario, given);
      // The report names the data once; the runs' traces and hashes are their calls alone, so
      // that data changed in nothing plays to the tree's own hashes.
      result.data.clear();
      return result;
    };
  }
  SweepReport report;
  if (options.data != nullptr) report.data = options.data->Source();

  std::vector<std::string_view> scenarios;
  for (std::string_view name : ScenarioPresetNames()) {
    if (Wanted(options.onlyScenarios, name)) scenarios.push_back(name);
  }

  // The runs in the scenarios' own mode first.
  std::vector<Job> jobs;
  for (std::size_t m = 0; m < options.modules.size(); ++m) {
    const MissionModuleEntry& entry = options.modules[m];
    if (!Wanted(options.onlyModules, entry.path)) continue;
    // Tested after the filter, so only modules that were asked for are listed as not playable.
    if (entry.load == nullptr) {
      report.notPlayable.push_back(entry.path);
      continue;
    }
    const MissionExpectation* row = ExpectationFor(options.expectations, entry.path);
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
      const int mode = ScenarioPreset(scenarios[s]).value_or(Scenario{}).operationMode;
      // Each module and scenario is played with the switch off and on, so 2 modules under 3
      // scenarios make 12 jobs. A module's jobs end up next to each other, which the grouping
      // further down relies on.
      for (bool debug : {false, true})
        jobs.push_back({&entry, row, scenarios[s], mode, debug, m, s});
    }
  }
  // Sized before the threads start: each one writes only its own element, so no lock is needed and
  // nothing is reallocated under them.
  std::vector<SweepRun> runs(jobs.size());
  RunCounted("runs", jobs.size(), options,
             [&](std::size_t i) { runs[i] = PlayJob(jobs[i], options); });

  // Then the other modes, for the modules that asked for the mode in any of those runs.
  std::vector<Job> moreJobs;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    // Only the first job of each module's group goes on; the loops below then walk the whole
    // group.
    const bool first = i == 0 || jobs[i - 1].entry != jobs[i].entry;
    if (!first) continue;
    bool reads = false;
    for (std::size_t k = i; k < jobs.size() && jobs[k].entry == jobs[i].entry; ++k)
      reads = reads || runs[k].readsMode;
    if (!reads) continue;
    // One run that read the mode is enough to repeat all the module's runs, since another scenario
    // might reach that query only in another mode. Six first runs in a mode from kModes bring 12
    // more, two for each.
    for (std::size_t k = i; k < jobs.size() && jobs[k].entry == jobs[i].entry; ++k) {
      for (int mode : kModes) {
        if (mode == jobs[k].mode) continue;
        Job job = jobs[k];
        job.mode = mode;
        moreJobs.push_back(job);
      }
    }
  }
  std::vector<SweepRun> moreRuns(moreJobs.size());
  RunCounted("runs in the other operation modes", moreJobs.size(), options,
             [&](std::size_t i) { moreRuns[i] = PlayJob(moreJobs[i], options); });
  // Jobs and runs are extended in the same order, so that one index still names a job and its run.
  jobs.insert(jobs.end(), moreJobs.begin(), moreJobs.end());
  runs.insert(runs.end(), std::make_move_iterator(moreRuns.begin()),
              std::make_move_iterator(moreRuns.end()));

  // In the tree's order: module, scenario, mode, debug switch.
  std::vector<std::size_t> order(jobs.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Job& x = jobs[a];
    const Job& y = jobs[b];
    // Compares field by field from the left; false sorts before true, so the run with the debug
    // switch off comes first.
    return std::tuple(x.moduleOrder, x.scenarioOrder, ModeOrder(x.mode), x.debug) <
           std::tuple(y.moduleOrder, y.scenarioOrder, ModeOrder(y.mode), y.debug);
  });
  std::vector<Job> sortedJobs;
  for (std::size_t i : order) {
    // From here on sortedJobs[i] is the job of report.runs[i], and both later stages depend on
    // that. Each run is moved out just once, as order holds each index once.
    sortedJobs.push_back(jobs[i]);
    report.runs.push_back(std::move(runs[i]));
  }

  if (options.endEveryTick) {
    // Every tick from the start to the natural end: (run, end frame) pairs.
    std::vector<std::pair<std::size_t, long>> ends;
    for (std::size_t r = 0; r < report.runs.size(); ++r) {
      const SweepRun& run = report.runs[r];
      // A run that never reported completion has a negative completedAt; its last frame then
      // stands for the end.
      const long natural = run.completedAt >= 0 ? run.completedAt : run.frames;
      // Both limits are included where they fall on a tick: with ticks of 6 frames, an end at 20
      // gives 0, 6, 12 and 18. One flat list over all the runs lets the threads share long and
      // short runs evenly.
      for (long frame = 0; frame <= natural; frame += MissionDriver::kTickFrames)
        ends.emplace_back(r, frame);
    }
    std::vector<EndTick> ticks(ends.size());
    RunCounted("end-every-tick runs", ends.size(), options, [&](std::size_t i) {
      const auto [r, frame] = ends[i];
      ticks[i] = PlayEnded(sortedJobs[r], report.runs[r], frame, options);
    });
    // One row for each run, in the same order, so that the run index kept in ends finds its row
    // below.
    for (std::size_t r = 0; r < report.runs.size(); ++r) {
      const SweepRun& run = report.runs[r];
      EndEveryTickRow& row = report.endRows.emplace_back();
      row.module = run.module;
      row.scenario = run.scenario;
      row.mode = run.mode;
      row.debug = run.debug;
      row.naturalEnd = run.completedAt >= 0 ? run.completedAt : run.frames;
    }
    // Walks the results by run and rising frame, not in the order they finished, so firstProblem
    // is that of the earliest failing end frame.
    for (std::size_t i = 0; i < ends.size(); ++i) {
      EndEveryTickRow& row = report.endRows[ends[i].first];
      ++row.endedRuns;
      row.slowestEnd = std::max(row.slowestEnd, ticks[i].latency);
      if (!ticks[i].ok) {
        if (row.failedRuns++ == 0) {
          row.firstProblem =
              "ended at frame " + std::to_string(ends[i].second) + ": " + ticks[i].problem;
        }
      }
    }
    report.endedRuns = static_cast<long>(ends.size());
  }

  if (options.resumeEveryTick) {
    report.resumeRows.resize(report.runs.size());
    RunCounted("runs resumed at every tick", report.runs.size(), options, [&](std::size_t r) {
      report.resumeRows[r] = ResumeJob(sortedJobs[r], report.runs[r], options);
    });
    for (const ResumeEveryTickRow& row : report.resumeRows)
      report.resumedRuns += row.savePoints;
  }

  // The totals count checks and not just runs: with both extra stages on, 10 runs add up to 30
  // passes and failures. Stages that were not asked for have no rows and add nothing.
  for (const SweepRun& run : report.runs)
    ++(run.Passed() ? report.passed : report.failed);
  for (const ResumeEveryTickRow& row : report.resumeRows)
    ++(row.Passed() ? report.passed : report.failed);
  for (const EndEveryTickRow& row : report.endRows)
    ++(row.Passed() ? report.passed : report.failed);
  return report;
}

// ---------------------------------------------------------------------------------------------
// Output.

namespace {

struct Column {
  std::string_view title;
  bool right = false;  // numbers
};

// Writes rows under their titles, each column as wide as its widest cell, and the lines of
// `below[i]` indented under row i.
void WriteTable(std::ostream& out, std::span<const Column> columns,
                const std::vector<std::vector<std::string>>& rows,
                const std::vector<std::vector<std::string>>& below) {
  // Each row needs a cell for every column, and below needs an entry for every row, even an empty
  // one, as both are read by index.
  std::vector<std::size_t> widths;
  for (const Column& column : columns)
    widths.push_back(column.title.size());
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], row[c].size());
  }
  const auto line = [&](const auto& cells) {
    std::string text;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::string_view cell = cells[c];
      // The subtraction cannot go below zero, because the widths already cover the titles and all
      // the cells. Widths count bytes.
      const std::string pad(widths[c] - cell.size(), ' ');
      if (c > 0) text += "  ";
      text += columns[c].right ? pad + std::string(cell) : std::string(cell) + pad;
    }
    // Padding after the last filled cell is dropped, so lines carry no trailing spaces.
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
    out << text << '\n';
  };
  std::vector<std::string_view> titles;
  for (const Column& column : columns)
    titles.push_back(column.title);
  line(titles);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    line(rows[r]);
    for (const std::string& text : below[r])
      out << "    " << text << '\n';
  }
}

std::string BareList(const std::vector<std::string_view>& paths) {
  std::string text;
  for (std::string_view path : paths) {
    if (!text.empty()) text += ", ";
    text += BareName(path);
  }
  return text;
}

}  // namespace

void WriteSweepText(std::ostream& out, const SweepReport& report) {
  if (!report.data.empty()) out << "data: " << report.data << '\n';
  static constexpr Column kRunColumns[] = {
      {"MODULE"},       {"SCENARIO"},         {"MODE"},       {"DEBUG"}, {"OUTCOME"}, {"REASON"},
      {"FRAMES", true}, {"HOST CALLS", true}, {"TRACE HASH"}, {"RESULT"}};
  // Both vectors are cleared and filled again for the later tables.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::vector<std::string>> below;
  for (const SweepRun& run : report.runs) {
    rows.push_back({std::string(run.module), run.scenario, std::string(OperationModeName(run.mode)),
                    run.debug ? "on" : "off", std::string(OutcomeName(run.outcome)),
                    std::string(EndReasonName(run.reason)), std::to_string(run.frames),
                    std::to_string(run.hostCalls), Hex(run.traceHash),
                    run.Passed() ? "pass" : "FAIL"});
    // Every problem of a run is printed under its row; the two other tables have only their first
    // one to show.
    below.push_back(run.problems);
  }
  WriteTable(out, kRunColumns, rows, below);

  if (!report.endRows.empty()) {
    // The titles match the cells by position, so a column has to be added in both places.
    static constexpr Column kEndColumns[] = {
        {"MODULE"},       {"SCENARIO"},          {"MODE"},
        {"DEBUG"},        {"NATURAL END", true}, {"ENDED RUNS", true},
        {"FAILED", true}, {"SLOWEST END", true}, {"RESULT"}};
    rows.clear();
    below.clear();
    for (const EndEveryTickRow& row : report.endRows) {
      rows.push_back({std::string(row.module), row.scenario,
                      std::string(OperationModeName(row.mode)), row.debug ? "on" : "off",
                      std::to_string(row.naturalEnd), std::to_string(row.endedRuns),
                      std::to_string(row.failedRuns), std::to_string(row.slowestEnd),
                      row.Passed() ? "pass" : "FAIL"});
      below.push_back(row.firstProblem.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{row.firstProblem});
    }
    out << "\nEnded by the host at every tick from the start to the natural end (frames; the "
           "slowest end is the most frames from the end to CallbackMissionCompete):\n";
    WriteTable(out, kEndColumns, rows, below);
  }

  if (!report.resumeRows.empty()) {
    static constexpr Column kResumeColumns[] = {
        {"MODULE"},       {"SCENARIO"},           {"MODE"},  {"DEBUG"}, {"SAVES", true},
        {"FAILED", true}, {"LARGEST SAVE", true}, {"RESULT"}};
    rows.clear();
    below.clear();
    for (const ResumeEveryTickRow& row : report.resumeRows) {
      rows.push_back({std::string(row.module), row.scenario,
                      std::string(OperationModeName(row.mode)), row.debug ? "on" : "off",
                      std::to_string(row.savePoints), std::to_string(row.failedResumes),
                      std::to_string(row.largestSave), row.Passed() ? "pass" : "FAIL"});
      below.push_back(row.firstProblem.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{row.firstProblem});
    }
    out << "\nSaved after every tick and resumed in a fresh instance (the resumed trace must "
           "equal the run's from the save point on; save sizes in bytes):\n";
    WriteTable(out, kResumeColumns, rows, below);
  }

  if (!report.notPlayable.empty()) {
    out << "\nLeft out, phases not built yet: " << report.notPlayable.size() << " module"
        << (report.notPlayable.size() == 1 ? "" : "s") << " (" << BareList(report.notPlayable)
        << ")\n";
  }
  out << report.passed << " passed, " << report.failed << " failed";
  if (!report.endRows.empty()) out << "; " << report.endedRuns << " ended runs";
  if (!report.resumeRows.empty()) out << "; " << report.resumedRuns << " resumed runs";
  out << '\n';
}

namespace {

// The scenario of a run as every command's JSON gives it: an object with its preset's name.
Json ScenarioJson(const std::string& name, int mode, bool debug) {
  Json scenario;
  scenario["name"] = name;
  scenario["mode"] = std::string(OperationModeName(mode));
  scenario["debug"] = debug;
  return scenario;
}

Json RunJson(const SweepRun& run) {
  Json entry;
  // The ordered JSON type keeps keys as inserted, so the order of these assignments is the order
  // in the output.
  entry["module"] = std::string(run.module);
  entry["name"] = std::string(BareName(run.module));
  entry["scenario"] = ScenarioJson(run.scenario, run.mode, run.debug);
  entry["outcome"] = std::string(OutcomeName(run.outcome));
  entry["reason"] = std::string(EndReasonName(run.reason));
  // Null tells a reader that nothing was expected, instead of showing the filler outcome from
  // PlayJob.
  entry["expected"] =
      run.hasExpectation ? Json(std::string(OutcomeName(run.expected))) : Json(nullptr);
  entry["frames"] = run.frames;
  entry["completed_at"] = run.completedAt;
  entry["host_calls"] = run.hostCalls;
  // Written as text because many JSON readers hold numbers as doubles, which cannot keep all 64
  // bits.
  entry["trace_hash"] = Hex(run.traceHash);
  entry["reads_mode"] = run.readsMode;
  entry["passed"] = run.Passed();
  entry["problems"] = run.problems;
  return entry;
}

Json EndRowJson(const EndEveryTickRow& row) {
  Json entry;
  entry["module"] = std::string(row.module);
  entry["name"] = std::string(BareName(row.module));
  entry["scenario"] = ScenarioJson(row.scenario, row.mode, row.debug);
  entry["natural_end"] = row.naturalEnd;
  entry["ended_runs"] = row.endedRuns;
  entry["failed_runs"] = row.failedRuns;
  entry["slowest_end"] = row.slowestEnd;
  entry["passed"] = row.Passed();
  // Null instead of an empty string when no ended run failed.
  entry["first_problem"] = row.firstProblem.empty() ? Json(nullptr) : Json(row.firstProblem);
  return entry;
}

Json ResumeRowJson(const ResumeEveryTickRow& row) {
  Json entry;
  entry["module"] = std::string(row.module);
  entry["name"] = std::string(BareName(row.module));
  entry["scenario"] = ScenarioJson(row.scenario, row.mode, row.debug);
  entry["save_points"] = row.savePoints;
  entry["failed_resumes"] = row.failedResumes;
  entry["largest_save"] = row.largestSave;
  entry["passed"] = row.Passed();
  entry["first_problem"] = row.firstProblem.empty() ? Json(nullptr) : Json(row.firstProblem);
  return entry;
}

// The counts of the whole sweep, and whether it passed.
Json SummaryJson(const SweepReport& report) {
  Json summary;
  // The key is left out when the stage made no rows, so a missing key differs from a count of 0.
  if (!report.endRows.empty()) summary["ended_runs"] = report.endedRuns;
  if (!report.resumeRows.empty()) summary["resumed_runs"] = report.resumedRuns;
  // Starts as an array so that an empty list is written as [] and not as null.
  Json notPlayable = Json::array();
  for (std::string_view path : report.notPlayable)
    notPlayable.push_back(std::string(path));
  summary["not_playable"] = std::move(notPlayable);
  summary["passed_runs"] = report.passed;
  summary["failed_runs"] = report.failed;
  summary["passed"] = report.Passed();
  return summary;
}

std::string Line(const Json& json) {
  // An indent of -1 keeps the value on one line, as JSON Lines needs. Bytes that are not valid
  // UTF-8, which a problem text could carry, are replaced instead of making dump throw.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void WriteSweepJson(std::ostream& out, const SweepReport& report) {
  Json runs = Json::array();
  for (const SweepRun& run : report.runs)
    runs.push_back(RunJson(run));
  Json json;
  if (!report.data.empty()) json["data"] = report.data;
  json["runs"] = std::move(runs);
  if (!report.endRows.empty()) {
    Json rows = Json::array();
    for (const EndEveryTickRow& row : report.endRows)
      rows.push_back(EndRowJson(row));
    json["end_every_tick"] = std::move(rows);
  }
  if (!report.resumeRows.empty()) {
    Json rows = Json::array();
    for (const ResumeEveryTickRow& row : report.resumeRows)
      rows.push_back(ResumeRowJson(row));
    json["resume_every_tick"] = std::move(rows);
  }
  // Named because items() only refers to the object: a temporary would be gone before the loop
  // ran. Its keys are copied to the top level, after the rows.
  const Json summary = SummaryJson(report);
  for (const auto& [key, value] : summary.items())
    json[key] = value;
  out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void WriteSweepJsonLines(std::ostream& out, const SweepReport& report) {
  // Each line is an object with a single key that tells what kind of record it holds, so a reader
  // can handle the lines one by one.
  for (const SweepRun& run : report.runs)
    out << Line(Json{{"run", RunJson(run)}}) << '\n';
  for (const EndEveryTickRow& row : report.endRows)
    out << Line(Json{{"end_every_tick", EndRowJson(row)}}) << '\n';
  for (const ResumeEveryTickRow& row : report.resumeRows)
    out << Line(Json{{"resume_every_tick", ResumeRowJson(row)}}) << '\n';
  // Written last and even for an empty report, so a reader can take it as the end of the output.
  out << Line(Json{{"summary", SummaryJson(report)}}) << '\n';
}

}  // namespace sortie
