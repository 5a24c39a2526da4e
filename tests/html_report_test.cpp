// A run's web page: where each wait parks, what the sampler keeps of the host, the page's
// tracks and map, and the page as a file (self-contained, safe for any text, repeatable).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/module_tree.h"
#include "module_entry.h"
#include "report/html_report.h"
#include "report/trace_writers.h"
#include "sim/play.h"
#include "sim/scenario.h"
#include "test_mission.h"

namespace sortie::testing {
namespace {

using Json = nlohmann::ordered_json;

Scenario Preset(std::string_view name) {
  return *ScenarioPreset(name);
}

ReportRun PlayRun(std::string_view module, std::string_view scenario = "clear") {
  return PlayForReport(Entry(module), Preset(scenario));
}

const ReportTrack& Track(const ReportData& data, std::string_view id) {
  for (const ReportTrack& track : data.tracks) {
    if (track.id == id) return track;
  }
  throw std::runtime_error("no track " + std::string(id));
}

long CountCalls(const PlayResult& result, std::initializer_list<Operation> ops) {
  return std::count_if(result.calls.begin(), result.calls.end(), [&](const HostCall& call) {
    return std::find(ops.begin(), ops.end(), call.code) != ops.end();
  });
}

std::vector<long> Values(const ReportTrack& track) {
  std::vector<long> values;
  for (const ReportEvent& event : track.events)
    values.push_back(event.value);
  return values;
}

// Where a ship is at a frame, from its legs.
Position PositionAt(const ShipHistory& ship, long frame) {
  const ShipLeg* leg = &ship.legs.front();
  for (const ShipLeg& l : ship.legs) {
    if (l.frame <= frame) leg = &l;
  }
  if (leg->moveFrames <= 0 || frame >= leg->moveStart + leg->moveFrames) return leg->to;
  if (frame <= leg->moveStart) return leg->from;
  const double k = static_cast<double>(frame - leg->moveStart) / leg->moveFrames;
  return {leg->from.x + (leg->to.x - leg->from.x) * k, leg->from.y + (leg->to.y - leg->from.y) * k,
          leg->from.z + (leg->to.z - leg->from.z) * k};
}

std::string Page(const ReportRun& run) {
  std::ostringstream out;
  WriteHtmlReport(out, run.result, run.samples);
  return out.str();
}

// The page's data, read back from its JSON element.
Json PageData(const std::string& page) {
  const std::string open = "<script type=\"application/json\" id=\"run-data\">";
  const std::size_t from = page.find(open);
  const std::size_t to = page.find("</script>", from);
  if (from == std::string::npos || to == std::string::npos) return nullptr;
  return Json::parse(page.substr(from + open.size(), to - from - open.size()));
}

// ---------------------------------------------------------------------------------------------
// Where each wait parks.

TEST(WaitWhere, EveryParkedWaitSaysWhereInEachTraceForm) {
  const ReportRun run = PlayRun("Mission0002");
  std::set<std::string> chains;
  long waits = 0;
  for (const HostCall& call : run.result.calls) {
    if (!call.Is(Operation::SetWait)) {
      EXPECT_TRUE(call.where.empty()) << call.Name();
      continue;
    }
    ++waits;
    // The module, the routines outermost first, then the wait with its frames.
    const std::string tail = "(" + std::to_string(call.args[0].integer) + ")";
    EXPECT_EQ(call.where.rfind("Mission0002 > PhaseTask_0001 > ", 0), 0u) << call.where;
    EXPECT_EQ(call.where.substr(call.where.size() - tail.size()), tail) << call.where;
    chains.insert(call.where);
  }
  EXPECT_GT(waits, 20);
  EXPECT_TRUE(chains.count("Mission0002 > PhaseTask_0001 > WaitForStart > SetWaitOrExit(5)"));
  EXPECT_TRUE(chains.count("Mission0002 > PhaseTask_0001 > SetWaitOrExit(330)"));

  std::ostringstream jsonl;
  WriteJsonLines(jsonl, run.result);
  std::istringstream records(jsonl.str());
  long withWhere = 0;
  for (std::string line; std::getline(records, line);) {
    const Json record = Json::parse(line);
    if (record.contains("where")) {
      EXPECT_EQ(record["op"], "SetWait");
      ++withWhere;
    }
  }
  EXPECT_EQ(withWhere, waits);

  std::ostringstream chrome;
  WriteChromeTrace(chrome, run.result);
  long slices = 0;
  const Json trace = Json::parse(chrome.str());
  for (const Json& event : trace["traceEvents"]) {
    if (event["ph"] == "X" && event["tid"] == 2) {
      EXPECT_EQ(event["args"]["where"].get<std::string>().rfind("Mission0002 > ", 0), 0u);
      ++slices;
    }
  }
  EXPECT_EQ(slices, waits);

  for (bool where : {false, true}) {
    std::ostringstream text;
    WriteTextTimeline(text, run.result, false, where);
    EXPECT_EQ(text.str().find("SetWait(5)  @ Mission0002 > PhaseTask_0001 > WaitForStart > "
                              "SetWaitOrExit(5)\n") != std::string::npos,
              where);
    EXPECT_EQ(text.str().find(" @ ") != std::string::npos, where);
  }
}

// Waits at the end of a run and a wait that never parks: the trace says where only what
// really parked.
class WaitsTwice final : public TestMission {
 public:
  explicit WaitsTwice(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Task1() {
    co_await Inner();
    co_await SetWaitOrExit(30);  // after the end: no SetWait, no park
    phaseState = PHASE_FINISH;
  }
  ScriptTask<void> Inner() { co_await SetWaitOrExit(600); }
  static const PhaseTriple kPhases[1];
};
const script::CommonFunction::PhaseTriple WaitsTwice::kPhases[1] = {
    Phase<WaitsTwice>(1, nullptr, &WaitsTwice::Task1, nullptr),
};

std::unique_ptr<MissionModule> LoadWaitsTwice(MissionHost& host) {
  return std::make_unique<WaitsTwice>(host);
}

TEST(WaitWhere, NestedRoutinesAreNamedAndUnrecordedRunsKeepNone) {
  const MissionModuleEntry entry{"Mission/Test/WaitsTwice", &TestHeader, &LoadWaitsTwice};
  Scenario scenario = Preset("clear");
  scenario.endAtFrame = 300;
  const PlayResult recorded = Play(entry, scenario, PlayOptions{.recordCalls = true});
  std::vector<std::string> wheres;
  for (const HostCall& call : recorded.calls) {
    if (call.Is(Operation::SetWait)) wheres.push_back(call.where);
  }
  EXPECT_EQ(wheres, (std::vector<std::string>{"TestMission > Task1 > Inner > SetWaitOrExit(600)"}));
  const PlayResult unrecorded = Play(entry, scenario);
  EXPECT_TRUE(unrecorded.calls.empty());
  EXPECT_EQ(unrecorded.hostCalls, recorded.hostCalls);
}

// ---------------------------------------------------------------------------------------------
// The sampler and the page's data.

TEST(HtmlReport, SamplingLeavesTheRunAsItIs) {
  const ReportRun sampled = PlayRun("Mission0000", "timeout");
  const PlayResult plain = Play(Entry("Mission0000"), Preset("timeout"), {.recordCalls = true});
  std::ostringstream a;
  std::ostringstream b;
  WriteJsonLines(a, sampled.result);
  WriteJsonLines(b, plain);
  EXPECT_EQ(a.str(), b.str());
  EXPECT_EQ(sampled.samples.lastFrame, plain.frames);
}

// Each track holds what the run did: one event per call that it shows, values as the host
// counted them.
TEST(HtmlReport, EveryTrackHasItsEvents) {
  struct Case {
    std::string_view module;
    std::string_view scenario;
    std::vector<std::string_view> busy;  // tracks with events in this run
  };
  const Case cases[] = {
      {"Mission0000",
       "clear",
       {"phases", "script", "telops", "navi", "clock", "targets",
        "ships-enemy-SHIP_GROUP_TARGET_01", "ships-friendly-SHIP_GROUP_FRIENDLY_01", "control",
        "music", "log"}},
      {"Mission0001",
       "clear",
       {"phases", "script", "messages", "telops", "images", "touch", "clock", "locks", "control",
        "music", "ships-enemy-SHIP_GROUP_01"}},
      {"Mission0002", "clear", {"phases", "script", "messages", "navi", "clock", "music"}},
  };
  const std::vector<std::string_view> always = {
      "phases",  "script",  "messages", "telops",  "images", "touch",  "navi", "clock",
      "targets", "escorts", "locks",    "control", "music",  "camera", "log"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module));
    const ReportRun run = PlayRun(c.module, c.scenario);
    const ReportData data = BuildReportData(run.result, run.samples);
    for (std::string_view id : always)
      EXPECT_NO_THROW(Track(data, id)) << id;
    for (std::string_view id : c.busy)
      EXPECT_FALSE(Track(data, id).events.empty()) << id;
    for (const ReportTrack& track : data.tracks) {
      for (const ReportEvent& e : track.events) {
        EXPECT_LE(e.from, e.to) << track.id;
        EXPECT_LE(e.to, run.result.frames) << track.id;
        EXPECT_FALSE(e.text.empty()) << track.id;
      }
    }
    const PlayResult& r = run.result;
    EXPECT_EQ(static_cast<long>(Track(data, "messages").events.size()),
              CountCalls(r, {Operation::ShowMessage, Operation::ShowMessageType}));
    EXPECT_EQ(
        static_cast<long>(Track(data, "telops").events.size()),
        CountCalls(r, {Operation::ShowTerop, Operation::ShowTeropMsg, Operation::ShowPhaseScore}));
    EXPECT_EQ(
        static_cast<long>(Track(data, "images").events.size() + Track(data, "touch").events.size()),
        CountCalls(r,
                   {Operation::ShowImageTerop, Operation::ShowScreenImage, Operation::ScreenFade}));
    EXPECT_EQ(Track(data, "phases").events.size(), r.phases.size());

    // The script thread is waiting or running at every frame of the run, and each wait
    // says where.
    const ReportTrack& script = Track(data, "script");
    long at = 0;
    for (const ReportEvent& e : script.events) {
      EXPECT_EQ(e.from, at);
      at = e.to;
      if (e.style == "wait") {
        EXPECT_EQ(e.text.rfind("waits at " + r.module.substr(r.module.rfind('/') + 1) + " > ", 0),
                  0u)
            << e.text;
      }
    }
    EXPECT_EQ(at, r.frames);
  }
}

TEST(HtmlReport, TutorialShowsItsTouchMarkersAndLocksWhileTheyLast) {
  const ReportRun run = PlayRun("Mission0001");
  const ReportData data = BuildReportData(run.result, run.samples);
  // Every touch marker is shown until its slot is hidden, with the lesson's messages.
  const ReportTrack& touch = Track(data, "touch");
  ASSERT_FALSE(touch.events.empty());
  for (const ReportEvent& marker : touch.events) {
    EXPECT_LT(marker.from, marker.to);
    EXPECT_NE(marker.text.find("Tutorial/TutoTouch.pvr"), std::string::npos);
  }
  EXPECT_NE(touch.events.front().text.find("messages while shown:"), std::string::npos);
  // A lock lasts from its SetPlayerNoPoermission(TRUE) to its release; each control keeps
  // its own lane.
  const ReportTrack& locks = Track(data, "locks");
  std::set<std::string> controls;
  for (const ReportEvent& lock : locks.events) {
    EXPECT_GE(lock.lane, 0);
    controls.insert(lock.label);
  }
  EXPECT_TRUE(controls.count("pitch") && controls.count("beam") && controls.count("camera view"));
  long locksSet = 0;
  for (const HostCall& call : run.result.calls) {
    if (call.Is(Operation::SetPlayerNoPoermission) &&
        call.As<op::SetPlayerNoPoermission>()->flag == TRUE)
      ++locksSet;
  }
  EXPECT_LE(static_cast<long>(locks.events.size()), locksSet);
}

TEST(HtmlReport, ClockStartsFreezesEndsAndRunsOut) {
  const ReportRun clear = PlayRun("Mission0000", "clear");
  const ReportData cleared = BuildReportData(clear.result, clear.samples);
  const ReportTrack& clock = Track(cleared, "clock");
  std::vector<std::string> styles;
  for (const ReportEvent& e : clock.events)
    styles.push_back(e.style);
  EXPECT_EQ(styles, (std::vector<std::string>{"clock-run", "clock-frozen", "clock-end"}));
  EXPECT_EQ(clock.events[0].value, 16200);
  EXPECT_EQ(clock.events[0].label, "04:30.00");
  EXPECT_EQ(clock.events[1].from, clock.events[0].to);
  EXPECT_EQ(clock.events[1].value, 16200 - (clock.events[1].from - clock.events[0].from));

  const ReportRun timeout = PlayRun("Mission0000", "timeout");
  const ReportData late = BuildReportData(timeout.result, timeout.samples);
  const ReportTrack& over = Track(late, "clock");
  ASSERT_GE(over.events.size(), 2u);
  EXPECT_EQ(over.events[0].style, "clock-run");
  EXPECT_EQ(over.events[1].style, "clock-out");
  EXPECT_EQ(over.events[1].from, over.events[0].from + 16200);
  // Nothing falls in this scenario: the ten targets stay ten.
  EXPECT_EQ(Values(Track(late, "targets")), (std::vector<long>{10}));
}

TEST(HtmlReport, TargetsAndShipsFallAsTheHostCountsThem) {
  const ReportRun run = PlayRun("Mission0000");
  const ReportData data = BuildReportData(run.result, run.samples);
  // The lock-on beam strikes several at once: the counts fall from ten to none, never rising,
  // and the target group's ships are the targets.
  const std::vector<long> targets = Values(Track(data, "targets"));
  ASSERT_GE(targets.size(), 3u);
  EXPECT_EQ(targets.front(), 10);
  EXPECT_EQ(targets.back(), 0);
  EXPECT_TRUE(std::is_sorted(targets.rbegin(), targets.rend()));
  EXPECT_EQ(std::adjacent_find(targets.begin(), targets.end()), targets.end());
  EXPECT_EQ(Values(Track(data, "ships-enemy-SHIP_GROUP_TARGET_01")), targets);
  // A count holds until the next change; the last until the run's end.
  const ReportTrack& group = Track(data, "ships-enemy-SHIP_GROUP_01");
  for (std::size_t i = 0; i + 1 < group.events.size(); ++i) {
    EXPECT_EQ(group.events[i].to, group.events[i + 1].from);
  }
  EXPECT_EQ(group.events.back().to, run.result.frames);
  EXPECT_EQ(group.events.front().value, 16);
}

TEST(HtmlReport, MapHasTheWavesTheMarkerAndThePlayersFlight) {
  const ReportRun run = PlayRun("Mission0002");
  const ReportData data = BuildReportData(run.result, run.samples);
  std::vector<const MapShape*> waves;
  const MapShape* navi = nullptr;
  for (const MapShape& s : data.shapes) {
    if (s.kind == "placement") waves.push_back(&s);
    if (s.kind == "navi") navi = &s;
  }
  ASSERT_EQ(waves.size(), 3u);
  for (const MapShape* wave : waves) {
    EXPECT_EQ(wave->side, SIDE_FLEET_ENEMY);
    EXPECT_DOUBLE_EQ(wave->z, -7500);
    EXPECT_DOUBLE_EQ(wave->rx, 4000);
    EXPECT_GT(wave->to, wave->from);  // the wave warps away
  }
  EXPECT_EQ(waves[0]->label, "SHIP_ID_1005 (Nebiros) \u00d75 \u00b7 enemy group 01");
  ASSERT_NE(navi, nullptr);
  EXPECT_DOUBLE_EQ(navi->x, 2000);
  EXPECT_DOUBLE_EQ(navi->z, 6000);
  EXPECT_DOUBLE_EQ(navi->rx, 500);
  EXPECT_EQ(navi->label, "模擬ミッション終了");
  long removed = -1;
  for (const HostCall& call : run.result.calls) {
    if (call.Is(Operation::RemoveLocateNavi)) removed = call.frame;
  }
  EXPECT_EQ(navi->to, removed);
  // The player flies into the battle: its path leaves the start.
  const ShipHistory& player = data.ships.front();
  ASSERT_EQ(player.index, 0);
  ASSERT_GE(player.legs.size(), 2u);
  EXPECT_NE(player.legs.back().to, (Position{0, 0, 0}));
  // Every enemy ship that was placed is on the map's list, with its fall when it fell (the last
  // wave is still there when the player reaches the end point).
  long enemies = 0;
  long fallen = 0;
  for (const ShipHistory& ship : data.ships) {
    if (ship.side != SIDE_FLEET_ENEMY) continue;
    ++enemies;
    if (ship.gone < 0) continue;
    ++fallen;
    EXPECT_GE(ship.gone, ship.placed);
  }
  EXPECT_EQ(enemies, 15);
  EXPECT_GT(fallen, 0);
}

// A mission that stages the rest of what the page shows: the play area, the front line, an
// escort that falls, the event camera under automatic control, and a move.
class Staged final : public TestMission {
 public:
  explicit Staged(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Task1() {
    Mission->SetPlayAreaBox(20000, 4000, 30000);
    Mission->SetFrontLine({0, 0, -3000}, 6000);
    Mission->AddFriendlyShip(SHIP_ID_0021, 2, {500, 0, 500}, 200, FLEET_FORMATION_RANDOM,
                             SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
    Mission->SetEscortTarget(SHIP_GROUP_FRIENDLY_01, TRUE);
    Mission->SetPlayerControllMode(PLAYER_CONTROLL_AUTO, PLAYER_CAMERA_EVENT);
    Mission->SetEventCameraPos({250, 250, -250}, 0);
    Mission->SetEventCameraPos({-50, -100, -300}, 120);
    Mission->SetEventCameraLookAtShip(SIDE_FLEET_PLAYER, 0, 120);
    co_await SetWaitOrExit(120);
    Mission->SetPlayerControllMode(PLAYER_CONTROLL_ENABLE, PLAYER_CAMERA_NORMAL);
    Mission->SetShipMove(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, {0, 0, -2000}, 300, 600);
    co_await SetWaitOrExit(600);
    phaseState = PHASE_FINISH;
  }
  static const PhaseTriple kPhases[1];
};
const script::CommonFunction::PhaseTriple Staged::kPhases[1] = {
    Phase<Staged>(1, nullptr, &Staged::Task1, nullptr),
};
std::unique_ptr<MissionModule> LoadStaged(MissionHost& host) {
  return std::make_unique<Staged>(host);
}

TEST(HtmlReport, CameraControlEscortsAndTheWholeMap) {
  const MissionModuleEntry entry{"Mission/Test/Staged", &TestHeader, &LoadStaged};
  Scenario scenario = Preset("escort-lost");
  scenario.startHoldFrames = 0;
  scenario.escortLosses = KillSchedule::Every(60, 30);  // the losses on a schedule of their own
  const ReportRun run = PlayForReport(entry, scenario);
  ASSERT_TRUE(run.result.Ok()) << run.result.Problem();
  const ReportData data = BuildReportData(run.result, run.samples);
  long staged = -1;  // the frame of the staging calls
  for (const HostCall& call : run.result.calls) {
    if (call.Is(Operation::SetPlayAreaBox)) staged = call.frame;
  }
  ASSERT_GE(staged, 0);

  // The camera: the event view while the mission drives, a jump, a move and a look.
  const ReportTrack& camera = Track(data, "camera");
  std::vector<std::string> shots;
  for (const ReportEvent& e : camera.events)
    shots.push_back(e.style + " " + std::to_string(e.to - e.from));
  EXPECT_EQ(shots, (std::vector<std::string>{"camera 120", "camera-move 0", "camera-move 120",
                                             "camera-look 120"}));
  EXPECT_EQ(camera.events[0].from, staged);
  const ReportTrack& control = Track(data, "control");
  ASSERT_GE(control.events.size(), 2u);
  EXPECT_EQ(control.events[control.events.size() - 2].label, "auto \u00b7 event");
  EXPECT_EQ(control.events.back().label, "enable");
  EXPECT_EQ(control.events.back().from, staged + 120);

  // The two escorts fall one after the other.
  EXPECT_EQ(Values(Track(data, "escorts")), (std::vector<long>{2, 1, 0}));
  EXPECT_EQ(Values(Track(data, "ships-friendly-SHIP_GROUP_FRIENDLY_01")),
            (std::vector<long>{2, 1, 0}));

  // The map: every kind of shape where the calls put it.
  std::map<std::string, const MapShape*> kinds;
  for (const MapShape& s : data.shapes)
    kinds[s.kind] = &s;
  ASSERT_TRUE(kinds.count("playarea") && kinds.count("front") && kinds.count("placement") &&
              kinds.count("camera") && kinds.count("move"));
  EXPECT_EQ(kinds["playarea"]->rx, 10000);
  EXPECT_EQ(kinds["playarea"]->rz, 15000);
  EXPECT_EQ(kinds["playarea"]->label, "play area 20000 \u00d7 4000 \u00d7 30000");
  EXPECT_EQ(kinds["front"]->z, -3000);
  EXPECT_EQ(kinds["front"]->rx, 6000);
  EXPECT_EQ(kinds["placement"]->side, SIDE_FLEET_PLAYER);
  EXPECT_EQ(kinds["placement"]->to, data.ships.back().gone);  // until its last ship fell
  EXPECT_EQ(kinds["camera"]->x, -50);            // the second position replaces the first
  EXPECT_EQ(kinds["camera"]->to, staged + 120);  // shown while the player sees through it
  EXPECT_EQ(kinds["move"]->from, staged + 120);
  EXPECT_EQ(kinds["move"]->z, -2000);
  EXPECT_EQ(kinds["move"]->label, "move of friendly group 01 in 600 frames");
}

// Mission 1-1 once its phases are built: two phases, the 4.5-minute clock frozen at the clear,
// three targets falling and the wave's sphere 2000 ahead of the player.
TEST(HtmlReport, MissionOneOneShowsItsClockTargetsAndWave) {
  const MissionModuleEntry& entry = Entry("Mission0003");
  if (entry.load == nullptr) GTEST_SKIP() << "Mission0003's phases are not built yet";
  const ReportRun run = PlayForReport(entry, Preset("clear"));
  const ReportData data = BuildReportData(run.result, run.samples);
  EXPECT_EQ(Track(data, "phases").events.size(), 2u);
  const ReportTrack& clock = Track(data, "clock");
  const auto started = std::find_if(clock.events.begin(), clock.events.end(), [](const auto& e) {
    return e.style == "clock-run" && e.value == 16200;
  });
  ASSERT_NE(started, clock.events.end());
  ASSERT_NE(started + 1, clock.events.end());
  EXPECT_EQ((started + 1)->style, "clock-frozen");
  EXPECT_EQ(Values(Track(data, "targets")), (std::vector<long>{3, 2, 1, 0}));
  // The opening looks at index 0 of the player's side: the player's own ship.
  const ReportTrack& camera = Track(data, "camera");
  const auto look = std::find_if(camera.events.begin(), camera.events.end(),
                                 [](const auto& e) { return e.style == "camera-look"; });
  ASSERT_NE(look, camera.events.end());
  EXPECT_EQ(look->label, "looks at the player's ship");
  const auto wave = std::find_if(data.shapes.begin(), data.shapes.end(), [](const MapShape& s) {
    return s.kind == "placement" && s.side == SIDE_FLEET_ENEMY;
  });
  ASSERT_NE(wave, data.shapes.end());
  const Position player = PositionAt(data.ships.front(), wave->from);
  EXPECT_NEAR(wave->x, player.x, 0.5);
  EXPECT_NEAR(wave->z, player.z - 2000, 0.5);
}

// ---------------------------------------------------------------------------------------------
// The page as a file.

TEST(HtmlReport, PageIsOneFileThatLoadsNothing) {
  for (std::string_view module : {"Mission0000", "Mission0001", "Mission0002"}) {
    SCOPED_TRACE(std::string(module));
    const ReportRun run = PlayRun(module);
    const std::string page = Page(run);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    for (const std::regex& outside :
         {std::regex("https?:", std::regex::icase), std::regex(R"(\bsrc\s*=)", std::regex::icase),
          std::regex(R"(\bhref\s*=)", std::regex::icase), std::regex("@import"),
          std::regex(R"(url\s*\()", std::regex::icase), std::regex("<link", std::regex::icase),
          std::regex(R"(<(img|iframe|object|embed)\b)", std::regex::icase)}) {
      EXPECT_FALSE(std::regex_search(page, outside)) << "an outside reference in the page";
    }
    // It forbids itself every request.
    EXPECT_NE(page.find("content=\"default-src 'none';"), std::string::npos);
    // The summary is in the markup itself; the data reads back whole.
    EXPECT_NE(page.find("<span id=\"module\">" + run.result.module + "</span>"), std::string::npos);
    EXPECT_NE(page.find("data-key=\"outcome\"><b>outcome</b> completed (mission complete) at "),
              std::string::npos);
    const Json data = PageData(page);
    ASSERT_TRUE(data.is_object());
    const ReportData report = BuildReportData(run.result, run.samples);
    ASSERT_EQ(data["tracks"].size(), report.tracks.size());
    for (std::size_t i = 0; i < report.tracks.size(); ++i) {
      EXPECT_EQ(data["tracks"][i]["id"], report.tracks[i].id);
      EXPECT_EQ(data["tracks"][i]["events"].size(), report.tracks[i].events.size());
    }
    EXPECT_EQ(data["summary"], Json::parse(SummaryJson(run.result)));
    EXPECT_EQ(data["frames"], run.result.frames);
    EXPECT_EQ(Page(PlayRun(module)), page) << "the same run gives other bytes";
  }
}

// Two runs on one page: each run's data is its own page's data, whole, and the axis is as long
// as the longer run.
TEST(HtmlReport, ComparePageHoldsBothRunsOnOneAxis) {
  const ReportRun clear = PlayRun("Mission0000", "clear");
  const ReportRun timeout = PlayRun("Mission0000", "timeout");
  ASSERT_LT(clear.result.frames, timeout.result.frames);
  const auto page = [](const ReportRun& a, const ReportRun& b) {
    std::ostringstream out;
    WriteHtmlCompareReport(out, a, b);
    return out.str();
  };
  for (const auto& [a, b] : {std::pair{&clear, &timeout}, std::pair{&timeout, &clear}}) {
    SCOPED_TRACE(a->result.scenario.name + " against " + b->result.scenario.name);
    const std::string both = page(*a, *b);
    Json data = PageData(both);
    ASSERT_TRUE(data.is_object());
    EXPECT_EQ(data["frames"], timeout.result.frames);
    ASSERT_TRUE(data.contains("compare"));
    Json second = data["compare"];
    // Take away run B and the shared axis: what is left is run A's own page, and run B is its.
    data.erase("compare");
    data["frames"] = a->result.frames;
    EXPECT_EQ(data, PageData(Page(*a)));
    EXPECT_EQ(second, PageData(Page(*b)));
    // Both summaries head the page, each with its own outcome.
    for (const auto& [tag, run] : {std::pair{"A", a}, std::pair{"B", b}}) {
      const std::string outcome =
          std::string("data-key=\"outcome\"><b>outcome</b> ") +
          (run == &clear ? "completed (mission complete)" : "failed (time over)") + " at " +
          FormatTime(run->result.completedAt);
      const std::size_t at = both.find(std::string("class=\"run-summary\" data-run=\"") + tag);
      ASSERT_NE(at, std::string::npos) << tag;
      EXPECT_EQ(both.find(outcome, at), both.find("data-key=\"outcome\"", at)) << tag;
    }
    EXPECT_EQ(page(*a, *b), both) << "the same runs give other bytes";
  }
  // The runs' own events: the clear goes on to its second phase, the timeout fails in its first.
  const Json data = PageData(page(clear, timeout));
  const auto phases = [](const Json& run) {
    for (const Json& track : run["tracks"]) {
      if (track["id"] == "phases") return track["events"].size();
    }
    return std::size_t{0};
  };
  EXPECT_EQ(phases(data), 2u);
  EXPECT_EQ(phases(data["compare"]), 1u);
  EXPECT_EQ(data["summary"]["outcome"], "completed");
  EXPECT_EQ(data["compare"]["summary"]["outcome"], "failed");
}

// A mission's texts cannot break out of the page's data or markup.
class SaysMarkup final : public TestMission {
 public:
  explicit SaysMarkup(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Task1() {
    Mission->ShowMessage(MESSAGE_BOTTOM, "</script><script>alert(1)</script>", "<b>&amp;</b>");
    Mission->ShowTeropMsg("<!-- \"quoted\" 'single' -->", "");
    co_await SetWaitOrExit(60);
    phaseState = PHASE_FINISH;
  }
  static const PhaseTriple kPhases[1];
};
const script::CommonFunction::PhaseTriple SaysMarkup::kPhases[1] = {
    Phase<SaysMarkup>(1, nullptr, &SaysMarkup::Task1, nullptr),
};
std::unique_ptr<MissionModule> LoadSaysMarkup(MissionHost& host) {
  return std::make_unique<SaysMarkup>(host);
}
const MissionDefinition& MarkupHeader() {
  static const MissionDefinition header{
      .id = MISSION_0000, .missionTitle_jp = "<i>title</i>", .missionTitle_en = "a & b"};
  return header;
}

TEST(HtmlReport, TextsWithMarkupStayText) {
  const MissionModuleEntry entry{"Mission/Test/SaysMarkup", &MarkupHeader, &LoadSaysMarkup};
  Scenario scenario = Preset("clear");
  scenario.endAtFrame = 200;
  const ReportRun run = PlayForReport(entry, scenario);
  const std::string page = Page(run);
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  EXPECT_EQ(page.find("<b>&amp;</b>"), std::string::npos);
  EXPECT_EQ(page.find("<i>title</i>"), std::string::npos);
  EXPECT_NE(page.find("&lt;i&gt;title&lt;/i&gt; / a &amp; b"), std::string::npos);
  // Exactly the page's own two scripts, and the texts read back as they were.
  std::size_t scripts = 0;
  for (std::size_t at = page.find("<script"); at != std::string::npos;
       at = page.find("<script", at + 1))
    ++scripts;
  EXPECT_EQ(scripts, 2u);
  const Json data = PageData(page);
  ASSERT_TRUE(data.is_object());
  std::string messages;
  for (const Json& track : data["tracks"]) {
    if (track["id"] == "messages" || track["id"] == "telops") {
      for (const Json& e : track["events"])
        messages += e[3].get<std::string>() + "\n";
    }
  }
  EXPECT_NE(messages.find("</script><script>alert(1)</script>"), std::string::npos);
  EXPECT_NE(messages.find("<b>&amp;</b>"), std::string::npos);
  EXPECT_NE(messages.find("<!-- \"quoted\" 'single' -->"), std::string::npos);
}

}  // namespace
}  // namespace sortie::testing

namespace sortie::testing {
namespace {

// The battle on the page: each group's strength falls as its ships are hit and destroyed, and
// the ships keep whom they fight, so that the map can draw it.
TEST(HtmlReport, GroupStrengthFallsAsTheBattleGoesAndShipsKeepTheirFoes) {
  const ReportRun run = PlayRun("Mission0003");
  const ReportData data = BuildReportData(run.result, run.samples);
  const std::vector<long> targets = Values(Track(data, "strength-enemy-SHIP_GROUP_TARGET_01"));
  ASSERT_GE(targets.size(), 3u);
  EXPECT_EQ(targets.front(), 100);
  EXPECT_EQ(targets.back(), 0);
  EXPECT_TRUE(std::is_sorted(targets.rbegin(), targets.rend())) << "strength only falls here";
  const std::vector<long> player = Values(Track(data, "strength-player"));
  ASSERT_FALSE(player.empty());
  EXPECT_EQ(player.front(), 100);
  bool playerFought = false;
  for (const ShipHistory& ship : run.samples.ships) {
    if (ship.side != SIDE_FLEET_PLAYER || ship.index != 0) continue;
    for (const SampledValue& foe : ship.foes)
      playerFought = playerFought || foe.value >= 0;
  }
  EXPECT_TRUE(playerFought);
}

}  // namespace
}  // namespace sortie::testing
