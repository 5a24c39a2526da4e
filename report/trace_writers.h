// The three forms of a run's trace: a text timeline for people, JSON Lines for programs and
// Chrome trace-event JSON for Perfetto. Each is written by a TraceSink as the run goes (give it
// to Play as PlayOptions::sink), keeping only what its summary needs, or made afterwards from a
// PlayResult with its calls recorded; both give the same bytes, and the same run always does.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "sim/host_call.h"
#include "sim/play.h"

namespace sortie {

// A real as people write it: at most ten significant digits, no trailing zeros, no "-0"
// (`88.8`, `215.2`, `1000`); the text timeline and the page use it.
std::string FormatReal(double value);
// "mm:ss.ff": minutes, seconds and hundredths of the frame's time at 60 frames a second.
std::string FormatTime(long frame);
// A ship id as people read it: its define name and its record's name, "SHIP_ID_1005 (Nebiros)";
// the bare number for an id that names no ship.
std::string ShipIdText(int shipId);
// One call as the timeline shows it: `ShowTerop(TEROP_TYPE_TIME_OVER, 0)`, queries with their
// answer: `IsEnd() -> FALSE`. Ship ids carry their ship's name.
std::string FormatCall(const HostCall& call);
// The run's last line in the timeline: outcome, frames, phases, calls.
std::string SummaryLine(const PlayResult& result);
// The summary record's object, as JSON text.
std::string SummaryJson(const PlayResult& result);

// What the text timeline shows besides the calls that change something.
struct TextTimelineOptions {
  bool queries = false;  // query calls with their answers
  bool where = false;    // where the script waits, after each wait
  // A run of identical waits, one after another with nothing in between, as one line with its
  // count: `SetWait(5) ×25`; the heading says that they are folded.
  bool foldWaits = false;
};

// Writers of the three forms to `out`, which must outlive them.
std::unique_ptr<TraceSink> TextTimelineWriter(std::ostream& out, bool queries = false,
                                              bool where = false);
std::unique_ptr<TraceSink> TextTimelineWriter(std::ostream& out,
                                              const TextTimelineOptions& options);
// `battle`: with the battle's records (hits and kills); the trace hash leaves them out.
std::unique_ptr<TraceSink> JsonLinesWriter(std::ostream& out);
std::unique_ptr<TraceSink> JsonLinesWriter(std::ostream& out, bool battle);
std::unique_ptr<TraceSink> ChromeTraceWriter(std::ostream& out);
// Hands a run that recorded its calls to `sink` as Play would have during the run.
void Replay(const PlayResult& result, TraceSink& sink);

// One line per call (queries only with `queries`), with the module's standard output and the
// host's notes in their place, a heading line and the summary line last. With `where` each
// wait is followed by where the script waits: `SetWait(6)  @ Mission0002 > ...`.
void WriteTextTimeline(std::ostream& out, const PlayResult& result, bool queries = false,
                       bool where = false);
void WriteTextTimeline(std::ostream& out, const PlayResult& result,
                       const TextTimelineOptions& options);
// One object per call and per note, then {"summary": {...}}; a wait has "where" the script
// waits. A battle record is {"frame", "battle": "hit" or "destroyed", "by": [side, index],
// "on": [side, index], "damage", "text"}; without `battle` they are left out.
void WriteJsonLines(std::ostream& out, const PlayResult& result, bool battle = true);
// JSON Lines as the trace's hash reads them: the mission's calls and the host's notes, without
// the battle's records (of the reference host's model, not of the mission) and with the summary
// without its "reason", "name" and "label", which word what the outcome, the calls and the
// module already hold.
void WriteHashedJsonLines(std::ostream& out, const PlayResult& result);
// {"traceEvents": [...], "metadata": {"summary": {...}}}: phases as slices, waits on the script
// thread's track (with where they wait), messages and telops as instants, the phase clock as an
// async slice.
void WriteChromeTrace(std::ostream& out, const PlayResult& result);

}  // namespace sortie
