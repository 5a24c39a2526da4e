// A run as one web page: a timeline of what happens when (phases, where the script waits,
// messages, telops, images, touch markers, the phase clock, targets, ships per group, the
// player's controls, music, the event camera) and a top-down map of the battle, with one time
// cursor for both, and the run's summary on top.
//
// The page is made from the run's recorded calls and from what a RunSampler saw of the
// reference host during the run (ships and their moves, counts, the clock, controls, music).
// It is one self-contained HTML file: its style, script and data are inside it, it loads
// nothing and forbids itself to (its content security policy allows no request), and the
// same run always gives the same bytes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/mission_host.h"
#include "sim/play.h"
#include "sim/reference_host.h"
#include "sim/run_view.h"

namespace sortie {

// One stretch of a ship's motion, as the host held it from `frame` on: it goes from `from` to
// `to` over `moveFrames` frames from `moveStart` (no motion when moveFrames is 0).
struct ShipLeg {
  long frame = 0;
  Position from{};
  Position to{};
  long moveStart = 0;
  long moveFrames = 0;
};

// A value the host holds, from `frame` on.
struct SampledValue {
  long frame = 0;
  long value = 0;
};

struct ShipHistory {
  int side = 0;  // SIDE_FLEET_PLAYER (the player's side) or SIDE_FLEET_ENEMY
  int index = 0;
  int group = 0;
  int shipId = 0;
  long placed = 0;
  long gone = -1;  // the frame it was destroyed or removed; -1 while alive at the end
  bool destroyed = false;
  std::vector<ShipLeg> legs;       // the battle's steps along one line make one leg
  ShipLeg last;                    // the ship's move as last sampled
  std::vector<SampledValue> foes;  // the index of the ship it fights; -1: none
  std::vector<SampledValue> hull;  // its durability left, in hundredths
};

// The phase clock as the host holds it, from `frame` on.
struct ClockSample {
  enum class State { None, Running, Frozen, RunOut };
  long frame = 0;
  State state = State::None;
  long remaining = 0;  // frames left at `frame`
};

// What the host held during a run, kept as changes only.
struct RunSamples {
  std::vector<ShipHistory> ships;     // the player's side by index, then the enemy side
  std::vector<SampledValue> targets;  // living destroy targets; -1 while no target group is set
  std::vector<SampledValue> escorts;  // living escort targets; -1 while no escort group is set
  std::vector<ClockSample> clock;
  std::vector<SampledValue> control;  // PLAYER_CONTROLL_*
  std::vector<SampledValue> camera;   // PLAYER_CAMERA_*
  std::vector<SampledValue> locks;    // bit n: control n of PLAYER_CONTROLL_NO_PERMISSION_*
  std::vector<SampledValue> music;    // BGM_*, INVALID while none plays
  long lastFrame = 0;
};

// Follows the reference host frame by frame (PlayOptions::sample) and keeps what changed.
class RunSampler {
 public:
  void Sample(const RunView& run);
  RunSamples Take();

 private:
  void SampleShips(const RunView& run, int side, std::vector<ShipHistory>& histories);

  std::vector<ShipHistory> player_;
  std::vector<ShipHistory> enemies_;
  RunSamples samples_;
};

// Plays `entry` with its calls recorded and a sampler at work: all that a page needs.
struct ReportRun {
  PlayResult result;
  RunSamples samples;
};
// `data`: the game's data to play on in place of the tree's (not owned), or null.
ReportRun PlayForReport(const MissionModuleEntry& entry, const Scenario& scenario,
                        const GameData* data = nullptr);

// One thing on a track: a stretch (to > from) or a moment (to == from). On a track of values
// each event holds `value` from `from` to `to`.
struct ReportEvent {
  long from = 0;
  long to = 0;
  std::string label;  // short: drawn on the track where it fits
  std::string text;   // whole: shown on hover and on selection
  std::string style;  // what it is, for its colour ("wait", "run", "message", ...)
  long value = 0;
  int lane = -1;  // the row inside its track; -1: the page finds a free one
};

struct ReportTrack {
  enum class Kind {
    Events,  // stretches and moments
    Values,  // a number over time (ships alive, targets remaining)
  };
  std::string id;     // "phases", "script", "messages", ..., "ships-enemy-SHIP_GROUP_01"
  std::string label;  // as the page names it
  Kind kind = Kind::Events;
  std::vector<ReportEvent> events;
};

// Something drawn on the map from `from` until `to`, at (x, z) with radii rx across and rz
// along z. Placements stay on the map, dimmed, once their ships are gone (`to`).
struct MapShape {
  std::string kind;  // "placement", "objects", "area", "move", "navi", "front", "playarea",
                     // "camera"
  long from = 0;
  long to = 0;
  double x = 0;
  double z = 0;
  double rx = 0;
  double rz = 0;
  int side = -1;  // SIDE_FLEET_* for ships' shapes, -1 for the others
  std::string label;
};

struct ReportData {
  std::vector<ReportTrack> tracks;
  std::vector<MapShape> shapes;
  std::vector<ShipHistory> ships;
  // The trace beside the cursor: every call but the queries, and the host's notes, in order.
  struct Line {
    long frame = 0;
    std::string text;
  };
  std::vector<Line> lines;
};

ReportData BuildReportData(const PlayResult& result, const RunSamples& samples);

// Text for the body or an attribute of a page: & < > " and ' as entities.
std::string HtmlEscaped(std::string_view text);

// The page. The result must have its calls recorded.
void WriteHtmlReport(std::ostream& out, const PlayResult& result, const RunSamples& samples);

// Two runs of one mission on one page: their summaries side by side, each track twice (run A
// above run B) on one time axis as long as the longer run, one cursor for both, and the map of
// either run at the cursor. Both results must have their calls recorded.
void WriteHtmlCompareReport(std::ostream& out, const ReportRun& a, const ReportRun& b);

}  // namespace sortie
