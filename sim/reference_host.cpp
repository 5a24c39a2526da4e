#include "sim/reference_host.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/mission_catalogue.h"
#include "sim/host_shared.h"

namespace sortie {

using namespace host_detail;

namespace {

// Counted over the whole run: TakeNotes empties the list but leaves breaks_ as it is.
constexpr long kMaxNotedBreaks = 50;
constexpr long kMaxRemarks = 200;

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new cause
// without a name. The names are literals, so the views stay valid for the whole program.
std::string_view FailureCauseName(FailureCause cause) {
  switch (cause) {
    case FailureCause::None:
      return "";
    case FailureCause::TimeOver:
      return "time over";
    case FailureCause::EscortsLost:
      return "escorts lost";
    case FailureCause::FortressLost:
      return "fortress lost";
    case FailureCause::PlayerDestroyed:
      return "player destroyed";
    case FailureCause::MissionRule:
      return "mission rule";
  }
  return "";
}

ReferenceHost::ReferenceHost(Scenario scenario, const MissionDefinition* header,
                             const GameData* data)
    : scenario_(std::move(scenario)), data_(data) {
  startHoldEnd_ = std::max(0L, scenario_.startHoldFrames);
  // Host's choice: a header that asks for the home-position setting gets it right after the
  // start hold, before play starts.
  if (header != nullptr && ReadHeader(*header).homePositionSettingFlag == TRUE) {
    startHoldEnd_ += std::max(0L, scenario_.homePositionFrames);
  }
  // Host's choice: the tutorial is fought by the learner alone: its header places no fleet,
  // and its player's ship takes no damage below a floor (the tutorial tells the learner so).
  tutorial_ = header != nullptr && header->missionType == MISSION_TYPE_TUTORIAL;
  if (header != nullptr && !(tutorial_ && !header->playerFleetShipNum.has_value())) {
    fleetShips_ = std::max(0, ReadHeader(*header).playerFleetShipNum);
  }
  falls_[static_cast<int>(Falls::Targets)].schedule = scenario_.targetKills;
  falls_[static_cast<int>(Falls::Enemies)].schedule = scenario_.enemyKills;
  falls_[static_cast<int>(Falls::Escorts)].schedule = scenario_.escortLosses;
  random_ = scenario_.seed;
  playerSide_.reserve(64);
  enemies_.reserve(128);
  groups_.reserve(64);
  contacts_[0].reserve(64);
  contacts_[1].reserve(128);
  escortContacts_.reserve(64);
  // Host's choice: the play's difficulty is the one the mission works out (half the rank, more
  // for a player far above the mission's level); it and the header's attack factor scale the
  // enemy's durability and damage.
  difficulty_ = scenario_.missionRank / 2.0;
  if (header != nullptr) {
    const int above = scenario_.playerLevel - header->playPlayerLv;
    if (above > 2) difficulty_ += above - 1;
    // The model's choice: the player's ship is of the player's level, and it and the player's
    // fleet grow with each level above the mission's own.
    if (above > 0) playerGrowth_ = above;
    const double rate = ReadHeader(*header).missionAttackValRate;
    if (rate > 0) attackRate_ = rate;
  }
}

// ---------------------------------------------------------------------------------------------
// The run.

void ReferenceHost::SetFrame(long frame) {
  // The battle goes in steps; the kill schedules' events due by a step fall before it.
  while (scenario_.battle && nextStep_ <= frame) {
    // Each step runs at its own frame, not at the frame asked for, so a long jump gives the same
    // battle as many short ones. From frame 0, SetFrame(30) steps at 12 and 24, leaves nextStep_
    // at 36 and ends at frame 30.
    frame_ = std::max(frame_, nextStep_);
    // kNever is -1, which every frame has passed, so it has to be ruled out before the comparison.
    if (nextEvent_ != kNever && frame_ >= nextEvent_) RunEvents();
    StepBattle();
    nextStep_ += kBattleStep;
  }
  // An earlier frame than the current one changes nothing. Kills due after the last step, or in a
  // scenario without a battle, are caught here.
  frame_ = std::max(frame_, frame);
  if (nextEvent_ != kNever && frame_ >= nextEvent_) RunEvents();
}

// A negative endAtFrame means no fixed end. A failure ends the mission only after the scenario's
// delay: failed at frame 600 with a delay of 120, it ends at 720, and until then the script may go
// on calling.
bool ReferenceHost::Ended() const {
  if (scenario_.endAtFrame >= 0 && frame_ >= scenario_.endAtFrame) return true;
  return failureFrame_ >= 0 && frame_ >= failureFrame_ + std::max(0L, scenario_.failureEndDelay);
}

void ReferenceHost::Enter(Operation op) {
  ++calls_;
  if (frame_ < resumeFrame_) [[unlikely]] {
    NoteInvariantBreak(std::string(OperationName(op)) +
                       " was called while the script thread waits (until frame " +
                       std::to_string(resumeFrame_) + ")");
  }
  if ((endSeen_ || completeCount_ > 0) && op != Operation::CallbackMissionCompete) [[unlikely]] {
    NoteInvariantBreak(std::string(OperationName(op)) + " was called after the script " +
                       (endSeen_ ? "saw the end of the mission" : "reported its completion"));
  }
}

// Break 50 is the last one listed and carries the hint about the rest; from 51 on only the counter
// moves.
void ReferenceHost::NoteInvariantBreak(std::string text) {
  ++breaks_;
  if (breaks_ > kMaxNotedBreaks) return;
  if (breaks_ == kMaxNotedBreaks) text += " (further breaks are counted, not listed)";
  notes_.push_back({HostNote::Kind::InvariantBreak, frame_, calls_, std::move(text)});
}

// The limit is on the notes held now, of every kind, so 250 in the list silence further remarks
// until TakeNotes empties it.
void ReferenceHost::Remark(std::string text) {
  if (static_cast<long>(notes_.size()) >= kMaxRemarks + kMaxNotedBreaks) return;
  notes_.push_back({HostNote::Kind::Remark, frame_, calls_, std::move(text)});
}

// Not a call of the script: it bypasses Enter, so it raises no call count and may come during a
// wait. No limit applies either.
void ReferenceHost::WriteLine(std::string_view line) {
  notes_.push_back({HostNote::Kind::StandardOutput, frame_, calls_, std::string(line)});
}

// ---------------------------------------------------------------------------------------------
// Run.

void ReferenceHost::SetWait(int frames) {
  Enter(Operation::SetWait);
  if (frames < 0) Remark("SetWait with " + std::to_string(frames) + " frames waits none");
  resumeFrame_ = frame_ + std::max(0, frames);
}

int ReferenceHost::IsEnd() {
  Enter(Operation::IsEnd);
  if (!Ended()) return FALSE;
  endSeen_ = true;
  return TRUE;
}

int ReferenceHost::IsMissionStartWaiting() {
  Enter(Operation::IsMissionStartWaiting);
  return frame_ < startHoldEnd_ || frame_ < homePositionEnd_ ? TRUE : FALSE;
}

// Host's choice: the setting lasts the scenario's home-position time, whatever the count (the
// engine's countdown on screen); the arrival mode is the engine's to show.
void ReferenceHost::StartHomePositionSetting(int count) {
  Enter(Operation::StartHomePositionSetting);
  (void)count;
  homePositionEnd_ =
      std::max(homePositionEnd_, frame_ + std::max(0L, scenario_.homePositionFrames));
}

void ReferenceHost::StartHomePositionSetting(int count, int arrival) {
  Enter(Operation::StartHomePositionSettingArrival);
  (void)count;
  (void)arrival;
  homePositionEnd_ =
      std::max(homePositionEnd_, frame_ + std::max(0L, scenario_.homePositionFrames));
}

void ReferenceHost::CallbackMissionStart() {
  Enter(Operation::CallbackMissionStart);
}

void ReferenceHost::CallbackPhaseStart() {
  Enter(Operation::CallbackPhaseStart);
  // Host's choice: the goals of a phase are those it sets itself.
  targetGroups_.clear();
  escortGroups_.clear();
  Rearm();
}

void ReferenceHost::CallbackPhaseFinish() {
  Enter(Operation::CallbackPhaseFinish);
}

void ReferenceHost::CallbackMissionCompete() {
  Enter(Operation::CallbackMissionCompete);
  if (completeCount_++ == 0) firstCompleteFrame_ = frame_;
}

void ReferenceHost::SetMissionFailure(int flag) {
  Enter(Operation::SetMissionFailure);
  if (flag == TRUE && failureFrame_ == kNever) {
    failureFrame_ = frame_;
    failureCause_ = CauseNow();
  }
}

// Host's choice: a failure the mission reports is put down to the clock when it has run out,
// otherwise to the escorted ships when one of them fell (a fortress when the fallen ship cannot
// move), otherwise to a rule of the mission's own.
FailureCause ReferenceHost::CauseNow() const {
  if (clock_.set && ClockRemaining() <= 0) return FailureCause::TimeOver;
  bool escortFell = false;
  for (const Ship& ship : playerSide_) {
    if (!ship.destroyed || !IsEscort(ship)) continue;
    // Returns at once, so a fallen fortress outranks movable escorts that fell, whatever their
    // order. A ship without a record counts as movable.
    if (ship.record != nullptr && ship.record->speed <= 0) return FailureCause::FortressLost;
    escortFell = true;
  }
  return escortFell ? FailureCause::EscortsLost : FailureCause::MissionRule;
}

// Host's choice, as an engine's game over: when the player's ship's durability runs out the
// ship is lost and the host ends the mission as failed (IsEnd turns TRUE as after a reported
// failure); the trace notes it.
void ReferenceHost::DestroyPlayer(Ship& player) {
  // Done before the early return, so that repeated hits leave the durability at zero while the
  // loss itself is recorded once.
  player.hull = 0;
  if (playerDestroyedFrame_ != kNever) return;
  player.alive = false;
  player.destroyed = true;
  player.goneFrame = frame_;
  playerDestroyedFrame_ = frame_;
  // A failure the mission reported earlier keeps its frame and cause, so losing the ship during
  // the end delay does not put off the end.
  if (failureFrame_ == kNever) {
    failureFrame_ = frame_;
    failureCause_ = FailureCause::PlayerDestroyed;
  }
  // Added directly rather than through Remark, whose limit could drop it.
  notes_.push_back({HostNote::Kind::HostEnd, frame_, calls_,
                    "the player's ship was destroyed: the host ends the mission as failed"});
  Rearm();
}

void ReferenceHost::SetMissionRandSeed(int seed) {
  Enter(Operation::SetMissionRandSeed);
  random_ = scenario_.seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(seed);
}

// ---------------------------------------------------------------------------------------------
// Queries.

double ReferenceHost::GetSystemInfo(int key) {
  Enter(Operation::GetSystemInfo);
  switch (key) {
    case SYSTEM_INFO_SCREEN_W:
      return scenario_.screenWidth;
    case SYSTEM_INFO_SCREEN_H:
      return scenario_.screenHeight;
    case SYSTEM_INFO_SCREEN_ASPECT:
      return scenario_.aspect;
    case SYSTEM_INFO_TYPE_NONE:
      return 0.0;
    default:
      Remark("GetSystemInfo with the unknown key " + std::to_string(key) + "; answered 0");
      return 0.0;
  }
}

WorkData ReferenceHost::GetGameSceneWorkData(int key) {
  Enter(Operation::GetGameSceneWorkData);
  return WorkFor(key);
}

// Shared by both overloads and free of Enter, so that a call through either is counted once.
WorkData ReferenceHost::WorkFor(int key) {
  switch (key) {
    case PLAYER_LV:
      return {static_cast<double>(scenario_.playerLevel), {}};
    case MISSION_RANK:
      return {static_cast<double>(scenario_.missionRank), {}};
    case PLAYER_OPERATION_MODE_TYPE:
      return {static_cast<double>(scenario_.operationMode), {}};
    case PLAYER_SHIP_POS: {
      const Position pos = PlayerPosition();
      // The number of the answer is the x coordinate; the full position goes beside it.
      return {pos.x, pos};
    }
    case ENEMY_SHIP_NUM:
      return {static_cast<double>(Living(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL)), {}};
    case ESCORT_TARGET_NUM:
      return {static_cast<double>(LivingEscorts()), {}};
    case ENEMY_SHIP_POS:
    case FRIENDLY_SHIP_POS:
      Remark(Named(Family::WorkData, key) + " without a ship index; answered with the origin");
      return {};
    default:
      Remark("GetGameSceneWorkData with the unknown key " + std::to_string(key) + "; answered 0");
      return {};
  }
}

WorkData ReferenceHost::GetGameSceneWorkData(int key, int groupOrIndex) {
  Enter(Operation::GetGameSceneWorkDataOf);
  switch (key) {
    case ENEMY_SHIP_POS:
    case FRIENDLY_SHIP_POS:
      return ShipPosition(key, groupOrIndex);
    case ENEMY_SHIP_NUM:
      return {static_cast<double>(Living(SIDE_FLEET_ENEMY, groupOrIndex)), {}};
    case ESCORT_TARGET_NUM: {
      int n = 0;
      for (const Ship& ship : playerSide_) {
        if (ship.alive && IsEscort(ship) && InGroup(ship, groupOrIndex)) ++n;
      }
      return {static_cast<double>(n), {}};
    }
    default:
      // The other keys take no group or index; the extra argument is ignored.
      return WorkFor(key);
  }
}

// ---------------------------------------------------------------------------------------------
// Player.

void ReferenceHost::SetPlayerControllMode(int control, int camera) {
  Enter(Operation::SetPlayerControllMode);
  control_ = control;
  camera_ = camera;
}

void ReferenceHost::SetPlayerNoPoermission(int control, int flag) {
  Enter(Operation::SetPlayerNoPoermission);
  if (control < 0 || control >= 32) return;
  const std::uint32_t bit = 1u << control;
  // A weapon the mission releases is one its lesson tells the player to try: a learner tries
  // it for a while, even before the mission watches a clock.
  const bool weapon = control == PLAYER_CONTROLL_NO_PERMISSION_BEAM ||
                      control == PLAYER_CONTROLL_NO_PERMISSION_TORPEDO ||
                      control == PLAYER_CONTROLL_NO_PERMISSION_LOCKON;
  if (flag != TRUE && weapon && (withheldControls_ & bit) != 0) NoteWeaponReleased();
  withheldControls_ = flag == TRUE ? (withheldControls_ | bit) : (withheldControls_ & ~bit);
}

void ReferenceHost::SetEventCameraPos(Position pos, int frames) {
  Enter(Operation::SetEventCameraPos);
  (void)pos;
  (void)frames;
}

void ReferenceHost::SetEventCameraLookAtShip(int side, int index, int frames) {
  Enter(Operation::SetEventCameraLookAtShip);
  (void)frames;
  const int slot = SideSlot(side);
  if (slot < 0) return;
  const std::vector<Ship>& ships = SideShips(slot);
  if (index < 0 || index >= static_cast<int>(ships.size()) || !ships[index].returned) {
    Remark("SetEventCameraLookAtShip looks at index " + std::to_string(index) +
           ", which the host never returned for " + SideName(slot));
  }
}

// ---------------------------------------------------------------------------------------------
// Screen and sound: shown by the engine; the reference host keeps the music only.

void ReferenceHost::ShowMessage(int place, std::string_view textEn, std::string_view textJp) {
  Enter(Operation::ShowMessage);
  (void)place;
  (void)textEn;
  (void)textJp;
}
void ReferenceHost::ShowMessageType(int place, int message) {
  Enter(Operation::ShowMessageType);
  (void)place;
  (void)message;
}
void ReferenceHost::ShowTerop(int caption, int number) {
  Enter(Operation::ShowTerop);
  (void)caption;
  (void)number;
}
void ReferenceHost::ShowTeropMsg(std::string_view textEn, std::string_view textJp) {
  Enter(Operation::ShowTeropMsg);
  (void)textEn;
  (void)textJp;
}
void ReferenceHost::ShowImageTerop(int slot, std::string_view image1, std::string_view image2,
                                   double x, double y, double w, double h, int appearance,
                                   int effect, int frames) {
  Enter(Operation::ShowImageTerop);
  (void)slot;
  if (image1.starts_with("Tutorial/")) lessonShown_ = true;
  (void)image1;
  (void)image2;
  (void)x;
  (void)y;
  (void)w;
  (void)h;
  (void)appearance;
  (void)effect;
  (void)frames;
}
void ReferenceHost::HideImageTerop(int slot) {
  Enter(Operation::HideImageTerop);
  (void)slot;
}
void ReferenceHost::ShowScreenImage(std::string_view image1, std::string_view image2, double w,
                                    double h, int frames) {
  Enter(Operation::ShowScreenImage);
  if (image1.starts_with("Tutorial/")) lessonShown_ = true;
  (void)image1;
  (void)image2;
  (void)w;
  (void)h;
  (void)frames;
}
void ReferenceHost::ScreenFade(int mode) {
  Enter(Operation::ScreenFade);
  (void)mode;
}
void ReferenceHost::PlayBGM(int piece, int loop) {
  Enter(Operation::PlayBGM);
  (void)loop;
  bgm_ = piece;
}
void ReferenceHost::StopBGM() {
  Enter(Operation::StopBGM);
  bgm_ = INVALID;
}
void ReferenceHost::AddGameObject(int layer, int count, Position pos, double radius, int placement,
                                  int object) {
  Enter(Operation::AddGameObject);
  (void)layer;
  (void)pos;
  (void)radius;
  (void)placement;
  (void)object;
  (void)count;
}
void ReferenceHost::DebugPrint(std::string_view text) {
  Enter(Operation::DebugPrint);
  (void)text;
}

}  // namespace sortie
