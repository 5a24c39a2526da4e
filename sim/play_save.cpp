/*
 * Saves a mission run at chosen frames and later resumes it by playing the run again from frame 0.
 * A save carries the scenario as key=value text beside the recorded run, and the same range check
 * guards both writing and reading that text. Saving and resuming each go through Play with a hook
 * that puts a RecordingHost between the module and the reference host: one hook records and writes
 * saves after a frame, the other feeds the saved run back until the save point and then lets the
 * run go on. The hook, the save data and the callbacks are held by reference during Play, so they
 * must outlive that call. Failures in encoding, matching or replaying a save come out as
 * PlaySaveError.
 */
#include "sim/play_save.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "host/mission_driver.h"
#include "host/mission_save.h"
#include "host/recording_host.h"
#include "sim/real_text.h"

namespace sortie {

namespace {

// ---------------------------------------------------------------------------------------------
// The scenario as text: one "key=value" line per field, reals in their shortest exact form.

void Line(std::string& out, std::string_view key, std::string_view value) {
  // The value goes out unescaped, and DecodeScenario splits at newlines, so a value must not
  // contain one. The only free text is the name, which CheckPlayOptions limits to a preset before
  // either save function encodes it.
  out += key;
  out += '=';
  out += value;
  out += '\n';
}
std::string Whole(long long value) {
  return std::to_string(value);
}
std::string Real(double value) {
  // Without a precision argument to_chars gives the shortest text that reads back to the same
  // double, so 0.1 becomes "0.1" and the replay gets the identical value. Such text fits well
  // within 64 characters.
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
std::string Kills(const KillSchedule& kills) {
  return Whole(kills.delay) + ',' + Whole(kills.interval) + ',' + Whole(kills.limit);
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    return ParseReal(text, value);  // from_chars on a double is not in every standard library
  } else {
    // The whole text must be used up: "12x" stops at the x and is refused, as are an empty text
    // and a number too large for T.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
  }
}

std::optional<PlayerModel> PlayerModelByName(std::string_view name) {
  // Compares against PlayerModelName, which EncodeScenario writes with, so the two directions
  // cannot drift apart. A new model must be added to this list, or saves that use it will not
  // decode.
  for (const PlayerModel model :
       {PlayerModel::Competent, PlayerModel::Harmless, PlayerModel::Passive, PlayerModel::Idle}) {
    if (PlayerModelName(model) == name) return model;
  }
  return std::nullopt;
}

bool ParseKills(std::string_view text, KillSchedule& kills) {
  const auto first = text.find(',');
  // When there is no first comma, npos is carried into second, so one test below catches zero or
  // one comma. For "120,30,-1" first is 3 and second is 6, and the middle part is the 2 characters
  // from position 4. A further comma lands in the limit, which ParseNumber then refuses.
  const auto second = first == std::string_view::npos ? first : text.find(',', first + 1);
  if (second == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, first), kills.delay) &&
         ParseNumber(text.substr(first + 1, second - first - 1), kills.interval) &&
         ParseNumber(text.substr(second + 1), kills.limit);
}

// The play options of a save, in the order they are written, each once.
constexpr std::string_view kScenarioKeys[] = {"name",
                                              "start_hold_frames",
                                              "home_position_frames",
                                              "operation_mode",
                                              "player_level",
                                              "mission_rank",
                                              "screen_width",
                                              "screen_height",
                                              "aspect",
                                              "debug",
                                              "battle",
                                              "player",
                                              "target_kills",
                                              "enemy_kills",
                                              "escort_losses",
                                              "idle_enemies_hold",
                                              "navi_arrival_frames",
                                              "failure_end_delay",
                                              "end_at_frame",
                                              "frame_budget",
                                              "ticks_after_completion",
                                              "seed"};
// Sizes the tables in DecodeScenario. A new option needs an entry in kScenarioKeys, a line in
// EncodeScenario and a branch in DecodeScenario: if the list lacks it the save is refused as
// unknown, and if the encoder lacks it as left out.
constexpr std::size_t kScenarioKeyCount = std::size(kScenarioKeys);

}  // namespace

// Returns the first problem found, ready for an error message, or nullopt when the scenario is
// acceptable. Both writing and decoding use this check, so narrowing a range here also refuses
// existing saves that hold a value outside it.
std::optional<std::string> PlayOptionsProblem(const Scenario& s) {
  constexpr long kDay = kMaxSaveFrame;
  const auto frames = [](std::string_view key, long value, long least, long most) {
    if (value >= least && value <= most) return std::string();
    return std::string(key) + "=" + std::to_string(value) + " (it takes " + std::to_string(least) +
           " to " + std::to_string(most) + ")";
  };
  // A schedule is "never" (as the command writes it) or one that the command takes.
  const auto kills = [&](std::string_view key, const KillSchedule& k) {
    // Tested first because never, written -1,0,-1, would fail the ranges below: its delay is
    // negative and its interval is 0.
    if (k == KillSchedule::Never()) return std::string();
    const bool sound =
        k.delay >= 0 && k.delay <= kDay && k.interval >= 1 && k.interval <= kDay &&
        (k.limit == -1 || (k.limit >= 1 && k.limit <= std::numeric_limits<int>::max()));
    if (sound) return std::string();
    return std::string(key) + "=" + Kills(k) + " (it takes -1,0,-1 for never, or a delay of 0 to " +
           std::to_string(kDay) + ", an interval of 1 to " + std::to_string(kDay) +
           " and a limit of -1 or 1 to " + std::to_string(std::numeric_limits<int>::max()) + ")";
  };
  std::string problem;
  const auto presets = ScenarioPresetNames();
  // The name is escaped in the message because it may have come straight from a save's bytes.
  if (std::find(presets.begin(), presets.end(), s.name) == presets.end()) {
    std::string names;
    for (const std::string_view name : presets) {
      names += names.empty() ? "" : ", ";
      names += name;
    }
    problem = "name=" + EscapedSaveText(s.name) + " (it takes " + names + ")";
  }
  // All the checks run while the list is built, and the loop keeps the first message that is not
  // empty, so the order here decides which problem is reported. The tick count is bounded by kDay
  // divided by the frames per tick, so that the frames those ticks span stay within kDay.
  for (std::string next : {
           frames("start_hold_frames", s.startHoldFrames, 0, kDay),
           frames("home_position_frames", s.homePositionFrames, 0, kDay),
           frames("navi_arrival_frames", s.naviArrivalFrames, -1, kDay),
           frames("failure_end_delay", s.failureEndDelay, 0, kDay),
           frames("end_at_frame", s.endAtFrame, -1, kDay),
           frames("frame_budget", s.frameBudget, 1, kDay),
           frames("ticks_after_completion", s.ticksAfterCompletion, 0,
                  kDay / MissionDriver::kTickFrames),
           frames("player_level", s.playerLevel, 1, kMaxPlayerLevel),
           frames("mission_rank", s.missionRank, 0, std::numeric_limits<int>::max()),
           frames("screen_width", s.screenWidth, 1, 100000),
           frames("screen_height", s.screenHeight, 1, 100000),
           kills("target_kills", s.targetKills),
           kills("enemy_kills", s.enemyKills),
           kills("escort_losses", s.escortLosses),
       }) {
    if (problem.empty()) problem = std::move(next);
  }
  if (problem.empty() && s.operationMode != PLAYER_OPERATION_TOUCH &&
      s.operationMode != PLAYER_OPERATION_BEGINNER && s.operationMode != PLAYER_OPERATION_EXPERT) {
    problem = "operation_mode=" + std::to_string(s.operationMode) + " (not an operation mode)";
  }
  // An infinite aspect is above 0, so the comparison alone would let it through.
  if (problem.empty() && !(std::isfinite(s.aspect) && s.aspect > 0)) {
    problem = "aspect=" + Real(s.aspect) + " (it takes a number above 0)";
  }
  if (problem.empty()) return std::nullopt;
  return problem;
}

namespace {

// ---------------------------------------------------------------------------------------------
// The hooks.

// Records the run and saves it after the frames asked for.
class SaveHook final : public PlayHook {
 public:
  SaveHook(const MissionModuleEntry& entry, std::vector<std::uint8_t> applicationData,
           std::function<bool(long)> saveHere,
           std::function<bool(long, std::span<const std::uint8_t>)> saved)
      : entry_(entry),
        applicationData_(std::move(applicationData)),
        saveHere_(std::move(saveHere)),
        saved_(std::move(saved)) {}

  MissionHost& Bind(MissionHost& host) override {
    // The recorder can only be made here, since it needs the host that Play supplies. Being in
    // place before the module is loaded, it sees the run's host calls from the start, including
    // those of StartMission.
    recorder_.emplace(host);
    return *recorder_;
  }
  bool AfterFrame(long frame, const MissionDriver& driver) override {
    if (!saveHere_(frame)) return true;
    // One buffer serves all the saves of a run, so the span handed to saved_ is good only until
    // the next save. A callback that wants the bytes for longer must copy them, as the one in
    // PlayAndSave does.
    bytes_.clear();
    const std::string error = WriteMissionSave(bytes_, entry_.path, entry_.buildIdentity, driver,
                                               *recorder_, applicationData_);
    if (!error.empty()) {
      throw PlaySaveError("cannot save at frame " + std::to_string(frame) + ": " + error);
    }
    // The callback's answer becomes the hook's: true plays on, false stops the run at this frame.
    return saved_(frame, bytes_);
  }

 private:
  const MissionModuleEntry& entry_;
  std::vector<std::uint8_t> applicationData_;
  std::function<bool(long)> saveHere_;
  std::function<bool(long, std::span<const std::uint8_t>)> saved_;
  std::optional<RecordingHost> recorder_;
  std::vector<std::uint8_t> bytes_;
};

// Replays a save up to its save point, the traced reference host rebuilding behind the
// recorder, then goes live.
class ResumeHook final : public PlayHook {
 public:
  // Keeps references to both arguments, so the save and the callback must outlive the hook.
  // ResumePlay holds the save in a local declared before it.
  ResumeHook(MissionSaveData& save, const std::function<void()>& atSavePoint)
      : save_(save), atSavePoint_(atSavePoint) {}

  MissionHost& Bind(MissionHost& host) override {
    // The order matters: the recorder must exist before the save is loaded into it, and the replay
    // must stand at frame 0 before the module makes its first call. The live host is passed as
    // well so that its own state is rebuilt during the replay.
    recorder_.emplace(host);
    BeginSaveReplay(*recorder_, save_, &host);
    recorder_->ReplayFrame(0);
    return *recorder_;
  }
  bool AfterFrame(long frame, const MissionDriver& driver) override {
    // Moves the recorder on before the next step runs. Bind prepares frame 0, the call after frame
    // 0 prepares frame 1, and so on, so the recorder stays one frame ahead of this hook.
    recorder_->ReplayFrame(frame + 1);
    // Covers the frames on both sides of the save point. A replay fault stops the run at once, and
    // the first frame that showed it is kept for the message.
    if (frame != save_.frame) {
      if (recorder_->ReplayFault().empty()) return true;
      if (faultFrame_ < 0) faultFrame_ = frame;
      return false;
    }
    // Reaching the right frame is not enough: the replayed state must also agree with what the
    // save holds. Only then does reached_ become true and the caller's callback run, so the
    // callback never sees a replay that failed this check.
    const std::string problem = CheckSavePoint(save_, *recorder_, driver);
    if (!problem.empty()) throw PlaySaveError("the save does not replay: " + problem);
    reached_ = true;
    if (atSavePoint_) atSavePoint_();
    return true;
  }
  bool Reached() const { return reached_; }
  // Fault and Recorder read the recorder that Bind makes, so they may be called only once Play has
  // bound the hook.
  const std::string& Fault() const { return recorder_->ReplayFault(); }
  const RecordingHost& Recorder() const { return *recorder_; }
  // The frame in which the replay went otherwise than the save; -1 while it has not.
  long FaultFrame() const { return faultFrame_; }

 private:
  MissionSaveData& save_;
  const std::function<void()>& atSavePoint_;
  std::optional<RecordingHost> recorder_;
  bool reached_ = false;
  long faultFrame_ = -1;
};

// Turns the reader's error text into an exception, so callers get a save that is never null.
std::unique_ptr<MissionSaveData> Read(std::span<const std::uint8_t> bytes) {
  MissionSaveRead read = ReadMissionSave(bytes);
  if (!read.save) throw PlaySaveError(read.error);
  return std::move(read.save);
}

}  // namespace

// Writes the fields in the order of kScenarioKeys, one line each. It checks nothing itself, so
// callers run CheckPlayOptions first; otherwise they could store options that DecodeScenario
// refuses.
std::vector<std::uint8_t> EncodeScenario(const Scenario& s) {
  std::string text;
  Line(text, "name", s.name);
  Line(text, "start_hold_frames", Whole(s.startHoldFrames));
  Line(text, "home_position_frames", Whole(s.homePositionFrames));
  Line(text, "operation_mode", Whole(s.operationMode));
  Line(text, "player_level", Whole(s.playerLevel));
  Line(text, "mission_rank", Whole(s.missionRank));
  Line(text, "screen_width", Whole(s.screenWidth));
  Line(text, "screen_height", Whole(s.screenHeight));
  Line(text, "aspect", Real(s.aspect));
  Line(text, "debug", s.debug ? "1" : "0");
  Line(text, "battle", s.battle ? "1" : "0");
  Line(text, "player", PlayerModelName(s.player));
  Line(text, "target_kills", Kills(s.targetKills));
  Line(text, "enemy_kills", Kills(s.enemyKills));
  Line(text, "escort_losses", Kills(s.escortLosses));
  Line(text, "idle_enemies_hold", s.idleEnemiesHold ? "1" : "0");
  Line(text, "navi_arrival_frames", Whole(s.naviArrivalFrames));
  Line(text, "failure_end_delay", Whole(s.failureEndDelay));
  Line(text, "end_at_frame", Whole(s.endAtFrame));
  Line(text, "frame_budget", Whole(s.frameBudget));
  Line(text, "ticks_after_completion", Whole(s.ticksAfterCompletion));
  Line(text, "seed", std::to_string(s.seed));
  return {text.begin(), text.end()};
}

Scenario DecodeScenario(std::span<const std::uint8_t> bytes) {
  // The views in rest and given point into this copy, so it has to live until the function
  // returns. The name is copied out into its own string.
  const std::string text(bytes.begin(), bytes.end());
  Scenario s;
  std::string_view rest = text;
  std::string_view given[kScenarioKeyCount] = {};
  bool seen[kScenarioKeyCount] = {};
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    // A line counts only with its newline, so text that lost its tail is refused even when the
    // last value still looks complete, such as "seed=12" cut from "seed=123".
    if (end == std::string_view::npos) throw PlaySaveError("the save's play options are cut short");
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    // Splits at the first equals sign, so a value may itself contain one.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      throw PlaySaveError("the save's play options have a bad line: '" + EscapedSaveText(line) +
                          "'");
    }
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    const auto* known = std::find(std::begin(kScenarioKeys), std::end(kScenarioKeys), key);
    if (known == std::end(kScenarioKeys)) {
      throw PlaySaveError("the save's play options name '" + EscapedSaveText(key) +
                          "', which this build does not know");
    }
    const auto index = static_cast<std::size_t>(known - std::begin(kScenarioKeys));
    // A repeated "battle=1" after "battle=1" is skipped, while "battle=0" after it is refused, as
    // is any repeat of another key.
    if (seen[index]) {
      // Saves written before each key was written once carry these two twice, alike.
      if ((key == "battle" || key == "player") && value == given[index]) continue;
      throw PlaySaveError("the save's play options give '" + std::string(key) + "' twice");
    }
    seen[index] = true;
    given[index] = value;
    bool ok = true;
    int flag = 0;
    if (key == "name") {
      s.name = std::string(value);
    } else if (key == "start_hold_frames") {
      ok = ParseNumber(value, s.startHoldFrames);
    } else if (key == "home_position_frames") {
      ok = ParseNumber(value, s.homePositionFrames);
    } else if (key == "operation_mode") {
      ok = ParseNumber(value, s.operationMode);
    } else if (key == "player_level") {
      ok = ParseNumber(value, s.playerLevel);
    } else if (key == "mission_rank") {
      ok = ParseNumber(value, s.missionRank);
    } else if (key == "screen_width") {
      ok = ParseNumber(value, s.screenWidth);
    } else if (key == "screen_height") {
      ok = ParseNumber(value, s.screenHeight);
    } else if (key == "aspect") {
      ok = ParseNumber(value, s.aspect);
    } else if (key == "debug") {
      // Parsed as a number and then limited to 0 or 1, so "2" and "true" are both bad lines. The
      // field is set even on failure, which does no harm because the throw below discards the
      // scenario.
      ok = ParseNumber(value, flag) && (flag == 0 || flag == 1);
      s.debug = flag == 1;
    } else if (key == "battle") {
      ok = ParseNumber(value, flag) && (flag == 0 || flag == 1);
      s.battle = flag == 1;
    } else if (key == "player") {
      const auto model = PlayerModelByName(value);
      ok = model.has_value();
      if (ok) s.player = *model;
    } else if (key == "target_kills") {
      ok = ParseKills(value, s.targetKills);
    } else if (key == "enemy_kills") {
      ok = ParseKills(value, s.enemyKills);
    } else if (key == "escort_losses") {
      ok = ParseKills(value, s.escortLosses);
    } else if (key == "idle_enemies_hold") {
      ok = ParseNumber(value, flag) && (flag == 0 || flag == 1);
      s.idleEnemiesHold = flag == 1;
    } else if (key == "navi_arrival_frames") {
      ok = ParseNumber(value, s.naviArrivalFrames);
    } else if (key == "failure_end_delay") {
      ok = ParseNumber(value, s.failureEndDelay);
    } else if (key == "end_at_frame") {
      ok = ParseNumber(value, s.endAtFrame);
    } else if (key == "frame_budget") {
      ok = ParseNumber(value, s.frameBudget);
    } else if (key == "ticks_after_completion") {
      ok = ParseNumber(value, s.ticksAfterCompletion);
    } else {
      // Only seed is left here, since unknown keys were refused above. A key added to
      // kScenarioKeys without its own branch would end up here and overwrite the seed.
      ok = ParseNumber(value, s.seed);
    }
    if (!ok) {
      throw PlaySaveError("the save's play options have a bad line: '" + EscapedSaveText(line) +
                          "'");
    }
  }
  // A missing key is an error rather than a silent default, because a default could differ from
  // the value the run was recorded with and the replay would then part from the save.
  for (std::size_t i = 0; i < kScenarioKeyCount; ++i) {
    if (!seen[i]) {
      throw PlaySaveError("the save's play options leave out '" + std::string(kScenarioKeys[i]) +
                          "'");
    }
  }
  if (const auto problem = PlayOptionsProblem(s)) {
    throw PlaySaveError("the save's play options are out of range: " + *problem);
  }
  return s;
}

namespace {

// A save is written only of a run that the play command can resume.
void CheckPlayOptions(const Scenario& scenario) {
  if (const auto problem = PlayOptionsProblem(scenario)) {
    throw PlaySaveError("a save cannot hold these play options: " + *problem);
  }
}

}  // namespace

PlayResult PlaySavingAt(const MissionModuleEntry& entry, const Scenario& scenario,
                        const std::function<bool(long frame)>& saveHere,
                        const std::function<void(long frame, std::span<const std::uint8_t>)>& saved,
                        const PlayOptions& options) {
  // Checked before anything is played, so unsuitable options fail at once rather than at the first
  // save.
  CheckPlayOptions(scenario);
  // The wrapper returns true each time, so the run goes on after a save and may be saved at many
  // frames. It refers to the caller's callback, which is sound because the hook lives only as long
  // as this call.
  SaveHook hook(entry, EncodeScenario(scenario), saveHere,
                [&saved](long frame, std::span<const std::uint8_t> bytes) {
                  saved(frame, bytes);
                  return true;
                });
  PlayOptions withHook = options;
  // Replaces any hook the caller put in the options; the other options are kept.
  withHook.hook = &hook;
  return Play(entry, scenario, withHook);
}

SavedPlay PlayAndSave(const MissionModuleEntry& entry, const Scenario& scenario, long saveAt,
                      const PlayOptions& options) {
  CheckPlayOptions(scenario);
  SavedPlay played;
  bool saved = false;
  // Saves once, at the frame equal to saveAt. The second callback copies the bytes out of the
  // hook's buffer and returns false, so the returned result describes a run stopped at that frame.
  SaveHook hook(
      entry, EncodeScenario(scenario), [saveAt](long frame) { return frame == saveAt; },
      [&](long, std::span<const std::uint8_t> bytes) {
        played.save.assign(bytes.begin(), bytes.end());
        saved = true;
        return false;
      });
  PlayOptions withHook = options;
  withHook.hook = &hook;
  played.result = Play(entry, scenario, withHook);
  // The run can finish before it gets to saveAt. With saveAt 500 and a run that ends at frame 300,
  // the message says there is no save at frame 500 because the run ended at frame 300.
  if (!saved) {
    std::string why = played.result.fault.empty()
                          ? "the run ended at frame " + std::to_string(played.result.frames)
                          : "the script was stopped at frame " +
                                std::to_string(played.result.frames) + ": " + played.result.fault;
    throw PlaySaveError("no save at frame " + std::to_string(saveAt) + ": " + why);
  }
  return played;
}

PlaySaveInfo ReadPlaySave(std::span<const std::uint8_t> bytes,
                          std::span<const MissionModuleEntry> modules) {
  // Checks in widening steps: the bytes, the module's path, its build, its loader and last the
  // play options. Nothing is played here. The returned entry points into the caller's modules,
  // which must outlive the info.
  const std::unique_ptr<MissionSaveData> save = Read(bytes);
  PlaySaveInfo info;
  for (const MissionModuleEntry& entry : modules) {
    if (entry.path == save->module) info.entry = &entry;
  }
  if (info.entry == nullptr) {
    throw PlaySaveError("the save is of module " + EscapedSaveText(save->module) +
                        ", which this build does not have");
  }
  if (const std::string problem = CheckSaveModule(*save, *info.entry); !problem.empty()) {
    throw PlaySaveError(problem);
  }
  // Play requires an entry with a loader, so this has to be settled before the entry is handed on.
  if (info.entry->load == nullptr) {
    throw PlaySaveError(std::string(info.entry->path) + ": its phases are not built yet");
  }
  info.scenario = DecodeScenario(save->applicationData);
  info.frame = save->frame;
  return info;
}

PlayResult ResumePlay(std::span<const std::uint8_t> bytes, const PlayOptions& options,
                      std::span<const MissionModuleEntry> modules,
                      const std::function<void()>& atSavePoint) {
  const PlaySaveInfo info = ReadPlaySave(bytes, modules);
  // Reads the bytes a second time because PlaySaveInfo carries only the entry, scenario and frame,
  // while the hook needs the whole save, and needs it to be modifiable.
  const std::unique_ptr<MissionSaveData> save = Read(bytes);
  // Declared outside the try block so that the handler and the checks after it can still ask the
  // recorder what went wrong.
  ResumeHook hook(*save, atSavePoint);
  PlayOptions resumed = options;
  resumed.hook = &hook;
  // Leaves the replayed frames out of the recorded calls and notes. For a save at frame 200 the
  // trace begins with frame 201, while the counts and phases still cover the whole run.
  resumed.traceAfter = save->frame;
  PlayResult result;
  try {
    result = Play(*info.entry, info.scenario, resumed);
  } catch (const ReplayError& error) {
    // A host call made outside the script thread (MissionTask asks IsEnd before it enters the
    // phase) carries the replay's fault straight out of the frame loop.
    throw PlaySaveError("the save does not replay: " +
                        ReplayRefusal(info.entry->path, hook.Recorder(), -1, error.what()));
  }
  // Play can return normally without having come to the save point, for instance when the hook
  // stopped it on a fault or the script ended early. Such a result is not a resumed run and must
  // not be returned.
  if (!hook.Reached()) {
    // A replay fault explains more than the frame at which the run ended, so it is reported first.
    // If the hook noted no fault frame, the last frame run stands in for it.
    const std::string why =
        !hook.Fault().empty()
            ? ReplayRefusal(info.entry->path, hook.Recorder(),
                            hook.FaultFrame() >= 0 ? hook.FaultFrame() : result.frames,
                            hook.Fault())
            : "the run ended at frame " + std::to_string(result.frames) +
                  ", before the save point at frame " + std::to_string(save->frame);
    throw PlaySaveError("the save does not replay: " + why);
  }
  return result;
}

}  // namespace sortie
