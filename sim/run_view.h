// What a tool that follows a run frame by frame may read of the reference host: the ships, the
// goals, the clock and the player's controls, all read-only. A tool that reads a run through
// this view does not change when the host's battle or bookkeeping does.
#pragma once

#include <cstdint>
#include <span>

#include "sim/reference_host.h"

namespace sortie {

class RunView {
 public:
  explicit RunView(const ReferenceHost& host) : host_(host) {}

  long Frame() const { return host_.Frame(); }
  // The ships of a side (SIDE_FLEET_PLAYER or SIDE_FLEET_ENEMY), placed ones by index.
  std::span<const ReferenceHost::Ship> Ships(int side) const { return host_.Ships(side); }
  // The index of the ship `ship` can hit now, on the other side; -1 for none.
  int FiringAt(const ReferenceHost::Ship& ship) const { return host_.FiringAt(ship); }

  bool TargetsSet() const { return host_.TargetsSet(); }
  int LivingTargets() const { return host_.LivingTargets(); }
  bool EscortsSet() const { return host_.EscortsSet(); }
  int LivingEscorts() const { return host_.LivingEscorts(); }

  bool ClockSet() const { return host_.ClockSet(); }
  bool ClockFrozen() const { return host_.ClockFrozen(); }
  long ClockRemaining() const { return host_.ClockRemaining(); }

  int Control() const { return host_.Control(); }
  int Camera() const { return host_.Camera(); }
  std::uint32_t WithheldControls() const { return host_.WithheldControls(); }
  int Music() const { return host_.Music(); }

 private:
  const ReferenceHost& host_;
};

}  // namespace sortie
