#include "report/trace_writers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "host/define_names.h"

namespace sortie {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFramesPerSecond = 60;

// Texts are UTF-8; a text that is not is written with replacement characters, never refused.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Quote(std::string_view text) {
  return Dump(Json(std::string(text)));
}

std::string FormatValue(const CallValue& value) {
  switch (value.kind) {
    case CallValue::Kind::Int:
      if (value.family) {
        const std::string_view name = ValueName(*value.family, static_cast<int>(value.integer));
        if (!name.empty()) return std::string(name);
      }
      return std::to_string(value.integer);
    case CallValue::Kind::Real:
      return FormatReal(value.real);
    case CallValue::Kind::Text:
      return Quote(value.text);
    case CallValue::Kind::Pos:
      return "(" + FormatReal(value.pos.x) + ", " + FormatReal(value.pos.y) + ", " +
             FormatReal(value.pos.z) + ")";
  }
  return {};
}

Json ValueJson(const CallValue& value) {
  switch (value.kind) {
    case CallValue::Kind::Int:
      if (value.family) {
        const std::string_view name = ValueName(*value.family, static_cast<int>(value.integer));
        if (!name.empty()) return std::string(name);
      }
      return value.integer;
    case CallValue::Kind::Real:
      return value.real;
    case CallValue::Kind::Text:
      return value.text;
    case CallValue::Kind::Pos:
      return Json::array({value.pos.x, value.pos.y, value.pos.z});
  }
  return nullptr;
}

Json ArgsJson(const HostCall& call) {
  Json args = Json::array();
  for (const CallValue& value : call.args)
    args.push_back(ValueJson(value));
  return args;
}

std::string_view NoteKey(HostNote::Kind kind) {
  switch (kind) {
    case HostNote::Kind::StandardOutput:
      return "stdout";
    case HostNote::Kind::Remark:
      return "remark";
    case HostNote::Kind::InvariantBreak:
      return "invariant";
  }
  return "remark";
}

std::string_view ModeName(int mode) {
  switch (mode) {
    case PLAYER_OPERATION_TOUCH:
      return "touch";
    case PLAYER_OPERATION_BEGINNER:
      return "beginner";
    case PLAYER_OPERATION_EXPERT:
      return "expert";
    default:
      return "unknown";
  }
}

// The kill schedules, when they are not those of the named preset.
std::optional<KillSchedule> OwnKills(const Scenario& s, KillSchedule Scenario::*kills) {
  const std::optional<Scenario> preset = ScenarioPreset(s.name);
  if (preset && (*preset).*kills == s.*kills) return std::nullopt;
  return s.*kills;
}

std::string DescribeKills(const KillSchedule& kills) {
  if (!kills.Enabled()) return "never";
  std::string text =
      "after " + std::to_string(kills.delay) + " every " + std::to_string(kills.interval);
  if (kills.limit > 0) text += ", at most " + std::to_string(kills.limit);
  return text;
}

Json KillsObject(const KillSchedule& kills) {
  Json object;
  object["delay"] = kills.delay;
  object["interval"] = kills.interval;
  object["limit"] = kills.limit;
  return object;
}

Json SummaryObject(const PlayResult& result) {
  Json phases = Json::array();
  for (const PhaseEntry& entry : result.phases)
    phases.push_back(entry.phase);
  const Scenario& s = result.scenario;
  Json summary;
  summary["outcome"] = std::string(OutcomeName(result.outcome));
  summary["frames"] = result.frames;
  summary["phases"] = phases;
  summary["completed_at"] = result.completedAt;
  summary["host_calls"] = result.hostCalls;
  summary["budget_exhausted"] = result.budgetExhausted;
  summary["invariant_breaks"] = result.invariantBreaks;
  summary["remarks"] = result.remarks;
  if (!result.Ok()) summary["problem"] = result.Problem();
  summary["module"] = result.module;
  summary["title_jp"] = std::string(result.titleJp);
  summary["title_en"] = std::string(result.titleEn);
  Json scenario;
  scenario["name"] = s.name;
  scenario["mode"] = std::string(ModeName(s.operationMode));
  scenario["level"] = s.playerLevel;
  scenario["rank"] = s.missionRank;
  scenario["screen"] = Json::array({s.screenWidth, s.screenHeight});
  scenario["aspect"] = s.aspect;
  scenario["debug"] = s.debug;
  if (const auto kills = OwnKills(s, &Scenario::targetKills)) {
    scenario["target_kills"] = KillsObject(*kills);
  }
  if (const auto kills = OwnKills(s, &Scenario::enemyKills)) {
    scenario["enemy_kills"] = KillsObject(*kills);
  }
  if (s.idleEnemiesHold) scenario["idle_enemies_hold"] = true;
  scenario["seed"] = s.seed;
  if (s.endAtFrame >= 0) scenario["end_at"] = s.endAtFrame;
  scenario["frame_budget"] = s.frameBudget;
  summary["scenario"] = scenario;
  return summary;
}

// Walks the calls with the notes in their places.
template <class OnCall, class OnNote>
void Merge(const PlayResult& result, OnCall onCall, OnNote onNote) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < result.calls.size(); ++i) {
    while (next < result.notes.size() && result.notes[next].afterCalls <= static_cast<long>(i)) {
      onNote(result.notes[next++]);
    }
    onCall(result.calls[i]);
  }
  while (next < result.notes.size())
    onNote(result.notes[next++]);
}

// Nanoseconds of a frame, whole, so that differences of two times are exact.
long long Nanos(long frame) {
  return std::llround(static_cast<double>(frame) * 1e9 / kFramesPerSecond);
}
// Microseconds of a frame, to the nanosecond; written as the decimal it is ("83333.333").
double Micros(long frame) {
  return static_cast<double>(Nanos(frame)) / 1000.0;
}

}  // namespace

std::string FormatReal(double value) {
  if (value == 0.0) value = 0.0;  // no "-0"
  // A computed value carries the noise of binary arithmetic (88.80000000000001 for 88.8):
  // ten significant digits say more than any position, radius or screen value means, and
  // read as people write them. The exact value stays in JSON Lines.
  char buffer[40];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10).ptr;
  return std::string(buffer, end);
}

std::string FormatTime(long frame) {
  const long hundredths = frame * 100 / kFramesPerSecond;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld.%02ld", hundredths / 6000,
                (hundredths / 100) % 60, hundredths % 100);
  return buffer;
}

std::string FormatCall(const HostCall& call) {
  std::string line(call.op);
  line += '(';
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    if (i > 0) line += ", ";
    line += FormatValue(call.args[i]);
  }
  line += ')';
  if (call.result) line += " -> " + FormatValue(*call.result);
  return line;
}

std::string SummaryLine(const PlayResult& result) {
  std::string line(OutcomeName(result.outcome));
  if (result.completedAt >= 0) {
    line += " at " + FormatTime(result.completedAt) + " (frame " +
            std::to_string(result.completedAt) + ")";
  }
  line += "; ran " + std::to_string(result.frames) + " frames; phases ";
  if (result.phases.empty()) line += "none";
  for (std::size_t i = 0; i < result.phases.size(); ++i) {
    if (i > 0) line += ", ";
    line += std::to_string(result.phases[i].phase);
  }
  line += "; " + std::to_string(result.hostCalls) + " host calls";
  if (result.remarks > 0) {
    line += "; " + std::to_string(result.remarks) + " remark" + (result.remarks == 1 ? "" : "s");
  }
  if (!result.Ok()) line += "; " + result.Problem();
  return line;
}

std::string SummaryJson(const PlayResult& result) {
  return Dump(SummaryObject(result));
}

void WriteTextTimeline(std::ostream& out, const PlayResult& result, bool queries, bool where) {
  const Scenario& s = result.scenario;
  out << "# " << result.module << ' ' << Quote(result.titleJp) << " / " << Quote(result.titleEn)
      << ": scenario " << s.name << ", " << ModeName(s.operationMode) << ", level " << s.playerLevel
      << ", rank " << s.missionRank << ", screen " << s.screenWidth << 'x' << s.screenHeight
      << ", aspect " << FormatReal(s.aspect) << ", seed " << s.seed;
  if (s.debug) out << ", debug";
  if (const auto kills = OwnKills(s, &Scenario::targetKills)) {
    out << ", targets fall " << DescribeKills(*kills);
  }
  if (const auto kills = OwnKills(s, &Scenario::enemyKills)) {
    out << ", other enemies fall " << DescribeKills(*kills);
  }
  if (s.idleEnemiesHold) out << ", idle enemies hold";
  if (s.endAtFrame >= 0) out << ", ends at frame " << s.endAtFrame;
  out << '\n';
  char frameColumn[16];
  const auto lineStart = [&](long frame) {
    std::snprintf(frameColumn, sizeof frameColumn, "%7ld", frame);
    out << FormatTime(frame) << ' ' << frameColumn << "  ";
  };
  Merge(
      result,
      [&](const HostCall& call) {
        if (call.query && !queries) return;
        lineStart(call.frame);
        out << FormatCall(call);
        if (where && !call.where.empty()) out << "  @ " << call.where;
        out << '\n';
      },
      [&](const HostNote& note) {
        lineStart(note.frame);
        out << '[' << NoteKey(note.kind) << "] " << note.text << '\n';
      });
  out << SummaryLine(result) << '\n';
}

void WriteJsonLines(std::ostream& out, const PlayResult& result) {
  Merge(
      result,
      [&](const HostCall& call) {
        Json record;
        record["frame"] = call.frame;
        record["op"] = std::string(call.op);
        record["args"] = ArgsJson(call);
        if (call.result) record["result"] = ValueJson(*call.result);
        if (!call.where.empty()) record["where"] = call.where;
        out << Dump(record) << '\n';
      },
      [&](const HostNote& note) {
        Json record;
        record["frame"] = note.frame;
        record[std::string(NoteKey(note.kind))] = note.text;
        out << Dump(record) << '\n';
      });
  Json summary;
  summary["summary"] = SummaryObject(result);
  out << Dump(summary) << '\n';
}

void WriteChromeTrace(std::ostream& out, const PlayResult& result) {
  enum Track { kPhases = 1, kScript, kScreen, kCalls, kLog, kClock };
  const long end = result.frames;
  std::vector<Json> events;

  const auto base = [](std::string_view ph, int tid, std::string name, long frame) {
    Json event;
    event["ph"] = std::string(ph);
    event["pid"] = 1;
    event["tid"] = tid;
    event["name"] = std::move(name);
    event["ts"] = Micros(frame);
    return event;
  };
  const auto instant = [&](int tid, std::string name, long frame, Json args) {
    Json event = base("i", tid, std::move(name), frame);
    event["s"] = "t";
    event["args"] = std::move(args);
    events.push_back(std::move(event));
  };
  const auto slice = [&](int tid, std::string name, long from, long to, Json args) {
    Json event = base("X", tid, std::move(name), from);
    event["dur"] = static_cast<double>(Nanos(std::max(from, to)) - Nanos(from)) / 1000.0;
    event["args"] = std::move(args);
    events.push_back(std::move(event));
  };

  // Names of the process and of the tracks, in this order.
  {
    Json process;
    process["ph"] = "M";
    process["pid"] = 1;
    process["name"] = "process_name";
    process["args"]["name"] = result.module + " (" + result.scenario.name + ")";
    events.push_back(process);
    const std::pair<int, std::string_view> tracks[] = {{kPhases, "phases"},
                                                       {kScript, "script thread"},
                                                       {kScreen, "messages and telops"},
                                                       {kCalls, "host calls"},
                                                       {kLog, "log"},
                                                       {kClock, "phase clock"}};
    for (const auto& [tid, name] : tracks) {
      Json thread;
      thread["ph"] = "M";
      thread["pid"] = 1;
      thread["tid"] = tid;
      thread["name"] = "thread_name";
      thread["args"]["name"] = std::string(name);
      events.push_back(thread);
      Json order = thread;
      order["name"] = "thread_sort_index";
      order["args"] = Json{{"sort_index", tid}};
      events.push_back(order);
    }
  }

  // The phase clock: one async slice per SetLastPhaseTime, with its freezes and time over.
  struct ClockState {
    bool open = false;
    bool frozen = false;
    bool overShown = false;
    long deadline = 0;
    long remaining = 0;
    int id = 0;
  } clock;
  const auto clockEvent = [&](std::string_view ph, std::string name, long frame, Json args) {
    Json event = base(ph, kClock, std::move(name), frame);
    event["cat"] = "clock";
    event["id"] = clock.id;
    if (!args.is_null()) event["args"] = std::move(args);
    events.push_back(std::move(event));
  };
  const auto clockCatchUp = [&](long frame) {
    if (clock.open && !clock.frozen && !clock.overShown && clock.deadline <= frame) {
      clockEvent("n", "time over", clock.deadline, nullptr);
      clock.overShown = true;
    }
  };
  const auto clockClose = [&](long frame) {
    if (!clock.open) return;
    clockCatchUp(frame);
    clockEvent("e", "phase clock", frame, nullptr);
    clock.open = false;
  };

  int phaseIndex = 0;
  long phaseStart = -1;
  int phaseNumber = 0;
  const auto closePhase = [&](long frame) {
    if (phaseStart < 0) return;
    slice(kPhases, "phase " + std::to_string(phaseNumber), phaseStart, frame, Json::object());
    phaseStart = -1;
  };

  Merge(
      result,
      [&](const HostCall& call) {
        const std::string_view op = call.op;
        const long f = call.frame;
        if (op == "CallbackPhaseStart") {
          closePhase(f);
          phaseNumber = phaseIndex < static_cast<int>(result.phases.size())
                            ? result.phases[phaseIndex].phase
                            : phaseIndex + 1;
          ++phaseIndex;
          phaseStart = f;
        } else if (op == "CallbackPhaseFinish") {
          closePhase(f);
        }
        if (op == "SetLastPhaseTime" || op == "StopLastPhaseTime" || op == "EndLastPhaseTime") {
          clockCatchUp(f);
          const long n = call.args.empty() ? 0 : call.args[0].integer;
          if (op == "SetLastPhaseTime") {
            clockClose(f);
            ++clock.id;
            clock = {true, false, false, f + n, 0, clock.id};
            clockEvent("b", "phase clock", f, Json{{"frames", n}});
          } else if (op == "StopLastPhaseTime" && clock.open) {
            if (n == TRUE && !clock.frozen) {
              clock.remaining = std::max(0L, clock.deadline - f);
              clock.frozen = true;
              clockEvent("n", "frozen, " + FormatTime(clock.remaining) + " left", f, nullptr);
            } else if (n != TRUE && clock.frozen) {
              clock.frozen = false;
              clock.deadline = f + clock.remaining;
              clockEvent("n", "running again", f, nullptr);
            }
          } else if (op == "EndLastPhaseTime") {
            clockClose(f);
          }
        }
        if (call.query) return;
        Json args = Json{{"call", FormatCall(call)}, {"args", ArgsJson(call)}};
        if (!call.where.empty()) args["where"] = call.where;
        if (op == "SetWait") {
          const long n = call.args.empty() ? 0 : call.args[0].integer;
          slice(kScript, "wait " + std::to_string(n), f, std::min(end, f + n), args);
        } else if (op == "ShowMessage") {
          const std::string& jp = call.args.size() > 2 ? call.args[2].text : std::string();
          const std::string& en = call.args.size() > 1 ? call.args[1].text : std::string();
          instant(kScreen, "message: " + (jp.empty() ? en : jp), f, args);
        } else if (op == "ShowMessageType" || op == "ShowTerop") {
          const CallValue& which = call.args.at(op == "ShowTerop" ? 0 : 1);
          instant(kScreen,
                  std::string(op == "ShowTerop" ? "telop: " : "message: ") + FormatValue(which), f,
                  args);
        } else if (op == "ShowTeropMsg") {
          const std::string& jp = call.args.size() > 1 ? call.args[1].text : std::string();
          const std::string& en = call.args.empty() ? std::string() : call.args[0].text;
          instant(kScreen, "telop: " + (jp.empty() ? en : jp), f, args);
        } else if (op == "ShowImageTerop" || op == "HideImageTerop" || op == "ShowScreenImage") {
          instant(kScreen, FormatCall(call), f, args);
        } else if (op == "DebugPrint") {
          instant(kLog, "debug: " + (call.args.empty() ? std::string() : call.args[0].text), f,
                  args);
        } else {
          instant(kCalls, std::string(op), f, args);
        }
      },
      [&](const HostNote& note) {
        instant(kLog, std::string(NoteKey(note.kind)) + ": " + note.text, note.frame,
                Json::object());
      });
  closePhase(end);
  clockClose(end);

  out << "{\"traceEvents\": [\n";
  for (std::size_t i = 0; i < events.size(); ++i) {
    out << Dump(events[i]) << (i + 1 < events.size() ? ",\n" : "\n");
  }
  out << "],\n\"displayTimeUnit\": \"ms\",\n\"metadata\": {\"summary\": "
      << Dump(SummaryObject(result)) << "}}\n";
}

}  // namespace sortie
