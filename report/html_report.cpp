/*
 * Turns one mission run, or two to compare, into a single HTML page, and gathers the samples for
 * it while the run is played. PlayForReport hooks a RunSampler into Play, which stores most values
 * only when they change; BuildReportData then turns the recorded calls, notes and samples into
 * tracks, map shapes and trace lines; WritePage puts them as JSON into the page beside its inline
 * style and script. Times are frame numbers from end to end. The builders count on calls and
 * samples being in frame order, and what is still open at the end is closed at result.frames.
 */
#include "report/html_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "host/define_names.h"
#include "report/html_report_page.h"
#include "report/trace_writers.h"

namespace sortie {

namespace {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// Small helpers.

std::string Named(Family family, long long value) {
  // A value without a name comes back as its decimal digits, so the result is never empty. Short
  // leaves such a number whole, and GroupName looks for exactly this case.
  const std::string_view name = ValueName(family, static_cast<int>(value));
  return name.empty() ? std::to_string(value) : std::string(name);
}

// A name without its family's prefix, for labels: PLAYER_CONTROLL_NO_PERMISSION_PITCH -> PITCH.
std::string Short(std::string name, std::string_view prefix) {
  // The name must be longer than the prefix: one that equals it stays whole, since cutting it
  // would leave an empty label.
  if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
    name.erase(0, prefix.size());
  }
  return name;
}

// An enumeration name as people read it on the page: without its family's prefix, in lower
// case, its words apart: TEROP_TYPE_TARGET_KILL_COMPLETE -> "target kill complete".
std::string Readable(std::string name, std::string_view prefix) {
  name = Short(std::move(name), prefix);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold when the text has bytes outside ASCII.
  for (char& c : name)
    c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string Number(double value) {
  return FormatReal(value);
}

std::string Point(Position p) {
  return "(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")";
}

// A text on one line, for labels.
std::string OneLine(std::string_view text) {
  std::string line(text);
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

// The texts of a message pair: Japanese first (the game's own language), then English.
std::string Texts(std::string_view en, std::string_view jp) {
  std::string text(jp);
  // The newline goes in only between two texts that are both present; with one of them missing the
  // other stands alone, and with neither the result is empty, which NaviTrack uses to leave the
  // line out.
  if (!en.empty()) {
    if (!text.empty()) text += '\n';
    text += en;
  }
  return text;
}
// One text only, unlike Texts: the Japanese one, or the English one when that is empty. The result
// is empty when both are, so callers that need a label must supply their own, as NaviTrack and
// MapShapes do.
std::string PairLabel(std::string_view en, std::string_view jp) {
  return OneLine(jp.empty() ? en : jp);
}

// "friendly" or "enemy": the side of a ship operation's side argument.
std::string SideWord(long long side) {
  // Every value but SIDE_FLEET_ENEMY reads as friendly, so the player's fleet and
  // SIDE_FLEET_FRIENDLY give the same word.
  return side == SIDE_FLEET_ENEMY ? "enemy" : "friendly";
}
// "enemy target 01", "friendly player fleet", "enemy group 01".
std::string GroupName(long long side, long long group) {
  const std::string sideWord = SideWord(side);
  std::string name = Readable(Named(Family::ShipGroup, group), "SHIP_GROUP_");
  // The side word is cut from the group's own name because it is put in front again below;
  // otherwise the label would say it twice. On the enemy side "enemy target 01" becomes "target
  // 01" here and "enemy target 01" again at the end.
  if (name.starts_with(sideWord + " ")) name.erase(0, sideWord.size() + 1);
  // A name that is digits only, either after the cut or because Named found no name, gets the word
  // "group": with side enemy, "enemy 01" is cut to "01", becomes "group 01" and ends as "enemy
  // group 01".
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
    name = "group " + name;
  }
  return sideWord + " " + name;
}
// Folds a call's side argument onto the two sides that ship histories are kept under, since
// RunSampler samples only SIDE_FLEET_PLAYER and SIDE_FLEET_ENEMY. Without it, comparing a
// history's side with SIDE_FLEET_FRIENDLY would find no ship.
int SideSlot(long long side) {
  return side == SIDE_FLEET_ENEMY ? SIDE_FLEET_ENEMY : SIDE_FLEET_PLAYER;
}

// Keeps the list as changes only: a value equal to the last one adds nothing, so the values 3, 3,
// 2 at frames 0, 1, 2 leave the entries 0:3 and 2:2. Frames must be passed in rising order, as
// Stretches takes the next entry's frame as the end of this one.
void Change(std::vector<SampledValue>& values, long frame, long value) {
  if (values.empty() || values.back().value != value) values.push_back({frame, value});
}

Json Pairs(const std::vector<SampledValue>& values) {
  Json out = Json::array();
  for (const SampledValue& v : values)
    out.push_back(Json::array({v.frame, v.value}));
  return out;
}

// Stretches of a sampled value: each change holds until the next one or the run's end.
template <class OnStretch>
void Stretches(const std::vector<SampledValue>& values, long end, OnStretch onStretch) {
  // With entries 0:3 and 120:2 and an end of 300, this reports 3 for 0 to 120 and 2 for 120 to
  // 300. An entry of no length is dropped, except the last, which is reported even when it begins
  // at the run's end, so the final value is not lost.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const long to = i + 1 < values.size() ? values[i + 1].frame : end;
    if (to > values[i].frame || i + 1 == values.size())
      onStretch(values[i].frame, to, values[i].value);
  }
}

// Appends an empty track and hands back a reference for filling it. Tracks stand in the report in
// the order they were added, and each builder finishes with one track before it adds the next.
ReportTrack& AddTrack(ReportData& data, std::string id, std::string label,
                      ReportTrack::Kind kind = ReportTrack::Kind::Events) {
  ReportTrack& track = data.tracks.emplace_back();
  track.id = std::move(id);
  track.label = std::move(label);
  track.kind = kind;
  return track;
}

ReportEvent& AddEvent(ReportTrack& track, long from, long to, std::string label, std::string text,
                      std::string style, long value = 0) {
  ReportEvent& event = track.events.emplace_back();
  event.from = from;
  // An end before the start is raised to the start, so an event never runs backwards; callers can
  // pass a clipped end without checking it. Equal frames mean a moment rather than a stretch.
  event.to = std::max(from, to);
  event.label = std::move(label);
  event.text = std::move(text);
  event.style = std::move(style);
  event.value = value;
  return event;
}

// The sort is stable, so events that start on the same frame keep the order they were added in. It
// moves events about, so indexes into track.events that were saved earlier no longer hold
// afterwards.
void SortByStart(ReportTrack& track) {
  std::stable_sort(track.events.begin(), track.events.end(),
                   [](const ReportEvent& a, const ReportEvent& b) { return a.from < b.from; });
}

// ---------------------------------------------------------------------------------------------
// The tracks.

void PhaseTrack(ReportData& data, const PlayResult& result) {
  ReportTrack& track = AddTrack(data, "phases", "phases");
  const long end = result.frames;
  for (std::size_t i = 0; i < result.phases.size(); ++i) {
    const PhaseEntry& phase = result.phases[i];
    // The phase lasts at most until the next one starts, or until the run's end for the last
    // phase. The search below can only shorten that.
    const long next = i + 1 < result.phases.size() ? result.phases[i + 1].frame : end;
    long to = next;
    std::string how =
        i + 1 < result.phases.size() ? "until the next phase starts" : "until the run's end";
    for (const HostCall& call : result.calls) {
      // The scan starts at the first call for each phase, skips what came before it and stops past
      // its limit, which works only because the calls are in frame order. A finish on the very
      // frame the next phase starts still counts for this phase.
      if (call.frame < phase.frame) continue;
      if (call.frame > next) break;
      if (call.Is(Operation::CallbackPhaseFinish)) {
        // The first finish call wins. A phase that starts at 100 and is finished at 700, with the
        // next one starting at 760, is drawn from 100 to 700 and leaves a gap of 60 frames.
        to = call.frame;
        how = "ended by CallbackPhaseFinish";
        break;
      }
    }
    const std::string name = "phase " + std::to_string(phase.phase);
    AddEvent(track, phase.frame, to, name, name + ", " + how, "phase", phase.phase);
  }
}

void ScriptTrack(ReportData& data, const PlayResult& result) {
  ReportTrack& track = AddTrack(data, "script", "script thread");
  struct Wait {
    long from;
    long to;
    long frames;
    long count;
    std::string where;
  };
  // Two passes: the first gathers the waits and merges repeated ones, the second draws them and
  // fills the gaps between them with "running" stretches.
  std::vector<Wait> waits;
  for (const HostCall& call : result.calls) {
    const auto set = call.As<op::SetWait>();
    if (!set) continue;
    const long n = std::max(0L, static_cast<long>(set->frames));
    // A wait that did not park the script (it went on at once) is a moment.
    const long to = call.where.empty() ? call.frame : std::min(result.frames, call.frame + n);
    // A loop that waits the same wait again and again is one stretch.
    if (!waits.empty() && waits.back().to == call.frame && waits.back().where == call.where &&
        waits.back().frames == n) {
      // Only the end and the count change, the start stays. Three waits of 30 frames made at 0, 30
      // and 60 from the same place become one stretch from 0 to 90 with a count of 3. A different
      // length or place, or a gap of even one frame, starts a new entry.
      waits.back().to = to;
      ++waits.back().count;
      continue;
    }
    waits.push_back({call.frame, to, n, 1, call.where});
  }
  const auto running = [&](long from, long to) {
    // Waits that follow each other directly leave no room between them, and no empty "running"
    // event is made for that.
    if (to <= from) return;
    AddEvent(track, from, to, "running",
             "running: the script runs on its ticks (every 6 frames) and makes its calls", "run");
  };
  // The frame up to which the track is already filled. What lies between it and the next wait is
  // time the script was running.
  long at = 0;
  for (const Wait& wait : waits) {
    running(at, wait.from);
    std::string label;
    std::string text;
    if (wait.where.empty()) {
      label = "SetWait(" + std::to_string(wait.frames) + ")";
      text = label + ": a wait that did not park the script; it went on at once";
    } else {
      // The label drops the part before the first " > " to stay short, while the text keeps the
      // whole place: "a > b > c" is labelled "b > c". The 3 is the length of the separator.
      const std::size_t cut = wait.where.find(" > ");
      label = cut == std::string::npos ? wait.where : wait.where.substr(cut + 3);
      text = "waits at " + wait.where;
    }
    if (wait.count > 1) {
      label += " \u00d7" + std::to_string(wait.count);
      text += "\n" + std::to_string(wait.count) + " waits of " + std::to_string(wait.frames) +
              " frames in a row";
    } else {
      text += "\n" + std::to_string(wait.frames) + " frames";
    }
    AddEvent(track, wait.from, wait.to, std::move(label), std::move(text), "wait", wait.frames);
    // The maximum keeps the position from going back when a wait ends before an earlier one did,
    // which would draw "running" over a wait.
    at = std::max(at, wait.to);
  }
  running(at, result.frames);
}

void ScreenTracks(ReportData& data, const PlayResult& result) {
  // The four tracks are filled side by side in one pass over the calls, so they are built as
  // locals and moved into the report at the end, in the order of the loop there.
  ReportTrack messages{"messages", "messages", ReportTrack::Kind::Events, {}};
  ReportTrack telops{"telops", "telops", ReportTrack::Kind::Events, {}};
  ReportTrack images{"images", "images", ReportTrack::Kind::Events, {}};
  ReportTrack touch{"touch", "touch markers", ReportTrack::Kind::Events, {}};
  const long end = result.frames;

  // Image telops by slot: open until hidden, replaced or their frames pass.
  struct Open {
    bool touch = false;
    // An index into the owner's events rather than a pointer, because the list grows while the
    // slot is open. It stays right only until the tracks are sorted, which is why sorting waits
    // until after the loop.
    std::size_t event = 0;
  };
  std::map<long long, Open> slots;
  const auto closeSlot = [&](long long slot, long frame) {
    const auto found = slots.find(slot);
    // Hiding a slot that is not open does nothing. Only images shown without a frame count are
    // kept in the map, so an image with its own frame count keeps the end it was given.
    if (found == slots.end()) return;
    ReportTrack& owner = found->second.touch ? touch : images;
    ReportEvent& event = owner.events[found->second.event];
    event.to = std::max(event.from, frame);
    slots.erase(found);
  };

  for (const HostCall& call : result.calls) {
    const long f = call.frame;
    // Each event's text ends with the formatted call, so the page can show the exact arguments
    // under the readable words.
    const std::string line = FormatCall(call);
    if (const auto message = call.As<op::ShowMessage>()) {
      const std::string_view en = message->textEn;
      const std::string_view jp = message->textJp;
      AddEvent(messages, f, f, PairLabel(en, jp), Texts(en, jp) + "\n\n" + line, "message");
    } else if (const auto stock = call.As<op::ShowMessageType>()) {
      const std::string name = Named(Family::MessageType, stock->message);
      AddEvent(messages, f, f, Readable(name, "MESSAGE_TYPE_"),
               "stock message " + name + "\n\n" + line, "stock");
    } else if (const auto telop = call.As<op::ShowTerop>()) {
      std::string name = Named(Family::TeropType, telop->caption);
      if (telop->number != 0) name += " " + std::to_string(telop->number);
      AddEvent(telops, f, f, Readable(name, "TEROP_TYPE_"), "telop " + name + "\n\n" + line,
               "telop");
    } else if (const auto text = call.As<op::ShowTeropMsg>()) {
      const std::string_view en = text->textEn;
      const std::string_view jp = text->textJp;
      AddEvent(telops, f, f, PairLabel(en, jp), Texts(en, jp) + "\n\n" + line, "telop");
    } else if (call.Is(Operation::ShowPhaseScore)) {
      AddEvent(telops, f, f, "phase score", "the phase's score is shown\n\n" + line, "score");
    } else if (const auto shown = call.As<op::ShowImageTerop>()) {
      const long long slot = shown->slot;
      // Must come before the new event takes the slot: the map holds one entry per slot, and the
      // index of the older image would be overwritten with its end still at the run's end.
      closeSlot(slot, f);
      const std::string image(shown->image1);
      // Which track an image belongs to is told by its file name alone; the call is the same for
      // both kinds.
      const bool isTouch = image.find("TutoTouch") != std::string::npos;
      const long frames = shown->frames;
      // INVALID as a frame count means open-ended, so the event first runs to the run's end and
      // closeSlot shortens it later. Otherwise the end is computed and clipped: shown at 500 for
      // 120 frames in a run of 560 frames gives 560. Other negative counts are treated as 0.
      const long to = frames == INVALID ? end : std::min(end, f + std::max(0L, frames));
      const std::string at = "(" + Number(shown->x) + ", " + Number(shown->y) + "), " +
                             Number(shown->w) + " \u00d7 " + Number(shown->h);
      ReportTrack& owner = isTouch ? touch : images;
      AddEvent(owner, f, to, "slot " + std::to_string(slot) + (isTouch ? " " + at : " " + image),
               std::string(isTouch ? "touch marker" : "image telop") + " in slot " +
                   std::to_string(slot) + " at " + at + "\n" + image +
                   (frames == INVALID ? "\nshown until HideImageTerop" : "") + "\n\n" + line,
               isTouch ? "touch" : "image");
      if (frames == INVALID) slots[slot] = Open{isTouch, owner.events.size() - 1};
    } else if (const auto hide = call.As<op::HideImageTerop>()) {
      closeSlot(hide->slot, f);
    } else if (const auto screen = call.As<op::ShowScreenImage>()) {
      const std::string image(screen->image1);
      const long frames = std::max(0L, static_cast<long>(screen->frames));
      AddEvent(images, f, std::min(end, f + frames), image,
               "screen image " + image + ", " + Number(screen->w) + " \u00d7 " + Number(screen->h) +
                   ", " + std::to_string(frames) + " frames\n\n" + line,
               "image");
    } else if (const auto fade = call.As<op::ScreenFade>()) {
      const std::string name = Named(Family::ScreenFade, fade->mode);
      AddEvent(images, f, f, name, "screen fade " + name + "\n\n" + line, "fade");
    }
  }

  // A touch marker points at a control while messages explain it: its text says which.
  for (ReportEvent& marker : touch.events) {
    std::string said;
    for (const ReportEvent& message : messages.events) {
      // Messages are moments, so only their start is compared. The end of the marker is exclusive,
      // but a marker of no length is widened by one frame, so a message shown on its own frame is
      // still found.
      if (message.from >= marker.from && message.from < std::max(marker.to, marker.from + 1)) {
        said += "\n  " + message.label;
      }
    }
    if (!said.empty()) marker.text += "\n\nmessages while shown:" + said;
  }
  // Runs after the loop above, because moving a track into the report leaves the local one without
  // its events.
  for (ReportTrack* track : {&messages, &telops, &images, &touch}) {
    SortByStart(*track);
    data.tracks.push_back(std::move(*track));
  }
}

void NaviTrack(ReportData& data, const PlayResult& result) {
  ReportTrack& track = AddTrack(data, "navi", "navi markers");
  std::map<long long, std::size_t> open;  // slot -> event
  // Marks that no target or escort stretch is open. The largest std::size_t value can't be a real
  // event index.
  constexpr std::size_t kClosed = static_cast<std::size_t>(-1);
  std::size_t targets = kClosed;  // the open stretch of the target markers
  std::size_t escorts = kClosed;
  // Markers are added with the run's end as their end and shortened here once something removes
  // them, so one that is never removed needs no further step.
  const auto close = [&](std::size_t event, long frame) { track.events[event].to = frame; };
  for (const HostCall& call : result.calls) {
    const long f = call.frame;
    if (const auto navi = call.As<op::SetLocateNavi>()) {
      const long long slot = navi->slot;
      // A new marker in a slot that is still in use ends the old one on the same frame; the index
      // is then replaced by the new event's below.
      if (const auto found = open.find(slot); found != open.end()) close(found->second, f);
      const std::string_view en = navi->labelEn;
      const std::string_view jp = navi->labelJp;
      std::string label = PairLabel(en, jp);
      if (label.empty()) label = "marker " + std::to_string(slot);
      AddEvent(track, f, result.frames, label,
               "navi marker in slot " + std::to_string(slot) + " at " + Point(navi->pos) +
                   ", radius " + Number(navi->radius) +
                   (Texts(en, jp).empty() ? "" : "\n" + Texts(en, jp)) + "\n\n" + FormatCall(call),
               "navi");
      open[slot] = track.events.size() - 1;
    } else if (call.Is(Operation::RemoveLocateNavi)) {
      // The call names no slot, so all open markers end together. The map must be emptied as well,
      // or a later marker in one of these slots would close the old event a second time and
      // stretch it.
      for (const auto& [slot, event] : open)
        close(event, f);
      // Target and escort markers have their own show and hide calls, so they stay open through
      // this.
      open.clear();
    } else if (call.Is(Operation::ShowDestoryTargetNavi) && targets == kClosed) {
      AddEvent(track, f, result.frames, "target markers",
               "the destroy targets are marked\n\n" + FormatCall(call), "targetnavi");
      targets = track.events.size() - 1;
    } else if (call.Is(Operation::HideDestoryTargetNavi) && targets != kClosed) {
      close(targets, f);
      targets = kClosed;
    } else if (call.Is(Operation::ShowEscortTargetNavi) && escorts == kClosed) {
      AddEvent(track, f, result.frames, "escort markers",
               "the escort targets are marked\n\n" + FormatCall(call), "targetnavi");
      escorts = track.events.size() - 1;
    } else if (call.Is(Operation::HideEscortTargetNavi) && escorts != kClosed) {
      close(escorts, f);
      escorts = kClosed;
    }
  }
}

void ClockTrack(ReportData& data, const RunSamples& samples, long end) {
  ReportTrack& track = AddTrack(data, "clock", "phase clock");
  using State = ClockSample::State;
  const std::vector<ClockSample>& clock = samples.clock;
  for (std::size_t i = 0; i < clock.size(); ++i) {
    const ClockSample& s = clock[i];
    const long to = i + 1 < clock.size() ? clock[i + 1].frame : end;
    const State before = i > 0 ? clock[i - 1].state : State::None;
    const std::string left = FormatTime(s.remaining);
    switch (s.state) {
      case State::None:
        // Having no clock draws nothing, only the change to it does: the first sample of a run
        // without a clock leaves the track empty.
        if (before != State::None) {
          AddEvent(track, s.frame, s.frame, "ended", "the phase clock was ended", "clock-end");
        }
        break;
      case State::Running: {
        // A clock that goes on after a freeze with the same time left was merely resumed; with
        // another time left it counts as started anew. Reading the sample before is valid because
        // the state Frozen can only have come from one.
        const bool again = before == State::Frozen && clock[i - 1].remaining == s.remaining;
        AddEvent(track, s.frame, to, left,
                 std::string(again ? "running again" : "started") + " with " + left +
                     " left; runs out at " + FormatTime(s.frame + s.remaining),
                 "clock-run", s.remaining);
        break;
      }
      case State::Frozen:
        AddEvent(track, s.frame, to, "frozen " + left, "frozen with " + left + " left",
                 "clock-frozen", s.remaining);
        break;
      case State::RunOut:
        AddEvent(track, s.frame, to, "run out", "the phase clock has run out", "clock-out");
        break;
    }
  }
}

// A track of a number over time; `describe` says what a value means.
template <class Describe>
void ValueTrack(ReportData& data, std::string id, std::string label,
                const std::vector<SampledValue>& values, long end, Describe describe) {
  ReportTrack& track = AddTrack(data, std::move(id), std::move(label), ReportTrack::Kind::Values);
  Stretches(values, end, [&](long from, long to, long value) {
    // RunSampler stores -1 while no targets or escorts are set, so such a stretch stays a gap on
    // the track instead of reading as a count.
    if (value < 0) return;  // none set
    AddEvent(track, from, to, std::to_string(value), describe(value), "count", value);
  });
}

// The durability left in each group over time, as a share of the durability of every ship
// placed in it so far (a ship that is gone counts with nothing left).
void StrengthTracks(ReportData& data, const RunSamples& samples, long end) {
  struct Step {
    long frame;
    long delta;  // hundredths of one ship's durability
    int placed;  // ships added
  };
  std::map<std::pair<int, int>, std::vector<Step>> steps;
  for (const ShipHistory& ship : samples.ships) {
    const bool player = ship.side == SIDE_FLEET_PLAYER && ship.index == 0;
    // The first part of the key puts enemies at 0, friendly ships at 1 and the player's own ship
    // at 2. As the map is sorted, the tracks come out in that order, and the player's ship is kept
    // out of its group's share.
    auto& list = steps[{ship.side == SIDE_FLEET_ENEMY ? 0 : player ? 2 : 1, ship.group}];
    // A ship enters at 100 when it is placed, and hull samples add only the difference to the last
    // one: samples of 100, 60 and 0 give steps of 0, -40 and -60, so that the steps sum to what is
    // left.
    long last = 100;
    list.push_back({ship.placed, 100, 1});
    for (const SampledValue& h : ship.hull) {
      if (h.frame < ship.placed) continue;
      list.push_back({h.frame, h.value - last, 0});
      last = h.value;
    }
  }
  for (auto& [key, list] : steps) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    const int side = key.first == 0 ? SIDE_FLEET_ENEMY : SIDE_FLEET_PLAYER;
    const std::string name =
        key.first == 2 ? std::string("the player's ship") : GroupName(side, key.second);
    std::vector<SampledValue> shares;
    long total = 0;
    long placed = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Running sums over the merged steps of the group. Two ships placed with 100 each and one of
      // them down to 40 give 140 over 2, which is 70 percent. A lost ship has brought its part
      // down to 0 but stays in the divisor, and the division drops fractions.
      total += list[i].delta;
      placed += list[i].placed;
      // Steps on the same frame are summed before a value is written, so a frame on which several
      // ships are placed or hit gives one entry and no passing in-between value.
      if (i + 1 < list.size() && list[i + 1].frame == list[i].frame) continue;  // same frame
      Change(shares, list[i].frame, placed > 0 ? total / placed : 0);
    }
    const std::string id =
        key.first == 2 ? std::string("strength-player")
                       : "strength-" + SideWord(side) + "-" + Named(Family::ShipGroup, key.second);
    ValueTrack(data, id, name + " strength", shares, end,
               [&](long n) { return std::to_string(n) + "% of " + name + "'s durability left"; });
  }
}

void ShipTracks(ReportData& data, const RunSamples& samples, long end) {
  // Living ships per side and group, the player's own ship aside.
  std::map<std::pair<int, int>, std::vector<std::pair<long, int>>> changes;
  for (const ShipHistory& ship : samples.ships) {
    if (ship.side == SIDE_FLEET_PLAYER && ship.index == 0) continue;
    auto& list = changes[{ship.side == SIDE_FLEET_ENEMY ? 0 : 1, ship.group}];
    list.emplace_back(ship.placed, +1);
    // A negative frame means the ship was never gone, so it counts as alive up to the run's end.
    if (ship.gone >= 0) list.emplace_back(ship.gone, -1);
  }
  for (auto& [key, list] : changes) {
    std::stable_sort(list.begin(), list.end());
    const int side = key.first == 0 ? SIDE_FLEET_ENEMY : SIDE_FLEET_PLAYER;
    const std::string name = GroupName(side, key.second);
    std::vector<SampledValue> counts;
    long alive = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      alive += list[i].second;
      // Only the net count of a frame is kept. When one ship goes and another is placed on the
      // same frame the count doesn't change, and Change then adds no entry at all.
      if (i + 1 < list.size() && list[i + 1].first == list[i].first) continue;  // same frame
      Change(counts, list[i].first, alive);
    }
    ValueTrack(data, "ships-" + SideWord(side) + "-" + Named(Family::ShipGroup, key.second), name,
               counts, end, [&](long n) { return std::to_string(n) + " of " + name + " alive"; });
  }
}

void PlayerTracks(ReportData& data, const RunSamples& samples, long end) {
  // Control locks: one lane per control that is ever withheld.
  {
    ReportTrack& track = AddTrack(data, "locks", "control locks");
    std::uint32_t used = 0;
    // First gather each bit that was set at some time, so that controls which were never withheld
    // take up no lane. The lane number rises only for used bits: with bits 1 and 4 used, they get
    // lanes 0 and 1.
    for (const SampledValue& s : samples.locks)
      used |= static_cast<std::uint32_t>(s.value);
    int lane = 0;
    for (int bit = 0; bit < 32; ++bit) {
      if ((used & (1u << bit)) == 0) continue;
      const std::string name = Named(Family::PlayerNoPermission, bit);
      // The frame the control was withheld from, or -1 while it is free. The sampled mask can
      // change because of other bits, so a bit that simply stays on must not start a new event.
      long since = -1;
      const auto closeLock = [&](long frame) {
        if (since < 0) return;
        ReportEvent& event =
            AddEvent(track, since, frame,
                     Readable(Short(name, "PLAYER_CONTROLL_NO_PERMISSION_"), "PLAYER_CONTROLL_NO_"),
                     name + " withheld", "lock", bit);
        event.lane = lane;
        since = -1;
      };
      for (const SampledValue& s : samples.locks) {
        const bool on = (static_cast<std::uint32_t>(s.value) & (1u << bit)) != 0;
        if (on && since < 0) since = s.frame;
        if (!on) closeLock(s.frame);
      }
      // A control still withheld at the end has no later sample that frees it, so its event is
      // closed here. For one that is free already this does nothing.
      closeLock(end);
      ++lane;
    }
    // The events were added control by control, so they have to be put in time order across the
    // lanes.
    SortByStart(track);
  }
  // Control mode and camera together: each change of either starts a stretch.
  {
    ReportTrack& track = AddTrack(data, "control", "control mode");
    std::vector<std::pair<long, std::pair<long, long>>> modes;
    std::size_t c = 0;
    std::size_t k = 0;
    long control = PLAYER_CONTROLL_ENABLE;
    long camera = PLAYER_CAMERA_NORMAL;
    while (c < samples.control.size() || k < samples.camera.size()) {
      // Merges two lists that are each in frame order. A list that is used up reports end + 1,
      // later than the samples of the run, so the other is taken first; this relies on no sample
      // lying past the end.
      const long fc = c < samples.control.size() ? samples.control[c].frame : end + 1;
      const long fk = k < samples.camera.size() ? samples.camera[k].frame : end + 1;
      const long f = std::min(fc, fk);
      // Both lists are read when they change on the same frame, so such a frame gives one stretch
      // with both new values instead of two. The value that did not change is carried over from
      // before.
      if (fc == f) control = samples.control[c++].value;
      if (fk == f) camera = samples.camera[k++].value;
      if (!modes.empty() && modes.back().first == f) {
        modes.back().second = {control, camera};
      } else if (modes.empty() || modes.back().second != std::pair{control, camera}) {
        modes.push_back({f, {control, camera}});
      }
    }
    for (std::size_t i = 0; i < modes.size(); ++i) {
      const long to = i + 1 < modes.size() ? modes[i + 1].first : end;
      const auto [mode, view] = modes[i].second;
      const std::string modeName = Named(Family::PlayerControll, mode);
      const std::string viewName = Named(Family::PlayerCamera, view);
      std::string label = Readable(modeName, "PLAYER_CONTROLL_");
      if (view != PLAYER_CAMERA_NORMAL) label += " \u00b7 " + Readable(viewName, "PLAYER_CAMERA_");
      // The style keeps its underscores, unlike the label, so that it stays one word without
      // spaces.
      std::string style = "control-" + Short(modeName, "PLAYER_CONTROLL_");
      std::transform(style.begin(), style.end(), style.begin(),
                     [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
      AddEvent(track, modes[i].first, to, std::move(label), modeName + ", " + viewName, style,
               mode);
    }
  }
  // Music.
  {
    ReportTrack& track = AddTrack(data, "music", "music");
    Stretches(samples.music, end, [&](long from, long to, long piece) {
      // INVALID stands for no music here and leaves a gap between pieces.
      if (piece == INVALID) return;
      const std::string name = Named(Family::Bgm, piece);
      AddEvent(track, from, to, Readable(name, "BGM_"), name + " plays", "music", piece);
    });
  }
}

void CameraTrack(ReportData& data, const PlayResult& result, const RunSamples& samples) {
  ReportTrack& track = AddTrack(data, "camera", "event camera");
  // The views come from the samples and the movements below from the calls. They share one track,
  // and because the sort is stable, a view that starts on the same frame as a movement stays in
  // front of it.
  Stretches(samples.camera, result.frames, [&](long from, long to, long view) {
    if (view != PLAYER_CAMERA_EVENT) return;
    AddEvent(track, from, to, "event camera", "the player sees through the event camera", "camera");
  });
  for (const HostCall& call : result.calls) {
    const long f = call.frame;
    if (const auto move = call.As<op::SetEventCameraPos>()) {
      const long frames = std::max(0L, static_cast<long>(move->frames));
      const Position to = move->pos;
      AddEvent(track, f, std::min(result.frames, f + frames),
               (frames == 0 ? "at " : "to ") + Point(to),
               std::string(frames == 0 ? "the camera jumps to " : "the camera moves to ") +
                   Point(to) + (frames == 0 ? "" : " over " + std::to_string(frames) + " frames") +
                   "\n\n" + FormatCall(call),
               "camera-move");
    } else if (const auto look = call.As<op::SetEventCameraLookAtShip>()) {
      const long frames = std::max(0L, static_cast<long>(look->frames));
      // Index 0 of the player's side is the player's own ship.
      const long long side = look->side;
      const long long index = look->index;
      // Both values of the player's side are accepted, since a call may use either one for the
      // same fleet.
      const bool playerSide = side == SIDE_FLEET_PLAYER || side == SIDE_FLEET_FRIENDLY;
      const std::string ship = playerSide && index == 0
                                   ? std::string("the player's ship")
                                   : SideWord(side) + " ship " + std::to_string(index);
      AddEvent(track, f, std::min(result.frames, f + frames), "looks at " + ship,
               "the camera turns to " + ship + " over " + std::to_string(frames) + " frames\n\n" +
                   FormatCall(call),
               "camera-look");
    }
  }
  SortByStart(track);
}

void LogTrack(ReportData& data, const PlayResult& result) {
  ReportTrack& track = AddTrack(data, "log", "log and host notes");
  for (const HostNote& note : result.notes) {
    const std::string_view style = NoteKindName(note.kind);
    AddEvent(track, note.frame, note.frame, note.text, "[" + std::string(style) + "] " + note.text,
             std::string(style));
  }
  for (const HostCall& call : result.calls) {
    const auto debug = call.As<op::DebugPrint>();
    if (!debug) continue;
    const std::string text(debug->text);
    AddEvent(track, call.frame, call.frame, text, "debug print: " + text, "debug");
  }
  // Notes are added before debug prints, so on a shared frame the notes come first. The order
  // between them within that frame is kept in the trace lines instead, where notes carry a call
  // count.
  SortByStart(track);
}

// ---------------------------------------------------------------------------------------------
// The map.

// A camera position matters while the player sees through the event camera: until the end of
// the first stretch of the event view that holds `from` or follows it.
long EventViewEnd(const RunSamples& samples, long from, long end) {
  const std::vector<SampledValue>& camera = samples.camera;
  // Starts at 1 because leaving the event view needs a sample before it. With the normal view at
  // 0, the event view at 100 and the normal view again at 400, a position set at 50 or at 200
  // lasts until 400, and one set at 450 until the run's end.
  for (std::size_t i = 1; i < camera.size(); ++i) {
    if (camera[i].frame > from && camera[i].value != PLAYER_CAMERA_EVENT &&
        camera[i - 1].value == PLAYER_CAMERA_EVENT) {
      return camera[i].frame;
    }
  }
  return end;
}

void MapShapes(ReportData& data, const PlayResult& result, const RunSamples& samples) {
  const long end = result.frames;
  std::vector<MapShape>& shapes = data.shapes;
  // Shapes that last until the next of their kind and key.
  std::map<std::pair<std::string, std::string>, std::size_t> latest;
  const auto add = [&](std::string kind, std::string key, long from, Position at, double rx,
                       double rz, int side, std::string label) {
    // The pair is copied before the kind is moved into the shape below; the later store into the
    // map needs it intact.
    const auto slot = std::pair{kind, key};
    if (const auto found = latest.find(slot); found != latest.end()) {
      // The minimum keeps an earlier end. A move that was over at 720 is not lengthened when the
      // next move of its group begins at 900.
      shapes[found->second].to = std::min(shapes[found->second].to, from);
    }
    MapShape& shape = shapes.emplace_back();
    shape.kind = std::move(kind);
    shape.from = from;
    shape.to = end;
    shape.x = at.x;
    shape.z = at.z;
    shape.rx = rx;
    shape.rz = rz;
    shape.side = side;
    shape.label = std::move(label);
    // An empty key opts out of being replaced, so placements and objects of the same kind stay on
    // the map together.
    if (!key.empty()) latest[slot] = shapes.size() - 1;
  };
  // When the last ship of a placement was gone; the run's end while one lives.
  const auto lastGone = [&](int side, long long first, long long count) {
    long last = -1;
    for (const ShipHistory& ship : samples.ships) {
      if (ship.side != side || ship.index < first || ship.index >= first + count) continue;
      // One living ship is enough to keep the placement until the run's end. If no history matches
      // the range, the run's end is used too; otherwise it is the latest loss.
      if (ship.gone < 0) return end;
      last = std::max(last, ship.gone);
    }
    return last < 0 ? end : last;
  };

  for (const HostCall& call : result.calls) {
    const long f = call.frame;
    const auto place = [&](int side, const auto& placed) {
      const long long count = placed.count;
      add("placement", "", f, placed.pos, placed.radius, placed.radius, side,
          ShipIdText(placed.shipId) + " \u00d7" + std::to_string(count) + " \u00b7 " +
              GroupName(side, placed.group));
      // The call's result is taken as the index of the first ship placed, with the others
      // following it: result 4 and a count of 3 cover ships 4, 5 and 6. Without such a result the
      // shape keeps the run's end.
      if (call.result && call.result->integer >= 0) {
        shapes.back().to = std::max(f, lastGone(side, call.result->integer, count));
      }
    };
    // A move target: the frames the mission gave it, for a move that names them.
    const auto move = [&](const auto& moved, std::string label, long frames) {
      const long long side = moved.side;
      const std::string group = GroupName(SideSlot(side), moved.group);
      add("move", group, f, moved.pos, moved.radius, moved.radius, SideSlot(side),
          "move of " + group + label);
      // A move target lasts until its ships are there (or, for ships the host does not move,
      // the frames the mission gave).
      long arrival = f + std::max(0L, frames);
      const long long groupId = moved.group;
      for (const ShipHistory& ship : samples.ships) {
        const bool own = ship.side == SIDE_FLEET_PLAYER && ship.index == 0;
        // The group for all ships covers the whole side but leaves out the player's own ship,
        // which is not steered by these calls on the map.
        const bool member = groupId == SHIP_GROUP_ALL ? !own : ship.group == groupId;
        if (ship.side != SideSlot(side) || !member) continue;
        for (const ShipLeg& leg : ship.legs) {
          // A leg belongs to this order when it was recorded on the call's frame. The slowest ship
          // decides: an order at 600 for 120 frames lasts until 720, but with a leg that starts at
          // 600 and takes 300 frames it lasts until 900.
          if (leg.frame == f && leg.moveFrames > 0) {
            arrival = std::max(arrival, leg.moveStart + leg.moveFrames);
          }
        }
      }
      // Set after add has given the shape the run's end, which also is the upper limit here. The
      // shape just added is the last one in the list.
      shapes.back().to = std::min(end, arrival);
    };
    if (const auto enemy = call.As<op::AddEnemyShip>()) {
      place(SIDE_FLEET_ENEMY, *enemy);
    } else if (const auto friendly = call.As<op::AddFriendlyShip>()) {
      place(SIDE_FLEET_PLAYER, *friendly);
    } else if (const auto objects = call.As<op::AddGameObject>()) {
      add("objects", "", f, objects->pos, objects->radius, objects->radius, -1,
          Named(Family::GameObjectId, objects->object) + " \u00d7" +
              std::to_string(objects->count));
    } else if (const auto area = call.As<op::SetShipArea>()) {
      const long long side = area->side;
      const std::string group = GroupName(SideSlot(side), area->group);
      // The area is drawn as an ellipse or a like shape with two half-lengths, radius1 along x and
      // radius3 along z.
      add("area", group, f, area->pos, area->radius1, area->radius3, SideSlot(side),
          "area of " + group);
    } else if (const auto timed = call.As<op::SetShipMove>()) {
      move(*timed, " in " + std::to_string(timed->frames) + " frames", timed->frames);
    } else if (const auto moved = call.As<op::SetShipMoveArea>()) {
      move(*moved, "", 0);
    } else if (const auto navi = call.As<op::SetLocateNavi>()) {
      const std::string_view en = navi->labelEn;
      const std::string_view jp = navi->labelJp;
      std::string label = PairLabel(en, jp);
      if (label.empty()) label = "navi marker " + std::to_string(navi->slot);
      add("navi", std::to_string(navi->slot), f, navi->pos, navi->radius, navi->radius, -1,
          std::move(label));
    } else if (call.Is(Operation::RemoveLocateNavi)) {
      // Removes the markers of all slots at once. Erasing them from the map also keeps the next
      // marker in a slot from touching a shape that has already ended. The loop takes its next
      // position from erase, because the erased one is no longer valid.
      for (auto it = latest.begin(); it != latest.end();) {
        if (it->first.first == "navi") {
          shapes[it->second].to = f;
          it = latest.erase(it);
        } else {
          ++it;
        }
      }
    } else if (const auto front = call.As<op::SetFrontLine>()) {
      add("front", "front", f, front->pos, front->radius, front->radius, -1, "front line");
    } else if (const auto box = call.As<op::SetPlayAreaBox>()) {
      const double w = box->width;
      const double h = box->height;
      const double d = box->depth;
      // The box is centred on the origin and the shape wants half-lengths, so a width of 8000
      // gives 4000 to each side. The height has no place on a map of x and z and appears in the
      // label only.
      add("playarea", "box", f, Position{}, w / 2, d / 2, -1,
          "play area " + Number(w) + " \u00d7 " + Number(h) + " \u00d7 " + Number(d));
    } else if (const auto camera = call.As<op::SetEventCameraPos>()) {
      add("camera", "camera", f, camera->pos, 0, 0, -1, "event camera");
    }
  }
  // A separate pass, after each camera position has been cut by the one that follows it. The
  // minimum combines both limits: the next position or the end of the event view, whichever comes
  // first.
  for (MapShape& shape : shapes) {
    if (shape.kind == "camera")
      shape.to = std::min(shape.to, EventViewEnd(samples, shape.from, end));
  }
}

// The trace beside the cursor.
void TraceLines(ReportData& data, const PlayResult& result) {
  std::size_t next = 0;
  const auto note = [&](const HostNote& n) {
    data.lines.push_back({n.frame, "[" + std::string(NoteKindName(n.kind)) + "] " + n.text});
  };
  for (std::size_t i = 0; i < result.calls.size(); ++i) {
    // A note with afterCalls of 5 was made after five calls, so it is placed before the call with
    // index 5. This needs the notes to be in rising order of afterCalls.
    while (next < result.notes.size() && result.notes[next].afterCalls <= static_cast<long>(i)) {
      note(result.notes[next++]);
    }
    const HostCall& call = result.calls[i];
    // Queries are left out of the trace but still count in the index, since the notes' positions
    // are compared with the full list of calls.
    if (call.query) continue;
    std::string text = FormatCall(call);
    if (!call.where.empty()) text += "  @ " + call.where;
    data.lines.push_back({call.frame, std::move(text)});
  }
  // Notes made after the last call, and the whole list when there were no calls, are still waiting
  // at this point.
  while (next < result.notes.size())
    note(result.notes[next++]);
}

// ---------------------------------------------------------------------------------------------
// The page.

std::string Dump(const Json& json) {
  // An indent of -1 writes everything on one line, and text outside ASCII stays as UTF-8. The
  // replace handler puts the replacement character in for invalid UTF-8, where the default would
  // throw and leave the page unfinished.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// JSON inside a <script> element: no "<", ">" or "&" at all (they stand only inside strings,
// where the escapes mean the same).
std::string ScriptSafe(const std::string& json) {
  // A closing script tag inside a mission's text would otherwise end the element early. The output
  // is still valid JSON that parses to the same strings. The extra sixteenth in the reserve only
  // saves reallocations.
  std::string out;
  out.reserve(json.size() + json.size() / 16);
  for (const char c : json) {
    switch (c) {
      case '<':
        out += "\\u003c";
        break;
      case '>':
        out += "\\u003e";
        break;
      case '&':
        out += "\\u0026";
        break;
      default:
        out += c;
    }
  }
  return out;
}

Json DataJson(const PlayResult& result, const ReportData& data) {
  Json page;
  // The summary arrives as JSON text and is parsed so that it nests as an object; inserted as it
  // is, it would become one long string.
  page["summary"] = Json::parse(SummaryJson(result));
  // At least 1, so that a run of no frames still gives the page's time axis a length.
  page["frames"] = std::max(1L, result.frames);
  page["fps"] = 60;
  Json tracks = Json::array();
  for (const ReportTrack& track : data.tracks) {
    Json events = Json::array();
    for (const ReportEvent& e : track.events) {
      // Events are arrays without field names, which keeps a large page smaller. The order of the
      // fields is therefore the format: a reader finds them by position, and a change here has to
      // be made there as well. The same goes for the legs, pairs and lines below.
      events.push_back(Json::array({e.from, e.to, e.label, e.text, e.style, e.value, e.lane}));
    }
    tracks.push_back(Json{{"id", track.id},
                          {"label", track.label},
                          {"kind", track.kind == ReportTrack::Kind::Values ? "values" : "events"},
                          {"events", std::move(events)}});
  }
  page["tracks"] = std::move(tracks);
  Json shapes = Json::array();
  for (const MapShape& s : data.shapes) {
    shapes.push_back(Json{{"kind", s.kind},
                          {"from", s.from},
                          {"to", s.to},
                          {"x", s.x},
                          {"z", s.z},
                          {"rx", s.rx},
                          {"rz", s.rz},
                          {"side", s.side == SIDE_FLEET_ENEMY    ? "enemy"
                                   : s.side == SIDE_FLEET_PLAYER ? "friendly"
                                                                 : ""},
                          {"label", s.label}});
  }
  page["shapes"] = std::move(shapes);
  Json ships = Json::array();
  for (const ShipHistory& ship : data.ships) {
    Json legs = Json::array();
    for (const ShipLeg& leg : ship.legs) {
      legs.push_back(Json::array(
          {leg.frame, leg.from.x, leg.from.z, leg.to.x, leg.to.z, leg.moveStart, leg.moveFrames}));
    }
    const bool player = ship.side == SIDE_FLEET_PLAYER && ship.index == 0;
    ships.push_back(Json{{"side", player                          ? "player"
                                  : ship.side == SIDE_FLEET_ENEMY ? "enemy"
                                                                  : "friendly"},
                         {"index", ship.index},
                         {"group", Named(Family::ShipGroup, ship.group)},
                         {"ship", ship.shipId == INVALID ? std::string("the player's fleet")
                                                         : ShipIdText(ship.shipId)},
                         {"placed", ship.placed},
                         {"gone", ship.gone},
                         {"destroyed", ship.destroyed},
                         {"legs", std::move(legs)},
                         {"foes", Pairs(ship.foes)},
                         {"hull", Pairs(ship.hull)}});
  }
  page["ships"] = std::move(ships);
  // The trace lines share their texts: a mission that repeats a call repeats one string.
  Json lines = Json::array();
  Json texts = Json::array();
  // The keys are views into the texts of data.lines, so those must not change or go away while the
  // map is in use.
  std::unordered_map<std::string_view, std::size_t> known;
  for (const ReportData::Line& line : data.lines) {
    // The size is read before the text is appended, so it is the index the text is about to get.
    // For lines a, b, a the texts are a and b, and the lines refer to 0, 1 and 0; for a known text
    // try_emplace leaves the older index in place.
    auto [found, fresh] = known.try_emplace(line.text, texts.size());
    if (fresh) texts.push_back(line.text);
    lines.push_back(Json::array({line.frame, found->second}));
  }
  page["lines"] = std::move(lines);
  page["texts"] = std::move(texts);
  return page;
}

// The run's summary; `tag` names the run ("A", "B") on a page of two, and is empty on a page of
// one.
void WriteSummary(std::ostream& out, const PlayResult& result, std::string_view tag) {
  const Scenario& s = result.scenario;
  const std::string_view mode = s.operationMode == PLAYER_OPERATION_BEGINNER ? "beginner"
                                : s.operationMode == PLAYER_OPERATION_EXPERT ? "expert"
                                                                             : "touch";
  const auto chip = [&](std::string_view key, std::string_view name, const std::string& value) {
    // Only the value is escaped. The key and the name are written as they are, so they have to be
    // literals without characters that mean something in HTML.
    out << "<span class=\"chip\" data-key=\"" << key << "\"><b>" << name << "</b> "
        << HtmlEscaped(value) << "</span>\n";
  };
  if (tag.empty()) {
    out << "<header id=\"summary\">\n<h1><span id=\"module\">";
  } else {
    // An id may occur only once in a page, so run A keeps the plain ids of a single-run page and
    // run B gets the ones ending in "-b". Script or style that looks for the plain ids therefore
    // finds run A.
    out << "<div class=\"run-summary\" data-run=\"" << tag << "\">\n<h1><span class=\"run-tag\">"
        << tag << "</span> <span id=\"module" << (tag == "A" ? "" : "-b") << "\">";
  }
  out << HtmlEscaped(result.module) << "</span> ";
  if (!result.label.empty()) {
    out << "<span class=\"label\">" << HtmlEscaped(result.label) << "</span>";
  }
  out << "<span class=\"titles\">" << HtmlEscaped(result.titleJp);
  // The English title is left out when it repeats the other one, so the same words don't stand
  // there twice.
  if (!result.titleEn.empty() && result.titleEn != result.titleJp) {
    out << " / " << HtmlEscaped(result.titleEn);
  }
  out << "</span></h1>\n<div class=\"chips\">\n";
  std::string outcome(OutcomeName(result.outcome));
  outcome += " (" + std::string(EndReasonName(result.reason)) + ")";
  // A negative frame means that no completion was recorded, and the outcome then stands without a
  // time.
  if (result.completedAt >= 0) {
    outcome += " at " + FormatTime(result.completedAt) + " (frame " +
               std::to_string(result.completedAt) + ")";
  }
  chip("outcome", "outcome", outcome);
  chip("scenario", "scenario", s.name);
  chip("mode", "mode", std::string(mode));
  chip("level", "level", std::to_string(s.playerLevel));
  chip("rank", "rank", std::to_string(s.missionRank));
  chip("seed", "seed", std::to_string(s.seed));
  chip("screen", "screen",
       std::to_string(s.screenWidth) + "\u00d7" + std::to_string(s.screenHeight) + ", aspect " +
           Number(s.aspect));
  if (s.debug) chip("debug", "debug", "on");
  if (s.endAtFrame >= 0) chip("end-at", "host ends at", "frame " + std::to_string(s.endAtFrame));
  if (!result.data.empty()) chip("data", "data", result.data);
  chip("frames", "frames", std::to_string(result.frames) + " (" + FormatTime(result.frames) + ")");
  std::string phases;
  for (const PhaseEntry& phase : result.phases) {
    phases += phases.empty() ? "" : ", ";
    phases += std::to_string(phase.phase);
  }
  chip("phases", "phases", phases.empty() ? "none" : phases);
  chip("calls", "host calls", std::to_string(result.hostCalls));
  if (result.remarks > 0) chip("remarks", "remarks", std::to_string(result.remarks));
  out << "</div>\n";
  if (!result.Ok()) {
    out << "<p " << (tag.empty() || tag == "A" ? "id=\"problem\"" : "id=\"problem-b\"") << ">"
        << HtmlEscaped(result.Problem()) << "</p>\n";
  }
  // Has to close the same element that was opened at the top: a header for a single run, a div
  // inside WritePage's shared header for two.
  out << (tag.empty() ? "</header>\n" : "</div>\n");
}

std::string_view ModeWord(int mode) {
  return mode == PLAYER_OPERATION_BEGINNER ? "beginner"
         : mode == PLAYER_OPERATION_EXPERT ? "expert"
                                           : "touch";
}

// One page of one run, or of two side by side on one time axis (run A's data, with run B's as
// "compare" and the axis as long as the longer run).
void WritePage(std::ostream& out, const PlayResult& a, const RunSamples& aSamples,
               const PlayResult* b, const RunSamples* bSamples) {
  Json page = DataJson(a, BuildReportData(a, aSamples));
  // The part after the last slash, so "x/y/m01" gives "m01". Without a slash rfind returns npos,
  // which wraps to 0 when 1 is added, and the whole name is kept.
  std::string title = a.module.substr(a.module.rfind('/') + 1);
  if (!a.titleEn.empty()) title += " \u00b7 " + std::string(a.titleEn);
  title += " \u00b7 " + a.scenario.name;
  if (b != nullptr) {
    // When b is given, bSamples must be given too, as it is read without a check.
    Json other = DataJson(*b, BuildReportData(*b, *bSamples));
    // Both runs are read before the second is moved into the page; afterwards its frame count
    // could no longer be taken from the local variable.
    page["frames"] = std::max(page["frames"].get<long>(), other["frames"].get<long>());
    page["compare"] = std::move(other);
    title += ", " + std::string(ModeWord(a.scenario.operationMode)) + " vs " + b->scenario.name +
             ", " + std::string(ModeWord(b->scenario.operationMode));
  }
  // The content policy forbids loading anything and allows only inline style and script. The page
  // therefore has to carry everything itself: a linked file or image added later would be blocked
  // by the browser.
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"generator\" content=\"sortie play --format html\">\n<title>"
      << HtmlEscaped(title) << "</title>\n<style>\n"
      << ReportStyle() << "</style>\n</head>\n<body>\n";
  if (b == nullptr) {
    WriteSummary(out, a, "");
  } else {
    out << "<header id=\"summary\" class=\"compare\">\n";
    WriteSummary(out, a, "A");
    WriteSummary(out, *b, "B");
    out << "</header>\n";
  }
  out << ReportBody();
  out << "<script type=\"application/json\" id=\"run-data\">" << ScriptSafe(Dump(page))
      << "</script>\n<script>\n";
  for (std::string_view part : ReportScript())
    out << part;
  out << "</script>\n</body>\n</html>\n";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sampling.

namespace {

// A move that goes on from where the leg ends, when it ends, at the leg's velocity.
bool Continues(const ShipLeg& leg, const ReferenceHost::Ship& ship) {
  // A leg or a move of zero frames has no velocity; returning here also keeps the divisions below
  // from dividing by zero.
  if (leg.moveFrames <= 0 || ship.moveFrames <= 0) return false;
  // The new move must begin on the frame and at the point where the leg ends, or joining them
  // would hide a pause or a jump.
  if (leg.moveStart + leg.moveFrames != ship.moveStart || leg.to != ship.from) return false;
  const double a = 1.0 / static_cast<double>(leg.moveFrames);
  const double b = 1.0 / static_cast<double>(ship.moveFrames);
  const double dx = (leg.to.x - leg.from.x) * a - (ship.to.x - ship.from.x) * b;
  const double dy = (leg.to.y - leg.from.y) * a - (ship.to.y - ship.from.y) * b;
  const double dz = (leg.to.z - leg.from.z) * a - (ship.to.z - ship.from.z) * b;
  // Compares the squared difference of the two velocities, so they may differ by up to 0.001 per
  // frame. A leg from 0 to 60 in 60 frames and a move from 60 to 90 in 30 frames both make 1 per
  // frame and count as one motion.
  return dx * dx + dy * dy + dz * dz < 1e-6;
}

}  // namespace

void RunSampler::SampleShips(const RunView& run, int side, std::vector<ShipHistory>& histories) {
  const long frame = run.Frame();
  const std::span<const ReferenceHost::Ship> ships = run.Ships(side);
  for (std::size_t i = 0; i < ships.size(); ++i) {
    const ReferenceHost::Ship& ship = ships[i];
    // A history belongs to the ship at the same position in the list, so the host must keep ships
    // in place and append new ones at the end. A ship seen for the first time gets a history whose
    // first leg starts at its placement, not at the current frame.
    if (i >= histories.size()) {
      ShipHistory& fresh = histories.emplace_back();
      fresh.side = side;
      fresh.index = ship.index;
      fresh.group = ship.group;
      fresh.shipId = ship.shipId;
      fresh.placed = ship.placedFrame;
      fresh.legs.push_back({ship.placedFrame, ship.from, ship.to, ship.moveStart, ship.moveFrames});
      fresh.last = fresh.legs.back();
    }
    ShipHistory& history = histories[i];
    // The host's move as last seen, kept apart from the legs. Once moves have been joined, the
    // last leg no longer equals the host's move, and comparing with it would report a change on
    // each sample.
    ShipLeg& last = history.last;
    if (last.from != ship.from || last.to != ship.to || last.moveStart != ship.moveStart ||
        last.moveFrames != ship.moveFrames) {
      last = {frame, ship.from, ship.to, ship.moveStart, ship.moveFrames};
      ShipLeg& leg = history.legs.back();
      if (Continues(leg, ship)) {
        // Only the end and the length grow. The leg from 0 to 60 in 60 frames, joined with 60 to
        // 90 in 30, becomes 0 to 90 in 90 frames, so a path handed out in small steps stays one
        // leg.
        leg.to = ship.to;
        leg.moveFrames += ship.moveFrames;
      } else {
        history.legs.push_back(last);
      }
    }
    // Taken once, on the first sample that finds the ship gone. The host's own frame is preferred,
    // and the current one stands in when the host has none.
    if (!ship.alive && history.gone < 0) {
      history.gone = ship.goneFrame >= 0 ? ship.goneFrame : frame;
      history.destroyed = ship.destroyed;
    }
    // A fire line only while the ship can hit its foe: within its firing distance and arc.
    Change(history.foes, frame, run.FiringAt(ship));
    // Stored as a whole percentage, so small damage that rounds to the same number adds no entry:
    // 45 of 60 gives 75. A ship that is gone counts as 0, and a living one without a maximum as
    // 100, which avoids dividing by zero.
    Change(history.hull, frame,
           !ship.alive || ship.maxHull <= 0 ? (ship.alive ? 100 : 0)
                                            : std::lround(ship.hull * 100.0 / ship.maxHull));
  }
}

void RunSampler::Sample(const RunView& run) {
  const long frame = run.Frame();
  samples_.lastFrame = frame;
  SampleShips(run, SIDE_FLEET_PLAYER, player_);
  SampleShips(run, SIDE_FLEET_ENEMY, enemies_);
  // The -1 tells "no targets set" from "no targets left", which is 0; ValueTrack draws the second
  // and skips the first.
  Change(samples_.targets, frame, run.TargetsSet() ? run.LivingTargets() : -1);
  Change(samples_.escorts, frame, run.EscortsSet() ? run.LivingEscorts() : -1);

  using State = ClockSample::State;
  const long remaining = run.ClockRemaining();
  State state = State::None;
  if (run.ClockSet()) {
    // Frozen is tested before the time left, so a frozen clock with nothing left is still recorded
    // as frozen.
    state = run.ClockFrozen() ? State::Frozen : remaining <= 0 ? State::RunOut : State::Running;
  }
  std::vector<ClockSample>& clock = samples_.clock;
  const ClockSample* last = clock.empty() ? nullptr : &clock.back();
  // A running clock has a new number on each frame, so its run-out frame is compared instead: 1800
  // left at 600 and 1799 left at 601 both give 2400 and add nothing, while added time moves the
  // sum and makes a new sample. For a frozen clock the time left itself has to stay the same.
  const bool changed =
      last == nullptr || last->state != state ||
      (state == State::Running && last->frame + last->remaining != frame + remaining) ||
      (state == State::Frozen && last->remaining != remaining);
  if (changed) clock.push_back({frame, state, remaining});

  Change(samples_.control, frame, run.Control());
  Change(samples_.camera, frame, run.Camera());
  Change(samples_.locks, frame, static_cast<long>(run.WithheldControls()));
  Change(samples_.music, frame, run.Music());
}

RunSamples RunSampler::Take() {
  // Leaves fresh samples behind, so the sampler can be used for another run after this.
  RunSamples samples = std::exchange(samples_, {});
  samples.ships = std::move(player_);
  // The player's side comes first, then the enemies. The histories carry their side, so nothing
  // has to be known about where one part ends.
  samples.ships.insert(samples.ships.end(), std::make_move_iterator(enemies_.begin()),
                       std::make_move_iterator(enemies_.end()));
  // A vector that was moved from, or whose elements were, has no promised contents. Clearing both
  // matters because SampleShips pairs histories with ships by position.
  player_.clear();
  enemies_.clear();
  return samples;
}

ReportRun PlayForReport(const MissionModuleEntry& entry, const Scenario& scenario,
                        const GameData* data) {
  RunSampler sampler;
  PlayOptions options;
  options.data = data;
  // Needed for the report: most tracks, the map and the trace are built from the recorded calls.
  options.recordCalls = true;
  // The callback holds the sampler by reference, which works because the sampler outlives the call
  // of Play. Its samples are taken only after Play has returned.
  options.sample = [&sampler](const ReferenceHost& host) { sampler.Sample(RunView(host)); };
  ReportRun run;
  run.result = Play(entry, scenario, options);
  run.samples = sampler.Take();
  return run;
}

// ---------------------------------------------------------------------------------------------
// The report.

ReportData BuildReportData(const PlayResult& result, const RunSamples& samples) {
  ReportData data;
  // Calls and samples share the same end, so that open stretches from both sources finish on the
  // same frame.
  const long end = result.frames;
  // The order of these calls is the order of the tracks in the page's data; apart from that the
  // builders don't depend on each other, as each reads only the run and appends its own part.
  PhaseTrack(data, result);
  ScriptTrack(data, result);
  ScreenTracks(data, result);
  NaviTrack(data, result);
  ClockTrack(data, samples, end);
  ValueTrack(data, "targets", "destroy targets", samples.targets, end,
             [](long n) { return std::to_string(n) + " destroy targets left"; });
  ValueTrack(data, "escorts", "escort targets", samples.escorts, end,
             [](long n) { return std::to_string(n) + " escort targets left"; });
  ShipTracks(data, samples, end);
  StrengthTracks(data, samples, end);
  PlayerTracks(data, samples, end);
  CameraTrack(data, result, samples);
  LogTrack(data, result);
  MapShapes(data, result, samples);
  data.ships = samples.ships;
  TraceLines(data, result);
  return data;
}

void WriteHtmlReport(std::ostream& out, const PlayResult& result, const RunSamples& samples) {
  WritePage(out, result, samples, nullptr, nullptr);
}

void WriteHtmlCompareReport(std::ostream& out, const ReportRun& a, const ReportRun& b) {
  // Run a fills the main part of the page and b goes under "compare", so swapping the arguments
  // gives a different page.
  WritePage(out, a.result, a.samples, &b.result, &b.samples);
}

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Works byte by byte in one pass, so the ampersands it writes are not escaped again. Bytes of
  // multi-byte UTF-8 characters never equal one of these ASCII characters and pass through
  // unchanged. With both quotes replaced, the result can also stand inside a quoted attribute.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace sortie
