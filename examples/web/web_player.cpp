// The player of the web page (index.html beside it): the runtime, the missions and the
// reference host compiled to WebAssembly, called from the page's script through four C
// functions. A web export of an engine links the runtime the same way, with its own host in
// place of the reference host.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "host/module_tree.h"
#include "report/trace_writers.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace {

// What one player keeps: the trace of its last play, or why it could not play.
struct WebPlayer {
  std::string trace;
  std::string error;
};

}  // namespace

extern "C" {

// A player of the page's own; nothing is shared between players.
void* sortie_web_player_new() {
  return new WebPlayer;
}
void sortie_web_player_free(void* player) {
  delete static_cast<WebPlayer*>(player);
}

// Plays `module` (a name such as "Mission0003" or a module tree path) under the scenario preset
// `scenario` ("clear", "timeout", ...) and gives its JSON Lines trace: the bytes that
// `sortie play MODULE --scenario SCENARIO --format jsonl` writes. Empty when it cannot play;
// sortie_web_player_error says why. The text stays the player's until its next play.
const char* sortie_web_player_play(void* handle, const char* module, const char* scenario) {
  WebPlayer& player = *static_cast<WebPlayer*>(handle);
  player.trace.clear();
  player.error.clear();
  const std::optional<sortie::Scenario> preset = sortie::ScenarioPreset(scenario);
  if (!preset) {
    player.error = std::string("no scenario preset '") + scenario + "'";
    return player.trace.c_str();
  }
  const sortie::MissionModuleEntry* entry =
      sortie::FindModule(sortie::MissionModules(), module, player.error);
  if (entry == nullptr) return player.trace.c_str();
  if (entry->load == nullptr) {
    player.error = std::string(entry->path) + ": its phases are not built yet";
    return player.trace.c_str();
  }
  // The player is at the mission's own level, the lowest its header lets play, as the command
  // has it without --level.
  sortie::Scenario run = *preset;
  run.playerLevel = std::max(1, entry->header().playPlayerLv);
  std::ostringstream out;
  const std::unique_ptr<sortie::TraceSink> writer = sortie::JsonLinesWriter(out);
  sortie::Play(*entry, run, sortie::PlayOptions{.sink = writer.get()});
  player.trace = std::move(out).str();
  return player.trace.c_str();
}

const char* sortie_web_player_error(void* handle) {
  return static_cast<WebPlayer*>(handle)->error.c_str();
}

}  // extern "C"
