#include "report/trace_writers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/define_names.h"
#include "host/mission_operations.h"
#include "host/module_tree.h"
#include "host/ship_definition.h"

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

// The readable form of a value, for the timeline and the trace's labels. An integer with a family
// is shown by name where the family has one and falls back to its digits otherwise. Reals go
// through FormatReal and are rounded, which the JSON forms do not do.
std::string FormatValue(const CallValue& value) {
  switch (value.kind) {
    case CallValue::Kind::Int:
      // Tested before the general lookup because a ship id shows its record's name as well as its
      // constant; the JSON forms write the constant alone.
      if (value.family == Family::ShipId) return ShipIdText(static_cast<int>(value.integer));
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

// A named integer becomes a JSON string and an unnamed one stays a number, so a reader of the
// trace must accept both for the same argument. AppendValue makes the same choices for JSON Lines;
// a change to one belongs in the other too.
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

// JSON text appended straight to a string, byte for byte as Dump writes the same values: the
// JSON Lines records are written this way, as they are many and small.

// The length of the well-formed UTF-8 sequence at `at` (overlong forms, surrogates and code
// points past U+10FFFF are not), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  // Reading past the end yields 0, which is not a continuation byte, so a sequence cut off by the
  // end of the text fails the `tail` tests without length checks of its own. For E3 81 at the very
  // end, the third byte reads as 0 and the result is 0.
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const unsigned lead = byte(at);
  const auto tail = [&](std::size_t i) { return (byte(i) & 0xC0u) == 0x80u; };
  // Leads C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so these
  // reach the final `return 0`.
  if (lead >= 0xC2 && lead <= 0xDF) return tail(at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned second = byte(at + 1);
    // The second byte decides here: E0 80 to E0 9F would encode code points below U+0800, which
    // fit in two bytes, and ED A0 80 would be the surrogate U+D800.
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second > 0x9F) return 0;
    return tail(at + 1) && tail(at + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned second = byte(at + 1);
    // F0 80 to F0 8F would encode code points that fit in three bytes, and F4 90 80 80 would be
    // U+110000, one past the last code point.
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
    return tail(at + 1) && tail(at + 2) && tail(at + 3) ? 4 : 0;
  }
  return 0;
}

// Appends the text as a quoted JSON string by copying runs of unescaped bytes in one go. `plain`
// marks where the current run starts and `i` where it ends; a run is flushed only at a byte that
// needs an escape and at the end of the text.
void AppendString(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out += '"';
  std::size_t plain = 0;  // the start of the bytes that are written as they are
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Byte 0x7F counts as plain: only control characters below 0x20, the quote and the backslash
    // need an escape.
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(text, i);
      if (length == 0) {
        // Not UTF-8: written as Dump replaces what is not, which is rare enough to leave to it.
        out.resize(start);
        out += Quote(text);
        return;
      }
      // A valid sequence stays part of the current run, so `plain` does not move.
      i += length;
      continue;
    }
    // The run must go out before the escape to keep the order. For ab"c, the quote at index 2
    // flushes "ab", its escape follows, `plain` becomes 3, and the final append writes "c".
    out.append(text, plain, i - plain);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default: {
        constexpr char kHex[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out.append(escape, sizeof escape);
      }
    }
    plain = ++i;
  }
  out.append(text, plain, text.size() - plain);
  out += '"';
}

void AppendInt(std::string& out, long long value) {
  // A 64-bit value needs at most 20 characters, a sign and 19 digits, so the conversion has room
  // for every value. No terminator is written; the returned pointer marks the end.
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A real as Dump writes it: the shortest digits that read back, "1.0" for a whole number, no
// value for what is not finite.
void AppendReal(std::string& out, double value) {
  // JSON has no notation for NaN or infinity, and the conversion below expects a finite value.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  // This is the library's internal conversion, used so that the digits match those of Dump. It is
  // outside the library's public interface, so check it when the library is updated.
  out.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value));
}

// Has to write what Dump would write for ValueJson of the same value: names as strings, unnamed
// integers as numbers, a position as an array of three without spaces.
void AppendValue(std::string& out, const CallValue& value) {
  switch (value.kind) {
    case CallValue::Kind::Int:
      if (value.family) {
        const std::string_view name = ValueName(*value.family, static_cast<int>(value.integer));
        if (!name.empty()) {
          AppendString(out, name);
          return;
        }
      }
      AppendInt(out, value.integer);
      return;
    case CallValue::Kind::Real:
      AppendReal(out, value.real);
      return;
    case CallValue::Kind::Text:
      AppendString(out, value.text);
      return;
    case CallValue::Kind::Pos:
      out += '[';
      AppendReal(out, value.pos.x);
      out += ',';
      AppendReal(out, value.pos.y);
      out += ',';
      AppendReal(out, value.pos.z);
      out += ']';
      return;
  }
  out += "null";
}

// The kill schedules, when they are not those of the named preset.
std::optional<KillSchedule> OwnKills(const Scenario& s, KillSchedule Scenario::*kills) {
  // A scenario whose name is no preset has nothing to be compared with, so its schedule is
  // returned in any case. The member pointer lets one function serve both the target and the enemy
  // schedule.
  const std::optional<Scenario> preset = ScenarioPreset(s.name);
  if (preset && (*preset).*kills == s.*kills) return std::nullopt;
  return s.*kills;
}

// A delay of 600, an interval of 120 and a limit of 3 give "after 600 every 120, at most 3". A
// limit of 0 or less is left out of the text.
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

// The run's summary; `reason` with what only words what the rest holds (left out of the trace's
// hash): the rule that ended the play, the module's bare name and the mission's label.
Json SummaryObject(const PlayResult& result, bool reason = true) {
  Json phases = Json::array();
  for (const PhaseEntry& entry : result.phases)
    phases.push_back(entry.phase);
  const Scenario& s = result.scenario;
  Json summary;
  summary["outcome"] = std::string(OutcomeName(result.outcome));
  if (reason) summary["reason"] = std::string(EndReasonName(result.reason));
  summary["frames"] = result.frames;
  summary["phases"] = phases;
  summary["completed_at"] = result.completedAt;
  summary["host_calls"] = result.hostCalls;
  summary["budget_exhausted"] = result.budgetExhausted;
  summary["invariant_breaks"] = result.invariantBreaks;
  summary["remarks"] = result.remarks;
  if (!result.Ok()) summary["problem"] = result.Problem();
  summary["module"] = result.module;
  if (reason) {
    summary["name"] = std::string(BareName(result.module));
    summary["label"] = std::string(result.label);
  }
  summary["title_jp"] = std::string(result.titleJp);
  summary["title_en"] = std::string(result.titleEn);
  Json scenario;
  scenario["name"] = s.name;
  scenario["mode"] = std::string(OperationModeName(s.operationMode));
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

// Nanoseconds of a frame, whole, so that differences of two times are exact.
long long Nanos(long frame) {
  // Frame 1 is 16666667 ns and frame 5 is 83333333 ns after rounding. Each frame is rounded from
  // zero, so the error does not add up over a long run.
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
  // General format with ten digits drops trailing zeros and turns to an exponent for large values:
  // 1234567.891234 gives "1234567.891" and 1e12 gives "1e+12". The buffer has room for the sign,
  // the digits, the point and the exponent.
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10).ptr;
  return std::string(buffer, end);
}

std::string FormatTime(long frame) {
  // Integer division cuts off rather than rounds. Frame 3725 gives 372500 / 60 = 6208 hundredths,
  // shown as "01:02.08". Minutes do not roll over into hours, so a long run simply shows more of
  // them.
  const long hundredths = frame * 100 / kFramesPerSecond;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld.%02ld", hundredths / 6000,
                (hundredths / 100) % 60, hundredths % 100);
  return buffer;
}

// Falls back step by step: the bare number when the id has no constant, the constant alone when
// there is no record or its name is empty, and otherwise the constant with the record's name in
// parentheses.
std::string ShipIdText(int shipId) {
  const std::string_view name = ValueName(Family::ShipId, shipId);
  if (name.empty()) return std::to_string(shipId);
  const ShipDefinition* record = FindShipRecord(shipId);
  if (record == nullptr || std::string_view(record->name).empty()) return std::string(name);
  return std::string(name) + " (" + std::string(record->name) + ")";
}

std::string FormatCall(const HostCall& call) {
  std::string line(call.Name());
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
  line += " (" + std::string(EndReasonName(result.reason)) + ")";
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

namespace {

// " (the mission's own)" when the level is the lowest the mission's header lets play.
std::string OwnLevelNote(std::string_view module, int level) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), module, error);
  // A header level below 1 counts as 1 in the comparison. A module that is not found gives no
  // note, and the error text is dropped because the note is only an extra in the heading.
  if (entry == nullptr || std::max(1, entry->header().playPlayerLv) != level) return {};
  return " (the mission's own)";
}

class TextTimeline final : public TraceSink {
 public:
  TextTimeline(std::ostream& out, const TextTimelineOptions& options)
      : out_(out), options_(options) {}

  void Begin(const PlayResult& run) override {
    const Scenario& s = run.scenario;
    out_ << "# " << run.module << ' ' << Quote(run.titleJp) << " / " << Quote(run.titleEn)
         << ": scenario " << s.name << ", " << OperationModeName(s.operationMode) << ", level "
         << s.playerLevel << OwnLevelNote(run.module, s.playerLevel) << ", rank " << s.missionRank
         << ", screen " << s.screenWidth << 'x' << s.screenHeight << ", aspect "
         << FormatReal(s.aspect) << ", seed " << s.seed;
    if (s.debug) out_ << ", debug";
    if (const auto kills = OwnKills(s, &Scenario::targetKills)) {
      out_ << ", targets fall " << DescribeKills(*kills);
    }
    if (const auto kills = OwnKills(s, &Scenario::enemyKills)) {
      out_ << ", other enemies fall " << DescribeKills(*kills);
    }
    if (s.idleEnemiesHold) out_ << ", idle enemies hold";
    if (s.endAtFrame >= 0) out_ << ", ends at frame " << s.endAtFrame;
    if (!run.data.empty()) out_ << ", data " << run.data;
    if (options_.foldWaits) out_ << "; identical waits in a row are folded into one line (\u00d7N)";
    out_ << '\n';
  }
  void Call(const HostCall& call) override {
    if (call.query && !options_.queries) return;
    std::string line = FormatCall(call);
    if (options_.where && !call.where.empty()) line += "  @ " + call.where;
    if (options_.foldWaits && call.Is(Operation::SetWait)) {
      if (heldCount_ > 0 && line == held_) {
        ++heldCount_;
        return;
      }
      Release();
      held_ = std::move(line);
      heldFrame_ = call.frame;
      heldCount_ = 1;
      return;
    }
    Release();
    LineStart(call.frame);
    out_ << line << '\n';
  }
  void Note(const HostNote& note) override {
    Release();
    LineStart(note.frame);
    out_ << '[' << NoteKindName(note.kind) << "] " << note.text << '\n';
  }
  void Phase(const PhaseEntry&) override {}
  void End(const PlayResult& result) override {
    Release();
    out_ << SummaryLine(result) << '\n';
  }

 private:
  void LineStart(long frame) {
    char frameColumn[16];
    std::snprintf(frameColumn, sizeof frameColumn, "%7ld", frame);
    out_ << FormatTime(frame) << ' ' << frameColumn << "  ";
  }
  // Writes the waits held back, at the frame of the first, with their count when they are
  // more than one.
  void Release() {
    // A count of 0 means nothing is held, which lets callers release before every line without
    // asking first.
    if (heldCount_ == 0) return;
    LineStart(heldFrame_);
    out_ << held_;
    if (heldCount_ > 1) out_ << " \u00d7" << heldCount_;
    out_ << '\n';
    heldCount_ = 0;
  }

  std::ostream& out_;
  TextTimelineOptions options_;
  std::string held_;  // a wait's line, held back while the waits after it are the same
  long heldFrame_ = 0;
  long heldCount_ = 0;
};

class JsonLines final : public TraceSink {
 public:
  // `battle`: with the battle's records; `reason`: the summary with its reason, name and label
  // (left out of what the trace's hash reads).
  explicit JsonLines(std::ostream& out, bool battle = true, bool reason = true)
      : out_(out), battle_(battle), reason_(reason) {}

  // A run on data other than the tree's own names it in a first record of its own.
  void Begin(const PlayResult& run) override {
    if (run.data.empty()) return;
    line_ = "{\"data\":";
    AppendString(line_, run.data);
    line_ += "}\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  }
  void Call(const HostCall& call) override {
    line_.clear();
    line_ += "{\"frame\":";
    AppendInt(line_, call.frame);
    line_ += ",\"op\":";
    AppendString(line_, call.Name());
    line_ += ",\"args\":[";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
      if (i > 0) line_ += ',';
      AppendValue(line_, call.args[i]);
    }
    line_ += ']';
    if (call.result) {
      line_ += ",\"result\":";
      AppendValue(line_, *call.result);
    }
    if (!call.where.empty()) {
      line_ += ",\"where\":";
      AppendString(line_, call.where);
    }
    line_ += "}\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  }
  void Note(const HostNote& note) override {
    if (note.kind == HostNote::Kind::Battle) {
      if (battle_) BattleNote(note);
      return;
    }
    line_.clear();
    line_ += "{\"frame\":";
    AppendInt(line_, note.frame);
    line_ += ',';
    AppendString(line_, NoteKindName(note.kind));
    line_ += ':';
    AppendString(line_, note.text);
    line_ += "}\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  }
  void Phase(const PhaseEntry&) override {}
  void End(const PlayResult& result) override {
    out_ << "{\"summary\":" << Dump(SummaryObject(result, reason_)) << "}\n";
  }

 private:
  // {"frame":F,"battle":"hit" or "destroyed","by":[side,index],"on":[side,index],"damage":D,
  // "text":...}: side 0 is the player's, 1 the enemy's.
  void BattleNote(const HostNote& note) {
    line_.clear();
    line_ += "{\"frame\":";
    AppendInt(line_, note.frame);
    line_ += ",\"battle\":";
    AppendString(line_, note.fire.kill ? "destroyed" : "hit");
    line_ += ",\"by\":[";
    AppendInt(line_, note.fire.bySide);
    line_ += ',';
    AppendInt(line_, note.fire.byIndex);
    line_ += "],\"on\":[";
    AppendInt(line_, note.fire.onSide);
    line_ += ',';
    AppendInt(line_, note.fire.onIndex);
    line_ += "],\"damage\":";
    AppendReal(line_, note.fire.damage);
    line_ += ",\"text\":";
    AppendString(line_, note.text);
    line_ += "}\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  }

  std::ostream& out_;
  bool battle_ = true;
  bool reason_ = true;
  std::string line_;  // the record being written, its room kept from record to record
};

// The Chrome trace is written event by event. Two kinds of event are complete only later: a
// wait's slice ends at its end or at the run's end, whichever comes first, and a phase's slice
// is named by the phase whose start function ran, known once that function has finished.
// Such an event and those after it wait in `pending_` until it is complete (at most a step's
// events, as the script waits in between), so the events keep their order.
class ChromeTrace final : public TraceSink {
 public:
  explicit ChromeTrace(std::ostream& out) : out_(out) {}

  void Begin(const PlayResult& run) override {
    out_ << "{\"traceEvents\": [\n";
    // Names of the process and of the tracks, in this order.
    Json process;
    process["ph"] = "M";
    process["pid"] = 1;
    process["name"] = "process_name";
    process["args"]["name"] = run.module + " (" + run.scenario.name + ")" +
                              (run.data.empty() ? "" : ", data " + run.data);
    Emit(process);
    const std::pair<int, std::string_view> tracks[] = {{kPhases, "phases"},
                                                       {kScript, "script thread"},
                                                       {kScreen, "messages and telops"},
                                                       {kCalls, "host calls"},
                                                       {kLog, "log"},
                                                       {kClock, "phase clock"},
                                                       {kBattle, "battle"}};
    for (const auto& [tid, name] : tracks) {
      Json thread;
      thread["ph"] = "M";
      thread["pid"] = 1;
      thread["tid"] = tid;
      thread["name"] = "thread_name";
      thread["args"]["name"] = std::string(name);
      Emit(thread);
      Json order = thread;
      order["name"] = "thread_sort_index";
      order["args"] = Json{{"sort_index", tid}};
      Emit(order);
    }
  }

  void Call(const HostCall& call) override {
    Reached(call.frame);
    const long f = call.frame;
    if (call.Is(Operation::CallbackPhaseStart)) {
      ClosePhase(f);
      phaseIndex_ = phaseStarts_++;
      phaseStart_ = f;
    } else if (call.Is(Operation::CallbackPhaseFinish)) {
      ClosePhase(f);
    }
    if (const auto set = call.As<op::SetLastPhaseTime>()) {
      ClockCatchUp(f);
      ClockClose(f);
      ++clock_.id;
      clock_ = {true, false, false, f + set->frames, 0, clock_.id};
      ClockEvent("b", "phase clock", f, Json{{"frames", static_cast<long>(set->frames)}});
    } else if (const auto stop = call.As<op::StopLastPhaseTime>()) {
      ClockCatchUp(f);
      if (clock_.open) {
        if (stop->flag == TRUE && !clock_.frozen) {
          clock_.remaining = std::max(0L, clock_.deadline - f);
          clock_.frozen = true;
          ClockEvent("n", "frozen, " + FormatTime(clock_.remaining) + " left", f, nullptr);
        } else if (stop->flag != TRUE && clock_.frozen) {
          clock_.frozen = false;
          clock_.deadline = f + clock_.remaining;
          ClockEvent("n", "running again", f, nullptr);
        }
      }
    } else if (call.Is(Operation::EndLastPhaseTime)) {
      ClockCatchUp(f);
      ClockClose(f);
    }
    if (call.query) return;
    Json args = Json{{"call", FormatCall(call)}, {"args", ArgsJson(call)}};
    if (!call.where.empty()) args["where"] = call.where;
    // A message or a telop shows its Japanese text, or its English one where it has none.
    const auto shown = [](std::string_view en, std::string_view jp) {
      return std::string(jp.empty() ? en : jp);
    };
    if (const auto wait = call.As<op::SetWait>()) {
      const long n = wait->frames;
      Json event = Slice(kScript, "wait " + std::to_string(n), f, std::move(args));
      Add(std::move(event), {.wait = true, .waitFrom = f, .waitTo = f + n});
    } else if (const auto message = call.As<op::ShowMessage>()) {
      Instant(kScreen, "message: " + shown(message->textEn, message->textJp), f, std::move(args));
    } else if (call.Is(Operation::ShowMessageType)) {
      Instant(kScreen, "message: " + FormatValue(call.args.at(op::ShowMessageType::Index::message)),
              f, std::move(args));
    } else if (call.Is(Operation::ShowTerop)) {
      Instant(kScreen, "telop: " + FormatValue(call.args.at(op::ShowTerop::Index::caption)), f,
              std::move(args));
    } else if (const auto telop = call.As<op::ShowTeropMsg>()) {
      Instant(kScreen, "telop: " + shown(telop->textEn, telop->textJp), f, std::move(args));
    } else if (call.Is(Operation::ShowImageTerop) || call.Is(Operation::HideImageTerop) ||
               call.Is(Operation::ShowScreenImage)) {
      Instant(kScreen, FormatCall(call), f, std::move(args));
    } else if (const auto debug = call.As<op::DebugPrint>()) {
      Instant(kLog, "debug: " + std::string(debug->text), f, std::move(args));
    } else {
      Instant(kCalls, std::string(call.Name()), f, std::move(args));
    }
  }

  void Note(const HostNote& note) override {
    Reached(note.frame);
    if (note.kind == HostNote::Kind::Battle) {
      Json args = {{"by", {note.fire.bySide, note.fire.byIndex}},
                   {"on", {note.fire.onSide, note.fire.onIndex}},
                   {"damage", note.fire.damage}};
      Instant(kBattle, note.text, note.frame, std::move(args));
      return;
    }
    Instant(kLog, std::string(NoteKindName(note.kind)) + ": " + note.text, note.frame,
            Json::object());
  }

  void Phase(const PhaseEntry& entry) override {
    // The number may be what a phase slice at the head of the queue is waiting for. Under Replay
    // all numbers come before the first call, so no slice has to wait for its name there.
    phases_.push_back(entry.phase);
    Drain();
  }

  void End(const PlayResult& result) override {
    const long end = result.frames;
    // The open phase and clock are closed while the queue still works as during the run. Once
    // `ended_` is set, Complete accepts every event, so the Drain below empties the queue before
    // the array is closed.
    ClosePhase(end);
    ClockClose(end);
    // Whatever waited is complete now: a wait still running ends with the run, a phase whose
    // start function did not finish is named by its place.
    ended_ = true;
    end_ = end;
    Drain();
    out_ << (first_ ? "" : "\n") << "],\n\"displayTimeUnit\": \"ms\",\n\"metadata\": {\"summary\": "
         << Dump(SummaryObject(result)) << "}}\n";
  }

 private:
  enum Track { kPhases = 1, kScript, kScreen, kCalls, kLog, kClock, kBattle };

  // What an event still needs: the end of its wait, or the number of the phase at its index.
  struct Needs {
    bool wait = false;
    long waitFrom = 0;
    long waitTo = 0;
    int phaseIndex = -1;
  };
  struct Pending {
    Json event;
    Needs needs;
  };

  static Json Base(std::string_view ph, int tid, std::string name, long frame) {
    Json event;
    event["ph"] = std::string(ph);
    event["pid"] = 1;
    event["tid"] = tid;
    event["name"] = std::move(name);
    event["ts"] = Micros(frame);
    return event;
  }
  // A slice whose duration is filled in once its end is known.
  static Json Slice(int tid, std::string name, long from, Json args) {
    Json event = Base("X", tid, std::move(name), from);
    // A placeholder that fixes the key's place before "args"; SetEnd later replaces the value
    // without moving the key.
    event["dur"] = 0.0;
    event["args"] = std::move(args);
    return event;
  }
  static void SetEnd(Json& event, long from, long to) {
    // Subtracting whole nanoseconds makes slices meet exactly. From frame 1 to 5 the length is
    // 83333333 - 16666667 = 66666666 ns, and 16666.667 + 66666.666 is the 83333.333 at which frame
    // 5 starts. An end before the start gives length 0.
    event["dur"] = static_cast<double>(Nanos(std::max(from, to)) - Nanos(from)) / 1000.0;
  }
  void Instant(int tid, std::string name, long frame, Json args) {
    Json event = Base("i", tid, std::move(name), frame);
    // Scope "t" limits the mark to its own track instead of drawing it across the whole process.
    event["s"] = "t";
    event["args"] = std::move(args);
    Add(std::move(event), {});
  }

  void ClosePhase(long frame) {
    // A negative start means no phase is open, so starts, finishes and the end of the run can all
    // call this freely.
    if (phaseStart_ < 0) return;
    Json event = Slice(kPhases, {}, phaseStart_, Json::object());
    SetEnd(event, phaseStart_, frame);
    Add(std::move(event), {.phaseIndex = phaseIndex_});
    phaseStart_ = -1;
  }

  void ClockEvent(std::string_view ph, std::string name, long frame, Json args) {
    Json event = Base(ph, kClock, std::move(name), frame);
    // The viewer joins the "b", "n" and "e" events of one clock by category and id, so all three
    // must carry the same pair.
    event["cat"] = "clock";
    event["id"] = clock_.id;
    if (!args.is_null()) event["args"] = std::move(args);
    Add(std::move(event), {});
  }
  // Adds the "time over" mark once per clock, stamped with the deadline and not with the frame at
  // which it was noticed: a clock due at 700 and next touched at 900 gets its mark at 700. A
  // frozen clock is skipped, as its deadline is out of date until it resumes.
  void ClockCatchUp(long frame) {
    if (clock_.open && !clock_.frozen && !clock_.overShown && clock_.deadline <= frame) {
      ClockEvent("n", "time over", clock_.deadline, nullptr);
      clock_.overShown = true;
    }
  }
  void ClockClose(long frame) {
    if (!clock_.open) return;
    // Run while the clock is still open, so that a deadline passed since the last clock call is
    // marked before the closing event.
    ClockCatchUp(frame);
    ClockEvent("e", "phase clock", frame, nullptr);
    clock_.open = false;
  }

  // The run has reached `frame`: the waits that end by then are complete.
  void Reached(long frame) {
    // Kept as a maximum, so an earlier frame cannot undo progress.
    reached_ = std::max(reached_, frame);
    Drain();
  }

  // Completes the event if what it needs is known now.
  bool Complete(Pending& pending) const {
    // An event that needs nothing passes straight through. Each need is cleared once met, so an
    // event that must still wait for its phase number does not have its end worked out again.
    Needs& needs = pending.needs;
    if (needs.wait) {
      if (!ended_ && reached_ < needs.waitTo) return false;
      // A wait of 120 frames from frame 1000 in a run that ends at 1060 gets a length of 60
      // frames, one second.
      SetEnd(pending.event, needs.waitFrom, ended_ ? std::min(end_, needs.waitTo) : needs.waitTo);
      needs.wait = false;
    }
    if (needs.phaseIndex >= 0) {
      const auto index = static_cast<std::size_t>(needs.phaseIndex);
      if (!ended_ && index >= phases_.size()) return false;
      // Without a number, the third start (index 2) is called "phase 3".
      const int number = index < phases_.size() ? phases_[index] : needs.phaseIndex + 1;
      pending.event["name"] = "phase " + std::to_string(number);
      needs.phaseIndex = -1;
    }
    return true;
  }

  void Add(Json event, Needs needs) {
    // Every event after the opening records goes through the queue, even one that is complete, so
    // that it cannot overtake an earlier one still waiting.
    pending_.push_back({std::move(event), needs});
    Drain();
  }

  void Drain() {
    // Stops at the first incomplete event, even if later ones are ready.
    while (!pending_.empty() && Complete(pending_.front())) {
      Emit(pending_.front().event);
      pending_.pop_front();
    }
  }

  void Emit(const Json& event) {
    // The separator goes before each event but the first, as JSON allows no comma after the last
    // one.
    out_ << (first_ ? "" : ",\n") << Dump(event);
    first_ = false;
  }

  std::ostream& out_;
  bool first_ = true;
  std::deque<Pending> pending_;
  std::vector<int> phases_;  // the phase numbers, in the order their start functions ran
  long reached_ = 0;
  bool ended_ = false;
  long end_ = 0;

  int phaseStarts_ = 0;
  int phaseIndex_ = 0;
  long phaseStart_ = -1;

  // The phase clock: one async slice per SetLastPhaseTime, with its freezes and time over.
  struct ClockState {
    // `deadline` holds while the clock runs and `remaining` while it is frozen; each is worked out
    // from the other at the change. `id` outlives the clock, so the next one can count on from it.
    bool open = false;
    bool frozen = false;
    bool overShown = false;
    long deadline = 0;
    long remaining = 0;
    int id = 0;
  } clock_;
};

}  // namespace

std::unique_ptr<TraceSink> TextTimelineWriter(std::ostream& out, bool queries, bool where) {
  return TextTimelineWriter(out, TextTimelineOptions{.queries = queries, .where = where});
}

// The sink keeps a reference to the stream, so the stream must outlive it; this goes for all three
// writers.
std::unique_ptr<TraceSink> TextTimelineWriter(std::ostream& out,
                                              const TextTimelineOptions& options) {
  return std::make_unique<TextTimeline>(out, options);
}

std::unique_ptr<TraceSink> JsonLinesWriter(std::ostream& out) {
  return std::make_unique<JsonLines>(out);
}

std::unique_ptr<TraceSink> JsonLinesWriter(std::ostream& out, bool battle) {
  return std::make_unique<JsonLines>(out, battle);
}

std::unique_ptr<TraceSink> ChromeTraceWriter(std::ostream& out) {
  return std::make_unique<ChromeTrace>(out);
}

// Feeds a recorded run to a sink as if it were being played, except that all phase numbers come
// first. The result needs its calls recorded, or only notes and the summary come out.
void Replay(const PlayResult& result, TraceSink& sink) {
  sink.Begin(result);
  for (const PhaseEntry& entry : result.phases)
    sink.Phase(entry);
  std::size_t next = 0;
  for (std::size_t i = 0; i < result.calls.size(); ++i) {
    // `afterCalls` is the number of calls made before the note: 0 puts it ahead of the first call,
    // 3 between the calls at index 2 and 3. Only the next note is looked at, so the notes must be
    // in ascending order.
    while (next < result.notes.size() && result.notes[next].afterCalls <= static_cast<long>(i)) {
      sink.Note(result.notes[next++]);
    }
    sink.Call(result.calls[i]);
  }
  // Notes made after the last call, or all of them when there are no calls.
  while (next < result.notes.size())
    sink.Note(result.notes[next++]);
  sink.End(result);
}

void WriteTextTimeline(std::ostream& out, const PlayResult& result, bool queries, bool where) {
  WriteTextTimeline(out, result, TextTimelineOptions{.queries = queries, .where = where});
}

void WriteTextTimeline(std::ostream& out, const PlayResult& result,
                       const TextTimelineOptions& options) {
  TextTimeline writer(out, options);
  Replay(result, writer);
}

void WriteJsonLines(std::ostream& out, const PlayResult& result, bool battle) {
  JsonLines writer(out, battle);
  Replay(result, writer);
}

void WriteHashedJsonLines(std::ostream& out, const PlayResult& result) {
  JsonLines writer(out, false, false);
  Replay(result, writer);
}

void WriteChromeTrace(std::ostream& out, const PlayResult& result) {
  ChromeTrace writer(out);
  Replay(result, writer);
}

}  // namespace sortie
