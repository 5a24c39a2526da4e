/*
 * Judges a run by its recorded calls alone. Observe takes them one by one and carries forward what
 * later ones are judged against: the frame the script waits until, whether the end has come, the
 * indices handed out for either side and the frames of the completion reports. Finish then holds
 * those frames against the ticks, which it can do only once the run's last frame is known. Both
 * pass what they find to Break. The calls must come in the order they were made, since the waits,
 * the index lists and Finish's walk all rely on it.
 */
#include "sim/invariants.h"

#include <algorithm>
#include <cstdio>

#include "host/define_names.h"
#include "host/mission_driver.h"
#include "host/ship_definition.h"

namespace sortie {

namespace {

constexpr long kTickFrames = MissionDriver::kTickFrames;

std::string Named(Family family, long long value) {
  const std::string_view name = ValueName(family, static_cast<int>(value));
  return name.empty() ? std::to_string(value) : std::string(name);
}

bool Has(const std::vector<long long>& indices, long long index) {
  return std::find(indices.begin(), indices.end(), index) != indices.end();
}

}  // namespace

bool IsValidUtf8(std::string_view text, std::size_t* at) {
  const auto bad = [&](std::size_t i) {
    if (at != nullptr) *at = i;
    return false;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned long code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return bad(i);  // a continuation byte, an overlong lead (C0, C1) or F5 and above
    }
    // A sequence cut off by the end of the text is blamed on its lead byte, a wrong byte inside it
    // on that byte itself.
    if (i + length > text.size()) return bad(i);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return bad(i + k);
      // Each continuation byte adds its low six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Two bytes need no overlong test, as a lead of C2 already gives at least 0x80. E0 80 80
    // decodes to 0 and fails as overlong; F4 90 80 80 decodes to 0x110000 and fails the upper
    // limit.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return bad(i);
    i += length;
  }
  return true;
}

void InvariantChecker::Break(long frame, std::string text) {
  ++count_;
  // The count goes on past the kept breaks, so it stays the true total while the list stays short.
  if (static_cast<long>(breaks_.size()) < kKept) breaks_.push_back({frame, std::move(text)});
}

void InvariantChecker::CheckIndex(long frame, std::string_view op, bool enemySide,
                                  long long index) {
  if (!enemySide && index == 0) return;  // the player's own ship
  if (Has(enemySide ? enemyIndices_ : playerIndices_, index)) return;
  Break(frame, std::string(op) + " names ship index " + std::to_string(index) + " of " +
                   (enemySide ? "the enemy side" : "the player's side") +
                   ", which the host never returned");
}

void InvariantChecker::Observe(const HostCall& call) {
  const long frame = call.frame;
  const std::string_view op = call.Name();

  if (checks_.end) {
    if (frame < waitUntil_) {
      Break(frame, std::string(op) + " was called while the script thread waits (until frame " +
                       std::to_string(waitUntil_) + ")");
    }
    // Tested before the state below changes, so the IsEnd that first gives TRUE is itself allowed
    // and only the calls after it break the rule.
    if (over_ && !call.Is(Operation::CallbackMissionCompete)) {
      Break(frame, std::string(op) + " was called after the script " +
                       (completeFrames_.empty() ? "saw the end of the mission"
                                                : "reported its completion"));
    }
    if (const auto wait = call.As<op::SetWait>()) {
      // SetWait(30) at frame 100 gives 130: a call at frame 129 breaks the rule, one at 130 does
      // not. A negative wait counts as zero.
      waitUntil_ = frame + std::max(0L, static_cast<long>(wait->frames));
    } else if (call.Is(Operation::IsEnd) && call.result && call.result->integer == TRUE && !over_) {
      over_ = true;
      overFrame_ = frame;
    } else if (call.Is(Operation::CallbackMissionCompete)) {
      // A completion reported before IsEnd ever gave TRUE starts the end state too.
      if (!over_) {
        over_ = true;
        overFrame_ = frame;
      }
      completeFrames_.push_back(frame);
    }
  }

  const auto placed = [&](bool enemy, int shipId) {
    if (checks_.shipRecords && FindShipRecord(shipId) == nullptr) {
      Break(frame, std::string(op) + " places " + Named(Family::ShipId, shipId) +
                       ", which has no ship record");
    }
    // A negative result is no index. The others are kept even for a ship without a record, so that
    // later calls naming them are not reported as well.
    if (call.result && call.result->kind == CallValue::Kind::Int && call.result->integer >= 0) {
      (enemy ? enemyIndices_ : playerIndices_).push_back(call.result->integer);
    }
  };
  if (const auto enemy = call.As<op::AddEnemyShip>()) {
    placed(true, enemy->shipId);
  } else if (const auto friendly = call.As<op::AddFriendlyShip>()) {
    placed(false, friendly->shipId);
  }

  if (checks_.shipIndices) {
    const auto positionKey = [](int key) {
      return key == ENEMY_SHIP_POS || key == FRIENDLY_SHIP_POS;
    };
    const auto what = [&](int key) {
      return std::string(op) + "(" + Named(Family::WorkData, key) + ")";
    };
    if (const auto work = call.As<op::GetGameSceneWorkData>(); work && positionKey(work->key)) {
      Break(frame, what(work->key) + " asks for a ship's position without a ship index");
    } else if (const auto of = call.As<op::GetGameSceneWorkDataOf>(); of && positionKey(of->key)) {
      CheckIndex(frame, what(of->key), of->key == ENEMY_SHIP_POS, of->groupOrIndex);
    } else if (const auto look = call.As<op::SetEventCameraLookAtShip>()) {
      // Player and friendly targets share one index list; a side other than these three is left
      // unchecked.
      if (look->side == SIDE_FLEET_ENEMY) CheckIndex(frame, op, true, look->index);
      if (look->side == SIDE_FLEET_PLAYER || look->side == SIDE_FLEET_FRIENDLY) {
        CheckIndex(frame, op, false, look->index);
      }
    }
  }

  if (checks_.texts) {
    for (std::size_t n = 0; n < call.args.size(); ++n) {
      const CallValue& value = call.args[n];
      std::size_t at = 0;
      if (value.kind == CallValue::Kind::Text && !IsValidUtf8(value.text, &at)) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(value.text[at]));
        Break(frame, std::string(op) + ": text argument " + std::to_string(n + 1) +
                         " is not valid UTF-8 (byte " + byte + " at offset " + std::to_string(at) +
                         ")");
      }
    }
  }
}

void InvariantChecker::Finish(long lastFrame) {
  if (!checks_.end || !over_) return;
  // From the frame the script saw the end (or first reported completion) on, every tick
  // reports CallbackMissionCompete once; no other frame reports it.
  std::size_t next = 0;
  long atOver = 0;
  while (next < completeFrames_.size() && completeFrames_[next] == overFrame_) {
    ++atOver;
    ++next;
  }
  if (atOver > 1) {
    Break(overFrame_, "frame " + std::to_string(overFrame_) + " reported " +
                          std::to_string(atOver) + " CallbackMissionCompete calls, not one");
  }
  // The first tick strictly after the end: with ticks T frames apart, an end at 2T gives 3T, since
  // reports at 2T itself were counted above and may be none.
  long tick = (overFrame_ / kTickFrames + 1) * kTickFrames;
  // Walks two rising sequences together, the reports and the ticks, taking the earlier frame each
  // time, so a tick without a report shows up with a count of zero. Past lastFrame it goes on only
  // while reports are left.
  while (next < completeFrames_.size() || tick <= lastFrame) {
    const long frame = next < completeFrames_.size() ? std::min(completeFrames_[next], tick) : tick;
    long reports = 0;
    while (next < completeFrames_.size() && completeFrames_[next] == frame) {
      ++reports;
      ++next;
    }
    if (frame == tick) {
      if (tick <= lastFrame && reports != 1) {
        Break(tick, "the tick at frame " + std::to_string(tick) + " after the end reported " +
                        std::to_string(reports) + " CallbackMissionCompete calls, not one");
      }
      tick += kTickFrames;
    } else {
      Break(frame, "CallbackMissionCompete was called at frame " + std::to_string(frame) +
                       ", which is no tick");
    }
  }
}

InvariantChecker CheckInvariants(const PlayResult& result, InvariantChecker::Checks checks) {
  InvariantChecker checker(checks);
  for (const HostCall& call : result.calls)
    checker.Observe(call);
  checker.Finish(result.frames);
  return checker;
}

}  // namespace sortie
