// libFuzzer target: saves edited field by field and sealed again, as anyone can edit a save
// (its checksum is plain FNV-1a), through both ways a save comes back: the engine's restore
// (RecordedMission::Restore) and the command's resume (ResumePlay, what `sortie play --resume`
// runs).
//
// The input: a module of the tree (first byte) and a save point (second byte) pick a genuine
// save on the reference host; then edits of five bytes each, a field (first byte) and a value
// (four bytes, little-endian), change it:
//   version, build identity, arithmetic identity, frame, resume frame, ticks, thread state,
//   calls, call hash, answers, the calls the trail covers: the value given, or (with the
//   field's byte's high bit) the field plus the value as a signed number;
//   a byte of the trail, of the answers, of the play options or of the module path: the value's
//   first byte at the place of its other three;
//   a play option: a line of the options set to a number (the value, signed, or near the
//   limits of a long);
//   the trail, the answers or the play options cut at a length;
//   a line of the play options given twice, left out or moved, or given a value that the play
//   command would not take (a kill schedule, a name, a player level, a flag).
// Whatever the edits: no crash, no undefined behaviour, no unbounded memory or time; a refused
// save leaves no mission, has not reached the live host and says why in one line; the resume
// refuses with PlaySaveError in one line and throws nothing else; play options that the
// resume takes are options that a save may be written with.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/default_host.h"
#include "host/mission_save.h"
#include "sim/play_save.h"
#include "tests/fuzz/fuzz_hosts.h"
#include "tests/save_fields.h"

namespace {

using namespace sortie;
using sortie::testing::SaveFields;

using fuzzing::CountingHost;
using fuzzing::Playable;

constexpr long kSavePoints[] = {0, 6, 61, 600, 1206, 2406};

// The genuine save of a module at a save point, made once; empty when the run ends before.
const std::vector<std::uint8_t>& GenuineSave(const MissionModuleEntry& entry, long frame) {
  static std::map<std::pair<const MissionModuleEntry*, long>, std::vector<std::uint8_t>> saves;
  const auto key = std::make_pair(&entry, frame);
  auto found = saves.find(key);
  if (found == saves.end()) {
    std::vector<std::uint8_t> save;
    try {
      save = PlayAndSave(entry, *ScenarioPreset("clear"), frame).save;
    } catch (const PlaySaveError&) {
    }
    found = saves.emplace(key, std::move(save)).first;
  }
  return found->second;
}

void Abort(const char* what, const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", what, line.c_str());
  std::abort();
}

void SetByte(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  if (bytes.empty()) return;
  bytes[(value >> 8) % bytes.size()] = static_cast<std::uint8_t>(value);
}

void EditOption(std::vector<std::uint8_t>& app, std::uint32_t value, std::uint8_t how) {
  std::string text(app.begin(), app.end());
  std::vector<std::size_t> lines;
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    lines.push_back(at);
    if (text.find('\n', at) == std::string::npos) break;
  }
  if (lines.empty()) return;
  const std::size_t at = lines[value % lines.size()];
  const std::size_t equals = text.find('=', at);
  const std::size_t end = text.find('\n', at);
  if (equals == std::string::npos || end == std::string::npos || equals > end) return;
  const long long numbers[] = {static_cast<std::int32_t>(value),
                               std::numeric_limits<long long>::max(),
                               std::numeric_limits<long long>::min(),
                               24LL * 60 * 60 * 60 + 1,
                               -2,
                               0};
  const std::string number = std::to_string(numbers[how % std::size(numbers)]);
  text.replace(equals + 1, end - equals - 1, number);
  app.assign(text.begin(), text.end());
}

// The play options as lines, and back.
std::vector<std::string> Lines(const std::vector<std::uint8_t>& app) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::uint8_t byte : app) {
    if (byte == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(byte);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
std::vector<std::uint8_t> Joined(const std::vector<std::string>& lines) {
  std::vector<std::uint8_t> app;
  for (const std::string& line : lines) {
    app.insert(app.end(), line.begin(), line.end());
    app.push_back('\n');
  }
  return app;
}

// A line of the options given twice, left out, moved to the end, or given a value from the
// edges of what the play command takes.
void EditLines(std::vector<std::uint8_t>& app, std::uint32_t value, int how) {
  std::vector<std::string> lines = Lines(app);
  if (lines.empty()) return;
  const std::size_t at = value % lines.size();
  const std::string key = lines[at].substr(0, lines[at].find('='));
  static const char* const kValues[] = {
      "-5,-5,-5",   "-1,0,-1", "0,1,-1",  "5184000,5184000,2147483647",
      "0,1,0",      "1,0,5",   "never",   "free",
      "clear",      "idle",    "",        "0",
      "1",          "2",       "99",      "100",
      "2147483647", "-1",      "5184000", "5184001",
      "competent",  "passive"};
  switch (how) {
    case 0:
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
      break;
    case 1:
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    case 2:
      lines.push_back(lines[at]);
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    default:
      lines[at] = key + "=" + kValues[(value >> 8) % std::size(kValues)];
      break;
  }
  app = Joined(lines);
}

void Edit(SaveFields& f, std::uint8_t field, std::uint32_t value) {
  const bool delta = (field & 0x80) != 0;
  const auto change = [&](auto& place) {
    using T = std::remove_reference_t<decltype(place)>;
    place = delta ? static_cast<T>(place + static_cast<T>(static_cast<std::int32_t>(value)))
                  : static_cast<T>(value);
  };
  switch (field & 0x7F) {
    case 0:
      change(f.version);
      break;
    case 1:
      change(f.identity);
      break;
    case 2:
      change(f.arithmetic);
      break;
    case 3:
      change(f.frame);
      break;
    case 4:
      change(f.resumeFrame);
      break;
    case 5:
      change(f.ticks);
      break;
    case 6:
      change(f.state);
      break;
    case 7:
      change(f.calls);
      break;
    case 8:
      change(f.hash);
      break;
    case 9:
      change(f.answers);
      break;
    case 10:
      change(f.trailCalls);
      break;
    case 11:
      SetByte(f.trail, value);
      break;
    case 12:
      SetByte(f.channels, value);
      break;
    case 13:
      SetByte(f.app, value);
      break;
    case 14: {
      std::vector<std::uint8_t> path(f.path.begin(), f.path.end());
      SetByte(path, value);
      f.path.assign(path.begin(), path.end());
      break;
    }
    case 15:
      EditOption(f.app, value, field >> 7);
      break;
    case 16:
      EditOption(f.app, value, static_cast<std::uint8_t>(value >> 24));
      break;
    case 17:
      f.trail.resize(std::min<std::size_t>(f.trail.size(), value % 4096));
      break;
    case 18:
      f.channels.resize(std::min<std::size_t>(f.channels.size(), value % 4096));
      break;
    case 19:
      f.app.resize(std::min<std::size_t>(f.app.size(), value % 4096));
      break;
    case 20:
    case 21:
    case 22:
    case 23:
      EditLines(f.app, value, (field & 0x7F) - 20);
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<const MissionModuleEntry*> modules = Playable();
  if (size < 2 || modules.empty()) return 0;
  const MissionModuleEntry& entry = *modules[data[0] % modules.size()];
  const std::vector<std::uint8_t>& genuine =
      GenuineSave(entry, kSavePoints[data[1] % std::size(kSavePoints)]);
  if (genuine.empty()) return 0;
  SaveFields fields(genuine);
  if (!fields.ok) Abort("a genuine save does not come apart into its fields", entry.path.data());
  for (std::size_t i = 2; i + 5 <= size; i += 5) {
    const std::uint32_t value = static_cast<std::uint32_t>(data[i + 1]) |
                                static_cast<std::uint32_t>(data[i + 2]) << 8 |
                                static_cast<std::uint32_t>(data[i + 3]) << 16 |
                                static_cast<std::uint32_t>(data[i + 4]) << 24;
    Edit(fields, data[i], value);
  }
  const std::vector<std::uint8_t> save = fields.Save();

  // The engine's restore.
  const MissionSaveRead read = ReadMissionSave(save);
  if (!read.save) {
    if (read.error.empty() || read.error.find('\n') != std::string::npos) {
      Abort("a refusal is not one line", read.error);
    }
    return 0;
  }
  // A save far on replays for long; its bounds are the reader's, checked above.
  if (read.save->frame > 20000) return 0;
  {
    CountingHost live;
    RecordedMission::Restored restored = RecordedMission::Restore(save, MissionModules(), live);
    if (!restored.mission) {
      if (live.calls != 0 || restored.error.empty() ||
          restored.error.find('\n') != std::string::npos) {
        Abort("a refused save reached the live host or gave no one line", restored.error);
      }
    } else {
      for (int i = 0; i < 120; ++i)
        restored.mission->Step();
    }
  }

  // The command's resume: the reference host rebuilt by the replay, then the rest of the run.
  try {
    const PlaySaveInfo info = ReadPlaySave(save);
    // What the resume takes, a save may hold: written again, it reads back the same.
    if (const auto problem = PlayOptionsProblem(info.scenario)) {
      Abort("the resume took play options that no save may hold", *problem);
    }
    if (EncodeScenario(DecodeScenario(EncodeScenario(info.scenario))) !=
        EncodeScenario(info.scenario)) {
      Abort("the play options do not read back as written", info.scenario.name);
    }
    if (info.scenario.frameBudget > 20000) return 0;
    ResumePlay(save);
  } catch (const PlaySaveError& error) {
    const std::string line = error.what();
    if (line.empty() || line.find('\n') != std::string::npos) {
      Abort("a refused resume is not one line", line);
    }
  }
  return 0;
}
