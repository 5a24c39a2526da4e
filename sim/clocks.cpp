// The goals and clocks of the reference host: destroy and escort targets, the kill schedules
// that work out in virtual time, the phase clock, navi markers, the front line and play area.
#include "sim/reference_host.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "sim/host_shared.h"

namespace sortie {

using namespace host_detail;

// ---------------------------------------------------------------------------------------------
// Kill schedules: events in virtual time, worked out when the run reaches their frame, before
// the script runs in it.

namespace {
// A frame `delay` frames after `frame`, held below the end of a long's range: a schedule's
// numbers need not be small (a scenario built in code), and a fall that lies past any run is
// as good as none.
long FramesAfter(long frame, long delay) {
  return delay > std::numeric_limits<long>::max() - frame ? std::numeric_limits<long>::max()
                                                          : frame + delay;
}
}  // namespace

long ReferenceHost::PlayStart() const {
  return std::max(startHoldEnd_, homePositionEnd_);
}

void ReferenceHost::Rearm() {
  escortsLiving_ = LivingEscortGroups();  // the battle's count, kept whenever ships come or go
  for (int k = 0; k < 3; ++k) {
    KillClock& clock = falls_[k];
    bool any = false;
    for (const Ship& ship : k == static_cast<int>(Falls::Escorts) ? playerSide_ : enemies_) {
      if (Falling(static_cast<Falls>(k), ship)) {
        any = true;
        break;
      }
    }
    const bool spent = clock.schedule.limit >= 0 && clock.done >= clock.schedule.limit;
    if (!any || spent || !clock.schedule.Enabled()) {
      clock.next = kNever;
    } else if (clock.next == kNever) {
      // Kills fall between frames, so the first comes on the next frame at the earliest.
      clock.next = FramesAfter(std::max(frame_, PlayStart()), std::max(1L, clock.schedule.delay));
    }
  }
  UpdateNextEvent();
}

void ReferenceHost::UpdateNextEvent() {
  nextEvent_ = kNever;
  for (const KillClock& clock : falls_) {
    if (clock.next != kNever && (nextEvent_ == kNever || clock.next < nextEvent_)) {
      nextEvent_ = clock.next;
    }
  }
}

void ReferenceHost::RunEvents() {
  while (nextEvent_ != kNever && nextEvent_ <= frame_) {
    int k = 0;
    while (falls_[k].next != nextEvent_)
      ++k;
    KillClock& clock = falls_[k];
    const long at = clock.next;
    if (at < PlayStart()) {
      // Due during a home-position setting that began after it was set: after the setting.
      clock.next = PlayStart();
      UpdateNextEvent();
      continue;
    }
    std::vector<Ship>& ships = k == static_cast<int>(Falls::Escorts) ? playerSide_ : enemies_;
    Ship* victim = nullptr;
    for (Ship& ship : ships) {
      if (Falling(static_cast<Falls>(k), ship)) {
        victim = &ship;
        break;
      }
    }
    if (victim == nullptr) {
      clock.next = kNever;
      UpdateNextEvent();
      continue;
    }
    victim->alive = false;
    victim->destroyed = true;
    victim->goneFrame = at;
    if (k == static_cast<int>(Falls::Escorts)) escortsLiving_ = LivingEscortGroups();
    ++clock.done;
    const bool spent = clock.schedule.limit >= 0 && clock.done >= clock.schedule.limit;
    clock.next = spent ? kNever : FramesAfter(at, clock.schedule.interval);
    // One left to fall? Otherwise the schedule rests until another appears.
    bool any = false;
    for (const Ship& ship : ships) {
      if (Falling(static_cast<Falls>(k), ship)) {
        any = true;
        break;
      }
    }
    if (!any) clock.next = kNever;
    UpdateNextEvent();
  }
}

long ReferenceHost::ClockRemaining() const {
  if (!clock_.set) return 0;
  if (clock_.frozen) return clock_.remaining;
  return std::max(0L, clock_.deadline - frame_);
}

// ---------------------------------------------------------------------------------------------
// Goals.

void ReferenceHost::SetDestoryTarget(int group, int flag) {
  Enter(Operation::SetDestoryTarget);
  const auto found = std::find(targetGroups_.begin(), targetGroups_.end(), group);
  if (flag == TRUE && found == targetGroups_.end()) targetGroups_.push_back(group);
  if (flag != TRUE && found != targetGroups_.end()) targetGroups_.erase(found);
  Rearm();
}

void ReferenceHost::SetEscortTarget(int group, int flag) {
  Enter(Operation::SetEscortTarget);
  const auto found = std::find(escortGroups_.begin(), escortGroups_.end(), group);
  if (flag == TRUE && found == escortGroups_.end()) escortGroups_.push_back(group);
  if (flag != TRUE && found != escortGroups_.end()) escortGroups_.erase(found);
  Rearm();
}

int ReferenceHost::IsAllTargetDestory() {
  Enter(Operation::IsAllTargetDestory);
  if (clock_.set) fightWatched_ = true;
  for (const Ship& ship : enemies_) {
    if (!ship.alive) continue;
    if (targetGroups_.empty() || IsTarget(ship)) return FALSE;
  }
  return TRUE;
}

void ReferenceHost::ShowDestoryTargetNavi(int unused) {
  Enter(Operation::ShowDestoryTargetNavi);
  (void)unused;
}
void ReferenceHost::AddDestoryTargetNavi(int count) {
  Enter(Operation::AddDestoryTargetNavi);
  (void)count;
}
void ReferenceHost::HideDestoryTargetNavi() {
  Enter(Operation::HideDestoryTargetNavi);
}
void ReferenceHost::ShowEscortTargetNavi(int unused) {
  Enter(Operation::ShowEscortTargetNavi);
  (void)unused;
}
void ReferenceHost::HideEscortTargetNavi() {
  Enter(Operation::HideEscortTargetNavi);
}

void ReferenceHost::SetLastPhaseTime(int frames) {
  Enter(Operation::SetLastPhaseTime);
  fightWatched_ = false;  // a new clock: the player learns until the mission watches it
  clock_.set = true;
  clock_.frozen = false;
  clock_.deadline = frame_ + frames;
}

int ReferenceHost::IsPhaseTimeOver() {
  Enter(Operation::IsPhaseTimeOver);
  if (clock_.set) fightWatched_ = true;
  return clock_.set && ClockRemaining() <= 0 ? TRUE : FALSE;
}

void ReferenceHost::StopLastPhaseTime(int flag) {
  Enter(Operation::StopLastPhaseTime);
  if (!clock_.set) return;
  if (flag == TRUE && !clock_.frozen) {
    clock_.remaining = ClockRemaining();
    clock_.frozen = true;
  } else if (flag != TRUE && clock_.frozen) {
    clock_.deadline = frame_ + clock_.remaining;
    clock_.frozen = false;
  }
}

void ReferenceHost::EndLastPhaseTime() {
  Enter(Operation::EndLastPhaseTime);
  clock_ = {};
  fightWatched_ = false;
}

void ReferenceHost::ShowPhaseScore() {
  Enter(Operation::ShowPhaseScore);
}

// Host's choice: a marker in a slot replaces the slot's marker; when the scenario says so, the
// player flies straight to the newest marker, arriving at its centre after the scenario's
// arrival time (counted from the start of play at the earliest).
void ReferenceHost::SetLocateNavi(int slot, Position pos, double radius, std::string_view labelEn,
                                  std::string_view labelJp) {
  Enter(Operation::SetLocateNavi);
  (void)labelEn;
  (void)labelJp;
  auto found = std::find_if(navis_.begin(), navis_.end(),
                            [slot](const Navi& navi) { return navi.slot == slot; });
  if (found == navis_.end()) found = navis_.insert(navis_.end(), Navi{});
  *found = Navi{slot, pos, radius};
  std::rotate(found, found + 1, navis_.end());  // the newest marker is the last
  if (scenario_.naviArrivalFrames >= 0 && !playerSide_.empty()) {
    Ship& player = playerSide_.front();
    player.from = At(player, frame_);
    player.to = pos;
    player.moveStart = std::max(frame_, PlayStart());
    player.moveFrames = std::max(1L, scenario_.naviArrivalFrames);
    player.steered = false;
  }
}

int ReferenceHost::IsIntoLocateArea(int slot) {
  Enter(Operation::IsIntoLocateArea);
  for (const Navi& navi : navis_) {
    if (navi.slot == slot)
      return Distance(PlayerPosition(), navi.centre) <= navi.radius ? TRUE : FALSE;
  }
  return FALSE;
}

// Removes every marker; a player flying to one stops where it is.
void ReferenceHost::RemoveLocateNavi() {
  Enter(Operation::RemoveLocateNavi);
  navis_.clear();
  if (!playerSide_.empty()) {
    Ship& player = playerSide_.front();
    player.from = player.to = At(player, frame_);
    player.moveFrames = 0;
    player.steered = false;
  }
}

void ReferenceHost::SetFrontLine(Position pos, double radius) {
  Enter(Operation::SetFrontLine);
  (void)pos;
  (void)radius;
}

void ReferenceHost::SetPlayAreaBox(double width, double height, double depth) {
  Enter(Operation::SetPlayAreaBox);
  (void)width;
  (void)height;
  (void)depth;
}

}  // namespace sortie
