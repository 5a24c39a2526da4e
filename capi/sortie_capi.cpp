// The C interface over host/: a MissionHost that calls the engine's table of function
// pointers, a mission handle that owns the module instance and its frame loop, and readers of
// the headers and the catalogue. Every entry point catches what the C++ side may throw, so
// nothing but a status and a message reaches the engine.
#include "sortie/sortie.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/define_names.h"
#include "host/mission_catalogue.h"
#include "host/mission_driver.h"
#include "host/mission_host.h"
#include "host/mission_save.h"
#include "host/module_tree.h"
#include "host/recording_host.h"
#include "host/standard_output.h"

static_assert(SORTIE_TICK_FRAMES == sortie::MissionDriver::kTickFrames,
              "the C interface's tick is the driver's");

namespace {

using namespace sortie;

// The result borrows the bytes of `text`: nothing is copied and no NUL is added. Whoever hands it
// to the engine must keep the viewed string alive for as long as the header promises for that
// call.
sortie_text Text(std::string_view text) noexcept {
  return {text.data(), text.size()};
}
sortie_position Pos(Position pos) noexcept {
  return {pos.x, pos.y, pos.z};
}
// The inverse of Pos for an answer that comes back from the engine: the number and all three
// coordinates cross, whichever of the two the key asked for.
WorkData Work(sortie_work_data data) noexcept {
  return {data.number, {data.pos.x, data.pos.y, data.pos.z}};
}

// Fills `error` (when given) with a status and one line, cut at a UTF-8 character boundary.
sortie_status Fail(sortie_error* error, sortie_status status, std::string_view message) noexcept {
  // Callers may pass a null `error`; they then get the bare status. The message is copied into the
  // caller's own struct, so it stays readable after the string it came from, or the mission
  // itself, is gone.
  if (error != nullptr) {
    error->status = status;
    std::size_t size = std::min(message.size(), sizeof error->message - 1);
    // Only a message that was cut needs the search for a boundary. With 300 bytes the cut starts
    // at 255; if a three-byte character fills bytes 254 to 256, byte 255 is a continuation byte
    // (10xxxxxx), so size steps back to 254, which is a lead byte, and the whole character is left
    // out.
    if (size < message.size()) {
      while (size > 0 && (static_cast<unsigned char>(message[size]) & 0xC0) == 0x80)
        --size;
    }
    std::memcpy(error->message, message.data(), size);
    error->message[size] = '\0';
  }
  return status;
}

// Clears an earlier message as well, so an engine that reuses one sortie_error over many calls
// does not read the text of an old failure beside SORTIE_OK.
sortie_status Ok(sortie_error* error) noexcept {
  if (error != nullptr) {
    error->status = SORTIE_OK;
    error->message[0] = '\0';
  }
  return SORTIE_OK;
}

// Runs `body` (which gives a status) and turns any exception into a status with a message.
// (Built without exceptions nothing is thrown: every error is a status already, and running out
// of memory ends the process.)
template <class Body>
sortie_status Guarded(sortie_error* error, Body&& body) noexcept {
#if defined(__cpp_exceptions)
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return Fail(error, SORTIE_ERROR_MEMORY, "out of memory");
  } catch (const std::exception& e) {
    return Fail(error, SORTIE_ERROR_INTERNAL, e.what());
  } catch (...) {
    return Fail(error, SORTIE_ERROR_INTERNAL, "an unknown exception was caught");
  }
#else
  (void)error;
  return body();
#endif
}

// The two WORK operations as a table before version 2 has them: the answer returned by value.
struct WorkByValue {
  sortie_work_data (*GetGameSceneWorkData)(void* user, int key) = nullptr;
  sortie_work_data (*GetGameSceneWorkDataOf)(void* user, int key, int index) = nullptr;
};

// The engine's table as a MissionHost. A null member is an operation the engine does not
// handle: an action does nothing, a query answers 0.
class CallbackHost final : public MissionHost, public StandardOutput {
 public:
  CallbackHost(const sortie_host& table, const WorkByValue& byValue, void* user)
      : t_(table), byValue_(byValue), u_(user) {}
  bool HasStandardOutput() const { return t_.StandardOutput != nullptr; }

  // Every operation, made from host/mission_operations.def: the table's member of the
  // operation's id, called straight from the copy of the table with the C forms of the
  // arguments.
#define SORTIE_OP_PARAM(type, name, family) , ToC(name)
#define SORTIE_OPERATION(id, name, kind, result, params)                                       \
  SORTIE_OP_CXX_RESULT(result) name(SORTIE_OP_SIGNATURE(params)) override {                    \
    return Forward<Operation::id, SORTIE_OP_CXX_RESULT(result)>(t_.id SORTIE_OP_EACH(params)); \
  }
#include "host/mission_operations.def"
#undef SORTIE_OP_PARAM

  void WriteLine(std::string_view line) override {
    Call<void>(t_.StandardOutput, Text(line));
  }

 private:
  // Numbers cross as they are; positions, texts and work data in their C forms.
  template <class T>
  static T ToC(T value) noexcept {
    return value;
  }
  static sortie_position ToC(Position value) noexcept {
    return Pos(value);
  }
  static sortie_text ToC(std::string_view value) noexcept {
    return Text(value);
  }
  // Every operation passes here with its id: the place to watch one (`if constexpr (op ==
  // Operation::SetMissionFailure)`) without writing its member by hand. A WORK answer comes
  // back through its out-parameter, zeroed first, or from an older table's member that returns
  // it by value.
  template <Operation op, class R, class Fn, class... Args>
  R Forward(Fn fn, Args... args) {
    if constexpr (std::is_same_v<R, WorkData>) {
      sortie_work_data answer{};
      if (fn != nullptr) {
        fn(u_, args..., &answer);
      } else if constexpr (op == Operation::GetGameSceneWorkData) {
        if (byValue_.GetGameSceneWorkData != nullptr)
          answer = byValue_.GetGameSceneWorkData(u_, args...);
      } else if constexpr (op == Operation::GetGameSceneWorkDataOf) {
        if (byValue_.GetGameSceneWorkDataOf != nullptr)
          answer = byValue_.GetGameSceneWorkDataOf(u_, args...);
      }
      return Work(answer);
    } else {
      return Call<R>(fn, args...);
    }
  }
  // A null member: an action does nothing, a query answers 0.
  template <class R, class Fn, class... Args>
  R Call(Fn fn, Args... args) {
    if constexpr (std::is_void_v<R>) {
      if (fn != nullptr) fn(u_, args...);
    } else {
      return fn != nullptr ? fn(u_, args...) : R{};
    }
  }

  const sortie_host t_;
  const WorkByValue byValue_;
  void* const u_;
};

// The table of version 2, member for member: its size, StandardOutput, then one function
// pointer per operation in the list's order. Members are only appended: a new operation goes
// at the end of the list, under a new SORTIE_CAPI_VERSION, and the sizes of the earlier
// versions stay known (kKnownTables).
constexpr std::size_t kPointer = sizeof(void (*)(void*));
static_assert(offsetof(sortie_host, size) == 0 && sizeof(std::size_t) == kPointer &&
              offsetof(sortie_host, StandardOutput) == kPointer);
#define SORTIE_OPERATION(id, name, kind, result, params)                                     \
  static_assert(                                                                             \
      offsetof(sortie_host, id) == (2 + static_cast<std::size_t>(Operation::id)) * kPointer, \
      "sortie_host." #id " is not where the operation list puts it");                        \
  static_assert(                                                                             \
      offsetof(sortie_host_v1, id) == static_cast<std::size_t>(Operation::id) * kPointer,    \
      "sortie_host_v1." #id " moved");
#include "host/mission_operations.def"
static_assert(sizeof(sortie_host) == (kOperationCount + 2) * kPointer);
static_assert(SORTIE_CAPI_VERSION != 2 || kOperationCount == 65,
              "a new operation grows sortie_host: a new SORTIE_CAPI_VERSION, and the size of "
              "version 2's table stays in kKnownTables");
// The frozen table of version 1: 65 operations, then StandardOutput.
static_assert(offsetof(sortie_host_v1, StandardOutput) == 65 * kPointer &&
              sizeof(sortie_host_v1) == 66 * kPointer);

// The sizes of the tables this library takes through sortie_mission_open, with their version.
struct KnownTable {
  std::size_t size;
  int version;
};
constexpr KnownTable kKnownTables[] = {{sizeof(sortie_host), 2}};
static_assert(sizeof(sortie_host) < 4096, "a stated size is told from version 1's SetWait by it");

// The engine's table as the library keeps it, or why it is refused.
std::optional<sortie_host> TableOf(const sortie_host& host, sortie_error* error,
                                   sortie_status& status) noexcept {
  for (const KnownTable& known : kKnownTables) {
    if (host.size == known.size) {
      sortie_host table{};
      std::memcpy(&table, &host, known.size);  // members past an older table's end stay null
      return table;
    }
  }
  char line[240];
  std::snprintf(
      line, sizeof line,
      "the host table states %zu bytes; this library (interface version %d) takes a "
      "table of %zu bytes (version 2): set size to SORTIE_HOST_SIZE%s",
      host.size, SORTIE_CAPI_VERSION, sizeof(sortie_host),
      host.size > sizeof(sortie_host) ? "; the engine's header is newer than the library" : "");
  status = Fail(error, SORTIE_ERROR_VERSION, line);
  return std::nullopt;
}

// A table of version 1 as a table of this version.
std::optional<sortie_host> TableOf(const sortie_host_v1& old, WorkByValue& byValue,
                                   sortie_error* error, sortie_status& status) noexcept {
  // A table that states its size begins with a small number, where version 1's begins with
  // SetWait: null or a function's address, never inside the first page.
  std::size_t first = 0;
  std::memcpy(&first, &old, sizeof first);
  if (first != 0 && first < 4096) {
    status = Fail(error, SORTIE_ERROR_VERSION,
                  "the host table states its size: it is a sortie_host, for "
                  "sortie_mission_open (sortie_mission_load takes the table of headers before "
                  "version 2)");
    return std::nullopt;
  }
  sortie_host table{};
  table.size = sizeof table;
  table.StandardOutput = old.StandardOutput;
#define SORTIE_WORK_VOID(id) table.id = old.id;
#define SORTIE_WORK_TRUTH(id) table.id = old.id;
#define SORTIE_WORK_INDEX(id) table.id = old.id;
#define SORTIE_WORK_REAL(id) table.id = old.id;
#define SORTIE_WORK_WORK(id) byValue.id = old.id;
#define SORTIE_OPERATION(id, name, kind, result, params) SORTIE_WORK_##result(id)
#include "host/mission_operations.def"
#undef SORTIE_WORK_WORK
#undef SORTIE_WORK_REAL
#undef SORTIE_WORK_INDEX
#undef SORTIE_WORK_TRUTH
#undef SORTIE_WORK_VOID
  return table;
}

// sortie_condition_name and sortie_catalogue_availability cast between the two enums by number,
// with no table in between. Reordering either enum alone would give conditions the wrong names;
// this stops the build instead.
static_assert(static_cast<int>(Condition::kShowPlayerLv) == SORTIE_CONDITION_SHOW_PLAYER_LV &&
                  static_cast<int>(Condition::kShowClearMissionID) ==
                      SORTIE_CONDITION_SHOW_CLEAR_MISSION_ID &&
                  static_cast<int>(Condition::kPlayPlayerLv) == SORTIE_CONDITION_PLAY_PLAYER_LV &&
                  static_cast<int>(Condition::kPlayClearMissionID) ==
                      SORTIE_CONDITION_PLAY_CLEAR_MISSION_ID &&
                  static_cast<int>(Condition::kPlayClearMissionRank) ==
                      SORTIE_CONDITION_PLAY_CLEAR_MISSION_RANK &&
                  static_cast<int>(Condition::kPlayWeek) == SORTIE_CONDITION_PLAY_WEEK,
              "the C conditions are the catalogue's, in its order");

sortie_state StateOf(ScriptThread::State state) noexcept {
  switch (state) {
    case ScriptThread::State::Idle:
      return SORTIE_STATE_IDLE;
    case ScriptThread::State::Suspended:
      return SORTIE_STATE_SUSPENDED;
    case ScriptThread::State::Faulted:
      return SORTIE_STATE_FAULTED;
  }
  // Reached only for a value outside the three enumerators. The switch has no default, so a
  // compiler that checks enum switches can point out a state added later.
  return SORTIE_STATE_FAULTED;
}

// Flattens a definition into the C struct without copying its texts or its difficulty table: those
// members point into `h`, so `h` has to outlive every use of `out`.
void FillHeader(const MissionDefinition& h, sortie_header& out) noexcept {
  const auto optionalInt = [](const std::optional<int>& v) {
    // Keeps "left out" apart from "declared as 0": an empty optional gives {0, 0}, a declared 0
    // gives {1, 0}, and a declared 3 gives {1, 3}.
    return sortie_optional_int{v.has_value() ? 1 : 0, v.value_or(0)};
  };
  const auto optionalReal = [](const std::optional<double>& v) {
    return sortie_optional_real{v.has_value() ? 1 : 0, v.value_or(0.0)};
  };
  out = {};
  out.id = h.id;
  out.missionLv = h.missionLv;
  out.missionType = h.missionType;
  out.missionCategory = h.missionCategory;
  out.subMissionFlag = h.subMissionFlag;
  out.sortOrder = h.sortOrder;
  out.comingSoonFlag = optionalInt(h.comingSoonFlag);
  out.missionLabel_jp = Text(h.missionLabel_jp);
  out.missionLabel_en = Text(h.missionLabel_en);
  out.missionTitle_jp = Text(h.missionTitle_jp);
  out.missionTitle_en = Text(h.missionTitle_en);
  out.missionImagePath = Text(h.missionImagePath);
  out.missionDescription_jp = Text(h.missionDescription_jp);
  out.missionDescription_en = Text(h.missionDescription_en);
  out.missionBonusCount = h.missionBonus.size();
  out.fieldID = h.fieldID;
  out.missionDiffTable = h.missionDiffTable.data();
  out.missionDiffTableSize = h.missionDiffTable.size();
  out.homePositionSettingFlag = optionalInt(h.homePositionSettingFlag);
  out.playerFleetShipNum = optionalInt(h.playerFleetShipNum);
  out.showPlayerLv = h.showPlayerLv;
  out.showClearMissionID = h.showClearMissionID;
  out.playPlayerLv = h.playPlayerLv;
  out.playClearMissionID = h.playClearMissionID;
  out.playClearMissionRank = optionalInt(h.playClearMissionRank);
  out.playWeek = optionalInt(h.playWeek);
  out.usePlayCost = h.usePlayCost;
  out.missionTorpedoMixRate = optionalReal(h.missionTorpedoMixRate);
  out.missionAttackValRate = optionalReal(h.missionAttackValRate);
  // The optional fields above show what the module wrote; these show what the host makes of it,
  // defaults included. Both come from the same definition, so an engine can tell a default from a
  // declared value that happens to be equal.
  const HeaderReading reading = ReadHeader(h);
  out.reading.comingSoonFlag = reading.comingSoonFlag;
  out.reading.homePositionSettingFlag = reading.homePositionSettingFlag;
  out.reading.playerFleetShipNum = reading.playerFleetShipNum;
  out.reading.playClearMissionRank = reading.playClearMissionRank;
  out.reading.playWeek = reading.playWeek;
  out.reading.missionTorpedoMixRate = reading.missionTorpedoMixRate;
  out.reading.missionAttackValRate = reading.missionAttackValRate;
  // sortie_header_bonus casts this back to a MissionDefinition to reach the rewards, which the C
  // struct only counts. The two places must agree on the type, since the void pointer hides it
  // from the compiler.
  out.internal = &h;
}

void FillModule(const MissionModuleEntry& entry, sortie_module& out) {
  out.path = Text(entry.path);
  out.listed = entry.listed ? 1 : 0;
  // The same test by which sortie_mission_load and sortie_mission_restore refuse a module as
  // SORTIE_ERROR_NOT_PLAYABLE; its header can be read either way.
  out.playable = entry.load != nullptr ? 1 : 0;
  FillHeader(entry.header(), out.header);
}

}  // namespace

struct sortie_mission {
  std::unique_ptr<CallbackHost> host;
  // Between the module and the engine's table: keeps the answers, so that the mission can be
  // saved at any frame.
  std::unique_ptr<RecordingHost> recorder;
  const MissionModuleEntry* entry = nullptr;
  std::unique_ptr<MissionModule> module;
  std::optional<MissionDriver> driver;
  bool started = false;
  // Set while the script runs (and so while the engine's callbacks run): a call that would
  // enter the script again is refused, and a free waits for the running call to return.
  bool running = false;
  bool freeWhenReturned = false;
  // The engine keeps its own frame count (sortie_mission_tick, _resume): no save then.
  bool ownFrames = false;
  // Set when an exception came out of an entry into the script: a host callback that threw
  // where the runtime called it outside the script's own frames (MissionTask asks IsEnd before
  // it enters the phase), or memory that ran out. The mission is stopped as a faulted script
  // is: every later call is refused and nothing is saved. `fault` says why.
  bool faulted = false;
  std::string fault;
  // Where a save is written before it is copied out; kept, so that saving again allocates
  // nothing.
  mutable std::vector<std::uint8_t> saveBytes;
  mutable std::vector<std::uint8_t> applicationData;
  // The engine's own data of the save this mission was restored from.
  std::vector<std::uint8_t> engineData;
};

struct sortie_catalogue {
  MissionCatalogue catalogue;
};

namespace {

// Refuses a call on a null mission or from inside one of its callbacks.
sortie_status Enterable(const sortie_mission* mission, sortie_error* error,
                        const char* what) noexcept {
  // SORTIE_OK is 0 and every refusal is not, so callers can write `if (const sortie_status refused
  // = Enterable(...))` and return what they got.
  if (mission == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the mission is null");
  if (mission->running) {
    // A buffer on the stack keeps this noexcept function free of allocation; snprintf cuts a line
    // that would not fit and still ends it with a NUL.
    char line[160];
    std::snprintf(line, sizeof line, "%s was called from inside a host callback of the mission",
                  what);
    return Fail(error, SORTIE_ERROR_STATE, line);
  }
  return SORTIE_OK;
}

// A mission can stop in two ways: the script thread records a fault of its own, or FaultMission
// sets the flag for an exception that passed the thread by. In the second case the thread may
// still call itself idle, so both have to be asked.
bool Faulted(const sortie_mission* mission) noexcept {
  return mission->faulted ||
         mission->module->Thread().CurrentState() == ScriptThread::State::Faulted;
}

// Picks the text from the same source that Faulted found, the handle's flag first. It returns a
// reference into the mission or its thread, so a caller that may outlive the mission has to copy
// it.
const std::string& FaultText(const sortie_mission* mission) noexcept {
  return mission->faulted ? mission->fault : mission->module->Thread().Fault();
}

// Stops the mission for an exception that came out of an entry into the script.
[[maybe_unused]] sortie_status FaultMission(sortie_mission* mission, sortie_error* error,
                                            std::string_view what) noexcept {
  mission->faulted = true;
#if defined(__cpp_exceptions)
  try {
#endif
    mission->fault =
        std::string(mission->entry->path) +
        ": the mission was stopped: an exception came out of a host callback: " + std::string(what);
#if defined(__cpp_exceptions)
  } catch (...) {
    mission->fault.clear();
  }
#endif
  return Fail(error, SORTIE_ERROR_FAULT,
              mission->fault.empty() ? std::string_view("the mission was stopped")
                                     : std::string_view(mission->fault));
}

// Runs one entry into the script and settles the result: a stopped script is SORTIE_ERROR_FAULT
// with the fault's text. An exception out of the entry (a host callback that threw outside the
// script's frames, where the script thread does not catch it) stops the mission too.
template <class Entry>
sortie_status Enter(sortie_mission* mission, sortie_error* error, Entry&& entry) noexcept {
  mission->running = true;
  const sortie_status status = Guarded(error, [&] {
#if defined(__cpp_exceptions)
    try {
      entry();
    } catch (const std::exception& e) {
      return FaultMission(mission, error, e.what());
    } catch (...) {
      return FaultMission(mission, error, "an unknown exception");
    }
#else
    entry();
#endif
    if (mission->module->Thread().CurrentState() == ScriptThread::State::Faulted) {
      return Fail(error, SORTIE_ERROR_FAULT, mission->module->Thread().Fault());
    }
    return Ok(error);
  });
  mission->running = false;
  if (mission->freeWhenReturned) delete mission;
  return status;
}

sortie_status RefuseFaulted(const sortie_mission* mission, sortie_error* error) noexcept {
  return Fail(error, SORTIE_ERROR_FAULT, FaultText(mission));
}

}  // namespace

extern "C" {

int sortie_capi_version(void) {
  return SORTIE_CAPI_VERSION;
}

sortie_text sortie_text_of(const char* string) {
  // Borrows the caller's string. The null case points at a literal, so `data` can be read as an
  // empty string too.
  return string == nullptr ? sortie_text{"", 0} : sortie_text{string, std::strlen(string)};
}

const char* sortie_status_name(sortie_status status) {
  // By its bits: a C caller may pass any int, which a C++ enum need not hold.
  int value = 0;
  static_assert(sizeof value == sizeof status);
  std::memcpy(&value, &status, sizeof value);
  switch (value) {
    case SORTIE_OK:
      return "SORTIE_OK";
    case SORTIE_ERROR_ARGUMENT:
      return "SORTIE_ERROR_ARGUMENT";
    case SORTIE_ERROR_UNKNOWN_MODULE:
      return "SORTIE_ERROR_UNKNOWN_MODULE";
    case SORTIE_ERROR_NOT_PLAYABLE:
      return "SORTIE_ERROR_NOT_PLAYABLE";
    case SORTIE_ERROR_STATE:
      return "SORTIE_ERROR_STATE";
    case SORTIE_ERROR_FAULT:
      return "SORTIE_ERROR_FAULT";
    case SORTIE_ERROR_CATALOGUE:
      return "SORTIE_ERROR_CATALOGUE";
    case SORTIE_ERROR_MEMORY:
      return "SORTIE_ERROR_MEMORY";
    case SORTIE_ERROR_INTERNAL:
      return "SORTIE_ERROR_INTERNAL";
    case SORTIE_ERROR_SAVE:
      return "SORTIE_ERROR_SAVE";
    case SORTIE_ERROR_VERSION:
      return "SORTIE_ERROR_VERSION";
    default:
      break;
  }
  return "unknown";
}

sortie_status sortie_define_value(sortie_text name, int* value, sortie_error* error) {
  // A null pointer is accepted together with size 0, as the header allows for an empty text; only
  // a null pointer with a length is an error.
  if (value == nullptr || (name.data == nullptr && name.size != 0)) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the name or the value's place is null");
  }
  const std::string_view text(name.size == 0 ? "" : name.data, name.size);
  const std::optional<int> found = ValueOf(text);
  if (!found) {
    // Joining the name into the message allocates, hence the guard. `*value` is left as it was.
    return Guarded(error, [&] {
      return Fail(error, SORTIE_ERROR_ARGUMENT,
                  "'" + std::string(text) + "' is no value of define");
    });
  }
  *value = *found;
  return Ok(error);
}

sortie_text sortie_define_name(sortie_text family, int value) {
  if (family.data == nullptr) return {"", 0};
  // Two different misses end in the same empty text: a family that does not exist is caught here,
  // a value outside the family is left to ValueName.
  const std::optional<Family> found = FamilyByName(std::string_view(family.data, family.size));
  return found ? Text(ValueName(*found, value)) : sortie_text{"", 0};
}

}  // extern "C"

namespace {

// Loads the module into a fresh mission bound to the engine's table (already checked). On
// failure nothing is handed back and nothing of the attempt remains.
sortie_status LoadMission(sortie_text module, const sortie_host& table, const WorkByValue& byValue,
                          void* user, sortie_mission** out, sortie_error* error) noexcept {
  if (module.data == nullptr && module.size != 0) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the module's path is null");
  }
  return Guarded(error, [&] {
    const std::string_view name(module.size == 0 ? "" : module.data, module.size);
    std::string why;
    const MissionModuleEntry* entry = FindModule(MissionModules(), name, why);
    if (entry == nullptr) return Fail(error, SORTIE_ERROR_UNKNOWN_MODULE, why);
    if (entry->load == nullptr) {
      return Fail(error, SORTIE_ERROR_NOT_PLAYABLE,
                  std::string(entry->path) + ": its phases are not built yet");
    }
    auto mission = std::make_unique<sortie_mission>();
    mission->host = std::make_unique<CallbackHost>(table, byValue, user);
    mission->recorder = std::make_unique<RecordingHost>(*mission->host);
    mission->entry = entry;
    mission->module = entry->load(*mission->recorder);
    if (mission->host->HasStandardOutput()) {
      if (StandardOutputWriter* writer = mission->module->StandardOutputOf()) {
        writer->SetStandardOutput(mission->host.get());
      }
    }
    mission->driver.emplace(*mission->module);
    // The warning goes out before the mission is handed over: should the engine's
    // StandardOutput throw, the load fails and hands back nothing.
    const std::string problem = ArithmeticProblem();
    if (!problem.empty() && mission->host->HasStandardOutput()) mission->host->WriteLine(problem);
    *out = mission.release();
    return problem.empty() ? Ok(error) : Fail(error, SORTIE_OK, problem);
  });
}

}  // namespace

extern "C" {

sortie_status sortie_mission_open(sortie_text module, const sortie_host* host, void* user,
                                  sortie_mission** out, sortie_error* error) {
  if (out == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the mission's place is null");
  *out = nullptr;
  if (host == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the host table is null");
  sortie_status refused = SORTIE_OK;
  const std::optional<sortie_host> table = TableOf(*host, error, refused);
  if (!table) return refused;
  return LoadMission(module, *table, WorkByValue{}, user, out, error);
}

sortie_status sortie_mission_load(sortie_text module, const sortie_host_v1* host, void* user,
                                  sortie_mission** out, sortie_error* error) {
  if (out == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the mission's place is null");
  *out = nullptr;
  if (host == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the host table is null");
  sortie_status refused = SORTIE_OK;
  WorkByValue byValue;
  const std::optional<sortie_host> table = TableOf(*host, byValue, error, refused);
  if (!table) return refused;
  return LoadMission(module, *table, byValue, user, out, error);
}

void sortie_mission_free(sortie_mission* mission) {
  if (mission == nullptr) return;
  // Reached when a host callback frees the mission that called it. Deleting now would destroy the
  // coroutines and the host while they are still on the call stack, so Enter does it once the
  // script has returned.
  if (mission->running) {
    mission->freeWhenReturned = true;
    return;
  }
  delete mission;
}

sortie_status sortie_mission_set_debug(sortie_mission* mission, int on, sortie_error* error) {
  if (const sortie_status refused = Enterable(mission, error, "sortie_mission_set_debug")) {
    return refused;
  }
  if (mission->started) {
    return Fail(error, SORTIE_ERROR_STATE, "the debug switch is set before the mission starts");
  }
  if (!mission->module->HasPhaseRunner()) {
    return Fail(error, SORTIE_ERROR_STATE, "this module has no debug switch");
  }
  if (on != 0) mission->module->DebugOn();
  return Ok(error);
}

sortie_status sortie_mission_start(sortie_mission* mission, sortie_error* error) {
  if (const sortie_status refused = Enterable(mission, error, "sortie_mission_start")) {
    return refused;
  }
  if (mission->started) return Fail(error, SORTIE_ERROR_STATE, "the mission has started already");
  // Set before the entry, so a start that faults cannot be repeated and a later step meets the
  // fault check instead of "has not started". Enter may also delete the mission, so nothing can be
  // set afterwards.
  mission->started = true;
  return Enter(mission, error, [mission] { mission->driver->Start(); });
}

sortie_status sortie_mission_step(sortie_mission* mission, sortie_error* error) {
  if (const sortie_status refused = Enterable(mission, error, "sortie_mission_step")) {
    return refused;
  }
  if (!mission->started) return Fail(error, SORTIE_ERROR_STATE, "the mission has not started");
  // A stopped mission answers each further step with the same fault and text, without entering the
  // script.
  if (Faulted(mission)) return RefuseFaulted(mission, error);
  return Enter(mission, error, [mission] { mission->driver->Step(); });
}

sortie_status sortie_mission_tick(sortie_mission* mission, sortie_error* error) {
  if (const sortie_status refused = Enterable(mission, error, "sortie_mission_tick")) {
    return refused;
  }
  if (!mission->started) return Fail(error, SORTIE_ERROR_STATE, "the mission has not started");
  // Asked separately from the thread's state: after an exception outside the script's own frames
  // the thread can still be idle, and the switch below would then let the tick through.
  if (mission->faulted) return RefuseFaulted(mission, error);
  switch (mission->module->Thread().CurrentState()) {
    case ScriptThread::State::Idle:
      // Set on the first tick or resume and not reset by any call here. From then on the driver's
      // frame count no longer describes the run, so saving is refused and the outcome and over
      // frames are given as -1.
      mission->ownFrames = true;
      return Enter(mission, error,
                   [mission] { mission->module->Thread().Call(mission->module->MissionTask()); });
    case ScriptThread::State::Suspended:
      return Fail(error, SORTIE_ERROR_STATE,
                  "MissionTask is not called while the script waits; resume it when its frames "
                  "have passed");
    case ScriptThread::State::Faulted:
      break;
  }
  return RefuseFaulted(mission, error);
}

sortie_status sortie_mission_resume(sortie_mission* mission, sortie_error* error) {
  if (const sortie_status refused = Enterable(mission, error, "sortie_mission_resume")) {
    return refused;
  }
  // No test of `started` is needed: a script that has not started does not wait, so it falls into
  // the idle case below and is refused there.
  if (mission->faulted) return RefuseFaulted(mission, error);
  switch (mission->module->Thread().CurrentState()) {
    case ScriptThread::State::Suspended:
      mission->ownFrames = true;
      return Enter(mission, error, [mission] { mission->module->Thread().Resume(); });
    case ScriptThread::State::Idle:
      return Fail(error, SORTIE_ERROR_STATE, "the script does not wait: nothing to resume");
    case ScriptThread::State::Faulted:
      break;
  }
  return RefuseFaulted(mission, error);
}

// The save's application data: the mission's debug switch, which the restored mission needs
// set before its replay as the saved one had it, then the engine's own data (none: the one
// byte of saves made before the engine could give its data).
constexpr std::uint8_t kDebugOff = 0;
// Also the upper limit when a save is read: sortie_mission_restore refuses a larger byte, so a new
// value here means a new limit there.
constexpr std::uint8_t kDebugOn = 1;

sortie_status sortie_mission_save(const sortie_mission* mission, uint8_t* buffer, size_t capacity,
                                  size_t* size, sortie_error* error) {
  return sortie_mission_save_with(mission, nullptr, 0, buffer, capacity, size, error);
}

void sortie_mission_engine_data(const sortie_mission* mission, const uint8_t** data, size_t* size) {
  const bool some = mission != nullptr && !mission->engineData.empty();
  if (data != nullptr) *data = some ? mission->engineData.data() : nullptr;
  if (size != nullptr) *size = some ? mission->engineData.size() : 0;
}

sortie_status sortie_mission_save_with(const sortie_mission* mission, const uint8_t* engine_data,
                                       size_t engine_size, uint8_t* buffer, size_t capacity,
                                       size_t* size, sortie_error* error) {
  if (mission == nullptr || size == nullptr || (buffer == nullptr && capacity != 0) ||
      (engine_data == nullptr && engine_size != 0)) {
    return Fail(error, SORTIE_ERROR_ARGUMENT,
                "the mission, the buffer, the engine's data or the size's place is null");
  }
  *size = 0;
  if (mission->running) {
    return Fail(error, SORTIE_ERROR_STATE,
                "sortie_mission_save was called from inside a host callback of the mission");
  }
  if (!mission->started) return Fail(error, SORTIE_ERROR_STATE, "the mission has not started");
  if (Faulted(mission)) {
    return Fail(error, SORTIE_ERROR_FAULT,
                "the mission was stopped; there is nothing to save: " + FaultText(mission));
  }
  if (mission->ownFrames) {
    return Fail(error, SORTIE_ERROR_STATE,
                "saving needs the library's frame loop (sortie_mission_step), not "
                "sortie_mission_tick and _resume");
  }
  return Guarded(error, [&] {
    std::vector<std::uint8_t>& bytes = mission->saveBytes;
    // The application data: the debug switch, then the engine's own bytes.
    std::vector<std::uint8_t>& data = mission->applicationData;
    data.assign(1, mission->module->DebugEnabled() ? kDebugOn : kDebugOff);
    if (engine_size != 0) data.insert(data.end(), engine_data, engine_data + engine_size);
    bytes.clear();
    const std::string problem =
        WriteMissionSave(bytes, mission->entry->path, mission->entry->buildIdentity,
                         *mission->driver, *mission->recorder, data);
    if (!problem.empty()) return Fail(error, SORTIE_ERROR_STATE, problem);
    *size = bytes.size();
    if (buffer == nullptr && capacity == 0) return Ok(error);  // the size query
    if (bytes.size() > capacity) {
      return Fail(error, SORTIE_ERROR_ARGUMENT,
                  "the buffer holds " + std::to_string(capacity) + " bytes; the save takes " +
                      std::to_string(bytes.size()));
    }
    std::copy(bytes.begin(), bytes.end(), buffer);
    return Ok(error);
  });
}

}  // extern "C"

namespace {

sortie_status RestoreMission(const uint8_t* save, size_t size, const sortie_host& table,
                             const WorkByValue& byValue, void* user, sortie_mission** out,
                             sortie_error* error) noexcept {
  if (save == nullptr && size != 0) return Fail(error, SORTIE_ERROR_ARGUMENT, "the save is null");
  return Guarded(error, [&] {
    const std::span<const std::uint8_t> bytes(save == nullptr ? nullptr : save, size);
    MissionSaveRead read = ReadMissionSave(bytes);
    if (!read.save) return Fail(error, SORTIE_ERROR_SAVE, read.error);
    MissionSaveData& data = *read.save;
    const MissionModuleEntry* entry = nullptr;
    for (const MissionModuleEntry& candidate : MissionModules()) {
      if (candidate.path == data.module) entry = &candidate;
    }
    if (entry == nullptr) {
      return Fail(error, SORTIE_ERROR_SAVE,
                  "the save is of module " + EscapedSaveText(data.module) +
                      ", which this build does not have");
    }
    if (std::string problem = CheckSaveModule(data, *entry); !problem.empty()) {
      return Fail(error, SORTIE_ERROR_SAVE, problem);
    }
    if (entry->load == nullptr) {
      return Fail(error, SORTIE_ERROR_NOT_PLAYABLE,
                  std::string(entry->path) + ": its phases are not built yet");
    }
    if (data.applicationData.empty() || data.applicationData[0] > kDebugOn) {
      return Fail(error, SORTIE_ERROR_SAVE, "the save was not made through this interface");
    }
    auto mission = std::make_unique<sortie_mission>();
    mission->host = std::make_unique<CallbackHost>(table, byValue, user);
    mission->recorder = std::make_unique<RecordingHost>(*mission->host);
    mission->entry = entry;
    mission->module = entry->load(*mission->recorder);
    if (data.applicationData[0] == kDebugOn && mission->module->HasPhaseRunner()) {
      mission->module->DebugOn();
    }
    mission->driver.emplace(*mission->module);
    // The replay's lines of standard output were written when the mission first ran them.
    struct Discard final : StandardOutput {
      void WriteLine(std::string_view) override {}
    } discard;
    StandardOutputWriter* writer = mission->module->StandardOutputOf();
    if (writer != nullptr) writer->SetStandardOutput(&discard);
    BeginSaveReplay(*mission->recorder, data);
    const std::string problem = ReplayToSavePoint(data, *mission->recorder, *mission->driver);
    if (writer != nullptr) {
      writer->SetStandardOutput(mission->host->HasStandardOutput() ? mission->host.get() : nullptr);
    }
    if (!problem.empty()) {
      return Fail(error, SORTIE_ERROR_SAVE, "the save does not replay: " + problem);
    }
    mission->engineData.assign(data.applicationData.begin() + 1, data.applicationData.end());
    mission->started = true;
    *out = mission.release();
    // A build of other arithmetic says so here as it does at sortie_mission_load.
    if (const std::string arithmetic = ArithmeticProblem(); !arithmetic.empty()) {
      if ((*out)->host->HasStandardOutput()) (*out)->host->WriteLine(arithmetic);
      return Fail(error, SORTIE_OK, arithmetic);
    }
    return Ok(error);
  });
}

}  // namespace

extern "C" {

sortie_status sortie_mission_open_saved(const uint8_t* save, size_t size, const sortie_host* host,
                                        void* user, sortie_mission** out, sortie_error* error) {
  if (out == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the mission's place is null");
  *out = nullptr;
  if (host == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the host table is null");
  sortie_status refused = SORTIE_OK;
  const std::optional<sortie_host> table = TableOf(*host, error, refused);
  if (!table) return refused;
  return RestoreMission(save, size, *table, WorkByValue{}, user, out, error);
}

sortie_status sortie_mission_restore(const uint8_t* save, size_t size, const sortie_host_v1* host,
                                     void* user, sortie_mission** out, sortie_error* error) {
  if (out == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the mission's place is null");
  *out = nullptr;
  if (host == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the host table is null");
  sortie_status refused = SORTIE_OK;
  WorkByValue byValue;
  const std::optional<sortie_host> table = TableOf(*host, byValue, error, refused);
  if (!table) return refused;
  return RestoreMission(save, size, *table, byValue, user, out, error);
}

sortie_state sortie_mission_state(const sortie_mission* mission) {
  // A null handle reads as FAULTED, so a frame loop that stops on that state also stops when it
  // never got a mission. The flag is tested first because the thread does not know of those
  // faults.
  if (mission == nullptr || mission->faulted) return SORTIE_STATE_FAULTED;
  return StateOf(mission->module->Thread().CurrentState());
}

int sortie_mission_wait_frames(const sortie_mission* mission) {
  return mission == nullptr ? 0 : mission->module->Thread().WaitFrames();
}

sortie_outcome sortie_mission_outcome(const sortie_mission* mission, int64_t* frame) {
  if (frame != nullptr) *frame = -1;
  if (mission == nullptr) return SORTIE_OUTCOME_RUNNING;
  if (!mission->ownFrames) {
    if (frame != nullptr) *frame = mission->driver->OutcomeFrame();
    switch (mission->driver->Outcome()) {
      case MissionOutcome::Running:
        return SORTIE_OUTCOME_RUNNING;
      case MissionOutcome::Completed:
        return SORTIE_OUTCOME_COMPLETED;
      case MissionOutcome::Failed:
        return SORTIE_OUTCOME_FAILED;
      case MissionOutcome::Ended:
        return SORTIE_OUTCOME_ENDED;
    }
  }
  // The engine's own frames: the reports without their frame.
  const ScriptThread& thread = mission->module->Thread();
  if (thread.FailureReported()) return SORTIE_OUTCOME_FAILED;
  if (!thread.CompletionReported()) return SORTIE_OUTCOME_RUNNING;
  return thread.EndedByEngine() ? SORTIE_OUTCOME_ENDED : SORTIE_OUTCOME_COMPLETED;
}

int64_t sortie_mission_over_frame(const sortie_mission* mission) {
  return mission == nullptr || mission->ownFrames ? -1 : mission->driver->OverFrame();
}

int64_t sortie_mission_frame(const sortie_mission* mission) {
  return mission == nullptr ? 0 : mission->driver->Frame();
}

int64_t sortie_mission_resume_frame(const sortie_mission* mission) {
  return mission == nullptr ? 0 : mission->driver->ResumeFrame();
}

int64_t sortie_mission_ticks(const sortie_mission* mission) {
  return mission == nullptr ? 0 : mission->driver->Ticks();
}

sortie_text sortie_mission_fault(const sortie_mission* mission) {
  // A view into the mission's own string: it ends with the handle, so an engine that wants to show
  // it after sortie_mission_free has to copy it first.
  return mission == nullptr ? sortie_text{"", 0} : Text(FaultText(mission));
}

int sortie_mission_phase(const sortie_mission* mission, int* phase_state) {
  const MissionModule* module = mission == nullptr ? nullptr : mission->module.get();
  if (phase_state != nullptr) *phase_state = module != nullptr ? module->PhaseState() : -1;
  return module != nullptr ? module->CurrentPhase() : 0;
}

size_t sortie_mission_wait_chain(const sortie_mission* mission, char* buffer, size_t capacity) {
  if (buffer != nullptr && capacity > 0) buffer[0] = '\0';
  if (mission == nullptr) return 0;
  // A short text made for the asking (it allocates): for diagnostics, not for every frame.
  std::string chain;
#if defined(__cpp_exceptions)
  try {
    chain = mission->module->Thread().WaitChain();
  } catch (...) {
    return 0;
  }
#else
  chain = mission->module->Thread().WaitChain();
#endif
  if (buffer != nullptr && capacity > 0) {
    const std::size_t size = std::min(chain.size(), capacity - 1);
    std::memcpy(buffer, chain.data(), size);
    buffer[size] = '\0';
  }
  return chain.size();
}

sortie_text sortie_mission_path(const sortie_mission* mission) {
  return mission == nullptr ? sortie_text{"", 0} : Text(mission->module->Path());
}

sortie_status sortie_header_bonus(const sortie_header* header, size_t index, int* kind, int* amount,
                                  sortie_error* error) {
  // `internal` is null in a header that the engine only zeroed. A header copied by value still
  // works, because the pointer leads to the module's definition and not to the struct.
  if (header == nullptr || header->internal == nullptr) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the header is null or was not filled by sortie");
  }
  const auto& bonus = static_cast<const MissionDefinition*>(header->internal)->missionBonus;
  if (index >= bonus.size()) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the reward's index is past the header's rewards");
  }
  // Steps from the first reward, so the index follows the container's own order: with two rewards,
  // 0 and 1 are valid and 2 was refused above. Either output may be null when only the other is
  // wanted.
  const auto it = std::next(bonus.begin(), static_cast<std::ptrdiff_t>(index));
  if (kind != nullptr) *kind = it->first;
  if (amount != nullptr) *amount = it->second;
  return Ok(error);
}

sortie_status sortie_mission_header(const sortie_mission* mission, sortie_header* out,
                                    sortie_error* error) {
  if (mission == nullptr || out == nullptr) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the mission or the header's place is null");
  }
  FillHeader(mission->module->Definition(), *out);
  return Ok(error);
}

size_t sortie_module_count(void) {
  return MissionModules().size();
}

sortie_status sortie_module_at(size_t index, sortie_module* out, sortie_error* error) {
  if (out == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the module's place is null");
  const auto modules = MissionModules();
  if (index >= modules.size()) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the index is past the module tree");
  }
  return Guarded(error, [&] {
    sortie_module module{};
    FillModule(modules[index], module);
    *out = module;  // whole, or not at all
    return Ok(error);
  });
}

sortie_status sortie_catalogue_open(sortie_catalogue** out, sortie_error* error) {
  if (out == nullptr) return Fail(error, SORTIE_ERROR_ARGUMENT, "the catalogue's place is null");
  *out = nullptr;
  return Guarded(error, [&] {
    std::vector<std::string> faults;
    std::optional<MissionCatalogue> catalogue = MissionCatalogue::Build(MissionModules(), faults);
    // Build lists every fault it found, but the C error has room for one line, so only the first
    // is passed on.
    if (!catalogue) {
      return Fail(error, SORTIE_ERROR_CATALOGUE,
                  faults.empty() ? std::string("the catalogue could not be built") : faults[0]);
    }
    *out = new sortie_catalogue{std::move(*catalogue)};
    return Ok(error);
  });
}

void sortie_catalogue_free(sortie_catalogue* catalogue) {
  // Null is allowed, as delete ignores it. Headers read from the catalogue point into the modules
  // and not into this object.
  delete catalogue;
}

size_t sortie_catalogue_count(const sortie_catalogue* catalogue) {
  return catalogue == nullptr ? 0 : catalogue->catalogue.Missions().size();
}

sortie_status sortie_catalogue_mission(const sortie_catalogue* catalogue, size_t index,
                                       sortie_module* out, sortie_error* error) {
  if (catalogue == nullptr || out == nullptr) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the catalogue or the mission's place is null");
  }
  const auto missions = catalogue->catalogue.Missions();
  if (index >= missions.size()) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the index is past the catalogue");
  }
  return Guarded(error, [&] {
    sortie_module module{};
    FillModule(*missions[index].module, module);
    *out = module;  // whole, or not at all
    return Ok(error);
  });
}

sortie_status sortie_catalogue_find(const sortie_catalogue* catalogue, int id, size_t* index,
                                    sortie_error* error) {
  if (catalogue == nullptr || index == nullptr) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the catalogue or the index's place is null");
  }
  const auto missions = catalogue->catalogue.Missions();
  // A walk through the list in its order. The position found is the index that
  // sortie_catalogue_mission and sortie_catalogue_availability take; when nothing matches,
  // `*index` is not written.
  for (std::size_t i = 0; i < missions.size(); ++i) {
    if (missions[i].header->id == id) {
      *index = i;
      return Ok(error);
    }
  }
  return Fail(error, SORTIE_ERROR_ARGUMENT, "no listed mission has the id " + MissionIdName(id));
}

sortie_text sortie_condition_name(sortie_condition condition) {
  int value = 0;
  static_assert(sizeof value == sizeof condition);
  std::memcpy(&value, &condition, sizeof value);
  // The value is compared as an int before it becomes a Condition, since a C caller may pass any
  // number. A new condition at the end of the enum has to move the upper bound.
  if (value < SORTIE_CONDITION_SHOW_PLAYER_LV || value > SORTIE_CONDITION_PLAY_WEEK) {
    return sortie_text_of("unknown");
  }
  return Text(ConditionName(static_cast<Condition>(value)));
}

sortie_status sortie_catalogue_availability(const sortie_catalogue* catalogue, size_t index,
                                            const sortie_player* player, sortie_availability* out,
                                            sortie_error* error) {
  if (catalogue == nullptr || player == nullptr || out == nullptr) {
    return Fail(error, SORTIE_ERROR_ARGUMENT,
                "the catalogue, the player or the answer's place is null");
  }
  const auto missions = catalogue->catalogue.Missions();
  if (index >= missions.size()) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the index is past the catalogue");
  }
  // A null array is fine while its count is 0, the natural state of a new player; with a count it
  // would be read below.
  if ((player->cleared == nullptr && player->clearedCount != 0) ||
      (player->completion == nullptr && player->completionCount != 0)) {
    return Fail(error, SORTIE_ERROR_ARGUMENT, "the player's missions are null but counted");
  }
  if (player->weekday < -1 || player->weekday > kSaturday) {
    return Fail(error, SORTIE_ERROR_ARGUMENT,
                "the weekday is 0 (Sunday) to 6 (Saturday), or -1 when not known");
  }
  return Guarded(error, [&] {
    PlayerState state;
    state.level = player->level;
    // Both arrays are copied into the PlayerState, so the engine's memory is needed only during
    // this call. If a mission appears twice in `completion`, the later degree replaces the earlier
    // one.
    state.cleared.insert(player->cleared, player->cleared + player->clearedCount);
    for (std::size_t i = 0; i < player->completionCount; ++i)
      state.completion[player->completion[i].mission] = player->completion[i].degree;
    // -1 leaves the weekday unset, which is different from 0: Sunday is a known day, and
    // ReadAvailability must be able to tell the two apart.
    if (player->weekday >= 0) state.weekday = player->weekday;
    const Availability availability = ReadAvailability(*missions[index].header, state);
    *out = {};
    out->shown = availability.shown ? 1 : 0;
    out->playable = availability.playable ? 1 : 0;
    for (const MissingCondition& missing : availability.missing) {
      // The C array has six places, one for each sortie_condition. The test keeps the write inside
      // it should the list ever be longer, and `missingCount` then counts only what was copied.
      if (out->missingCount == std::size(out->missing)) break;
      out->missing[out->missingCount++] = {static_cast<sortie_condition>(missing.condition),
                                           missing.needed, missing.have, missing.mission};
    }
    return Ok(error);
  });
}

}  // extern "C"
