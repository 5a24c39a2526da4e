// A minimal engine-side integration (usage: minimal_engine [MODULE], default Mission0002): load a
// mission module from the module tree and drive it with a MissionDriver on a 60-frame-a-second
// loop (StartMission on frame 0, then one step a frame: a MissionTask call on every script
// tick, the resume of a wait when its frames have passed), until the mission reports that it is
// over. It says how the mission went, as the driver tells it from the mission's own reports:
// exit status 0 when completed, 1 when failed, 2 for bad input, 3 when the script was stopped
// or the mission did not end, 4 when the engine ended it (it ends only missions that reported
// their failure, so 4 is not seen). minimal_engine.c is the same engine in C, over the C interface;
// both print the same lines for every mission. It uses neither exceptions nor RTTI, so it
// builds with -fno-exceptions -fno-rtti as many engines do.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Resoruces/Script/define.h"
#include "host/default_host.h"
#include "host/mission_driver.h"
#include "host/module_tree.h"
#include "host/standard_output.h"

namespace {

using namespace sortie;

// The engine's side of the operation table. A real engine renders, simulates and plays sound
// here; this one prints what the player would read and lets one enemy fall every second. It
// overrides only what it does: every other operation keeps the default host's neutral answer
// (an order does nothing; a question answers FALSE, 0 or the origin).
class ConsoleEngine final : public DefaultHost, public StandardOutput {
 public:
  std::int64_t frame = 0;  // frames are 64-bit on every target, as the driver's are
  void Simulate() { enemies_ -= frame % 60 == 0 && enemies_ > 0 ? 1 : 0; }

  // The engine's duty: once the mission has reported a failure it is ended, and IsEnd says so.
  int IsEnd() override { return failed_ ? TRUE : FALSE; }
  int IsMissionStartWaiting() override { return frame < 60 ? TRUE : FALSE; }
  void CallbackMissionStart() override { std::printf("%6" PRId64 "  mission start\n", frame); }
  void CallbackPhaseStart() override { std::printf("%6" PRId64 "  phase start\n", frame); }
  void CallbackPhaseFinish() override { std::printf("%6" PRId64 "  phase finish\n", frame); }
  void CallbackMissionCompete() override {}  // the driver notes it: Over(), Outcome()
  void SetMissionFailure(int flag) override { failed_ = failed_ || flag == TRUE; }
  double GetSystemInfo(int key) override {
    return key == SYSTEM_INFO_SCREEN_W ? 536 : key == SYSTEM_INFO_SCREEN_H ? 320 : 1.0;
  }
  WorkData GetGameSceneWorkData(int key) override {
    if (key == PLAYER_LV) return {1, {}};
    if (key == ENEMY_SHIP_NUM) return {static_cast<double>(enemies_), {}};
    return {};
  }
  WorkData GetGameSceneWorkData(int key, int) override { return GetGameSceneWorkData(key); }
  int AddEnemyShip(int, int count, Position, double, int, int, int) override {
    enemies_ += count;
    placed_ += count;
    return placed_ - count;
  }
  int AddFriendlyShip(int, int, Position, double, int, int, int) override { return 1; }
  void KillShip(int side, int, int) override {
    if (side == SIDE_FLEET_ENEMY) enemies_ = 0;
  }
  int IsAllTargetDestory() override { return enemies_ == 0 ? TRUE : FALSE; }
  void SetLastPhaseTime(int frames) override { deadline_ = frame + frames; }
  int IsPhaseTimeOver() override { return deadline_ >= 0 && frame >= deadline_ ? TRUE : FALSE; }
  void StopLastPhaseTime(int) override { deadline_ = -1; }
  void EndLastPhaseTime() override { deadline_ = -1; }
  void ShowPhaseScore() override { std::printf("%6" PRId64 "  phase score\n", frame); }
  void ShowMessage(int, std::string_view en, std::string_view jp) override {
    const std::string text(jp.empty() ? en : jp);
    std::printf("%6" PRId64 "  message: %s\n", frame, text.c_str());
  }
  void ShowMessageType(int, int message) override {
    std::printf("%6" PRId64 "  stock message %d\n", frame, message);
  }
  void ShowTerop(int caption, int) override {
    std::printf("%6" PRId64 "  telop %d\n", frame, caption);
  }
  // The module's standard output (the debug mission writes to it).
  void WriteLine(std::string_view line) override {
    const std::string text(line);
    std::printf("%6" PRId64 "  [stdout] %s\n", frame, text.c_str());
  }

 private:
  int enemies_ = 0;
  int placed_ = 0;
  std::int64_t deadline_ = -1;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const MissionModuleEntry* entry =
      FindModule(MissionModules(), argc > 1 ? argv[1] : "Mission0002", error);
  if (entry == nullptr || entry->load == nullptr) {
    std::fprintf(stderr, "%s\n", entry ? "its phases are not built yet" : error.c_str());
    return 2;
  }
  ConsoleEngine engine;
  const auto module = entry->load(engine);  // a fresh script state, bound to the engine
  ConnectStandardOutput(*module, &engine);  // for a module that writes to its standard output
  MissionDriver driver(*module);
  ScriptThread::State state = driver.Start();  // frame 0
  // Each frame: the engine simulates, then the mission takes its step. For at most 30 minutes.
  for (engine.frame = 1;
       state != ScriptThread::State::Faulted && !driver.Over() && engine.frame < 60 * 60 * 30;
       ++engine.frame) {
    engine.Simulate();
    state = driver.Step();  // the frame's resume or script tick, when one is due
  }
  if (state == ScriptThread::State::Faulted) {
    std::fprintf(stderr, "the script was stopped: %s\n", module->Thread().Fault().c_str());
    return 3;
  }
  if (!driver.Over()) {  // say which answer the mission still waits for
    std::printf("%6" PRId64 "  mission did not end; it waits in %s\n", engine.frame,
                driver.WaitChain().c_str());
    return 3;
  }
  if (driver.Outcome() == MissionOutcome::Failed) {
    std::printf("%6" PRId64 "  mission failed (reported at frame %" PRId64 ")\n",
                driver.OverFrame(), driver.OutcomeFrame());
    return 1;
  }
  if (driver.Outcome() == MissionOutcome::Ended) {  // this engine ends only failed missions
    std::printf("%6" PRId64 "  mission ended by the engine\n", driver.OverFrame());
    return 4;
  }
  std::printf("%6" PRId64 "  mission completed\n", driver.OverFrame());
  return 0;
}
