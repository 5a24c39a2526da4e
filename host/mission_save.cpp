/*
 * Writes a running mission as bytes and brings it back by playing it again. A save holds no script
 * state: it holds the engine's answers, the frame and wait where the script stood, and a count and
 * hash of its calls. Restoring checks the bytes, loads the module on a recorder that answers from
 * the save, steps the driver to the saved frame and compares where it arrives with what the save
 * says. WriteMissionSave and ReadMissionSave have to agree on the order of the fields. Problems
 * come back as text, and an empty text means that there is none.
 */
#include "host/mission_save.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "host/save_encoding.h"

namespace sortie {

namespace enc = save_encoding;

namespace {

constexpr std::uint8_t kMagic[8] = {'S', 'O', 'R', 'T', 'I', 'E', 'S', 'V'};
// The last eight bytes of a save are the FNV-1a hash of everything before them.
constexpr std::size_t kChecksumBytes = 8;
// Bounds that no sound save comes near; they keep a crafted one from asking for much memory.
constexpr std::uint64_t kMaxModulePath = 256;
constexpr std::uint64_t kMaxApplicationData = 64 * 1024;

// Sixteen digits with leading zeros, so that two identities in one message line up; with the
// terminator they take 17 of the 19 bytes.
std::string Hex(std::uint64_t value) {
  char buffer[19];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
  return buffer;
}

// Both bounds are inclusive. ReadMissionSave asks this before it casts the byte to AnswerOp, so
// ReadRuns switches on a code in this range.
bool KnownOp(std::uint8_t op) {
  return op >= static_cast<std::uint8_t>(AnswerOp::IsEnd) && op <= kAnswerOps;
}

// The runs of one channel; false when they are not sound.
bool ReadRuns(std::span<const std::uint8_t> bytes, AnswerOp op,
              std::vector<AnswerSource::Run>& runs, std::uint64_t& total) {
  // The reader covers the runs of this channel alone, so a bad length in one cannot take bytes
  // from the next channel.
  enc::Reader in(bytes);
  while (in.ok() && in.Left() > 0) {
    AnswerSource::Run run;
    run.length = in.Varint();
    // A run stands for at least one answer. With the run and the total before it each at most
    // 2^48, their sum is at most 2^49 and cannot wrap before the check on the total.
    if (run.length == 0 || run.length > (std::uint64_t{1} << 48)) return false;
    switch (op) {
      case AnswerOp::GetSystemInfo:
        run.answer.number = in.Real(in.Byte());
        break;
      case AnswerOp::GetGameSceneWorkData:
      case AnswerOp::GetGameSceneWorkDataOf: {
        // One byte packs four two-bit tags: the number in the lowest bits, then x, y and z. In
        // 0x47 the number's tag is 3, x has 1, y has 0 and z has 1.
        const std::uint8_t tags = in.Byte();
        const std::uint8_t numberTag = tags & 3;
        if (numberTag != 3) run.answer.number = in.Real(numberTag);
        run.answer.pos.x = in.Real((tags >> 2) & 3);
        run.answer.pos.y = in.Real((tags >> 4) & 3);
        run.answer.pos.z = in.Real((tags >> 6) & 3);
        // Tag 3 stores no number of its own: the number equals x, so it can be filled in only
        // after x has been read.
        if (numberTag == 3) run.answer.number = run.answer.pos.x;
        break;
      }
      default: {
        const std::int64_t value = in.Signed();
        // The value is held as a double but stands for an int, and a double holds every 32-bit int
        // exactly.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
          return false;
        }
        run.answer.number = static_cast<double>(value);
        break;
      }
    }
    if (!in.ok() || !AnswerLog::Carriable(op, run.answer)) return false;
    // Runs of one answer are merged when recorded: two equal runs in a row are not a save's.
    if (!runs.empty() && SameAnswer(runs.back().answer, run.answer)) return false;
    // The total runs on over all channels of the save; ReadMissionSave compares it with the count
    // in the header at the end.
    total += run.length;
    if (total > (std::uint64_t{1} << 48)) return false;
    runs.push_back(run);
  }
  return in.ok();
}

}  // namespace

// Makes bytes from a save fit for a message on one line: a newline comes out as \x0a, and a
// backslash is doubled so that it cannot be taken for the start of an escape.
std::string EscapedSaveText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      text += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      // Holds the backslash, the x, two hex digits and the terminator.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    }
  }
  return text;
}

// Leaves out the last eight bytes, where the checksum itself stands. Fewer bytes than that give 0,
// which keeps the subtraction from wrapping.
std::uint64_t MissionSaveChecksum(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kChecksumBytes) return 0;
  return enc::Fnv1a(bytes.first(bytes.size() - kChecksumBytes));
}

// Works from the outside in: the magic, the version, the length and the checksum come first, and
// the fields after them only once those hold. The result has either a save or an error, and a
// refusal at any point drops what was read so far.
MissionSaveRead ReadMissionSave(std::span<const std::uint8_t> bytes) {
  MissionSaveRead result;
  // Moves the result out, so a caller has to return what this gives at once and not touch the
  // result again.
  const auto refuse = [&](std::string why) {
    result.save.reset();
    result.error = std::move(why);
    return std::move(result);
  };
  if (bytes.size() < sizeof kMagic ||
      !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
    return refuse("not a mission save (it does not begin with SORTIESV)");
  }
  enc::Reader in(bytes.subspan(sizeof kMagic));
  const std::uint64_t version = in.Varint();
  if (!in.ok()) return refuse("the save is truncated: it ends within its header");
  // Judged before the length and the checksum, so that a save of another format version is
  // reported as that and not as damaged.
  if (version < kOldestMissionSaveVersion || version > kMissionSaveVersion) {
    return refuse("the save is of format version " + std::to_string(version) +
                  "; this build reads versions " + std::to_string(kOldestMissionSaveVersion) +
                  " to " + std::to_string(kMissionSaveVersion));
  }
  const std::uint64_t length = in.Varint();
  if (!in.ok()) return refuse("the save is truncated: it ends within its header");
  if (length > kMaxSaveBytes) {
    return refuse("the save gives a length of " + std::to_string(length) +
                  " bytes, more than a save holds (" + std::to_string(kMaxSaveBytes) + ")");
  }
  // Together with the next check this makes the number of bytes exactly the length the save gives:
  // too few is a truncated save, too many has something appended.
  if (bytes.size() < length) {
    return refuse("the save is truncated: " + std::to_string(bytes.size()) + " of its " +
                  std::to_string(length) + " bytes");
  }
  if (bytes.size() > length) {
    return refuse("the save has " + std::to_string(bytes.size() - length) + " bytes after its end");
  }
  if (length < sizeof kMagic + 2 + kChecksumBytes) return refuse("the save is too short to be one");
  enc::Reader tail(bytes.last(kChecksumBytes));
  const std::uint64_t checksum = tail.Fixed64();
  if (checksum != MissionSaveChecksum(bytes)) {
    return refuse("the save is corrupted: its checksum does not match its bytes");
  }

  // From here on the bytes are as written; every field is still checked.
  enc::Reader body(bytes.subspan(sizeof kMagic + in.At(),
                                 bytes.size() - sizeof kMagic - in.At() - kChecksumBytes));
  auto save = std::make_unique<MissionSaveData>();
  save->version = static_cast<std::uint32_t>(version);
  const std::uint64_t pathLength = body.Varint();
  // Each length is held against its bound before the bytes are taken, so a wrong one is refused
  // before anything is copied.
  if (pathLength > kMaxModulePath) return refuse("the save's module path is too long");
  const auto path = body.Bytes(pathLength);
  save->module.assign(path.begin(), path.end());
  save->buildIdentity = body.Fixed64();
  // Version 1 has no such field; CheckSaveArithmetic goes by the version and does not read it
  // there.
  if (version >= 2) save->arithmetic = body.Fixed64();
  const std::uint64_t frame = body.Varint();
  const std::uint64_t resumeFrame = body.Varint();
  const std::uint64_t ticks = body.Varint();
  const std::uint8_t state = body.Byte();
  save->calls = body.Varint();
  save->callHash = body.Fixed64();
  save->answers = body.Varint();
  const std::uint64_t appLength = body.Varint();
  if (!body.ok()) return refuse("the save's header is not sound");
  if (appLength > kMaxApplicationData) return refuse("the save's application data is too long");
  const auto app = body.Bytes(appLength);
  save->applicationData.assign(app.begin(), app.end());
  // The bound on the frame comes first, so that the sum after it cannot wrap and the casts below
  // keep the value. Ticks fall on multiples of 6: at frame 130 the driver has counted at most 21,
  // and the check allows 130 / 6 + 1 = 22.
  if (frame > static_cast<std::uint64_t>(kMaxSaveFrame) || resumeFrame > frame + (1U << 30) ||
      ticks > frame / MissionDriver::kTickFrames + 1 || state > 1) {
    return refuse("the save's frames are not sound (frame " + std::to_string(frame) +
                  ", resume frame " + std::to_string(resumeFrame) + ", ticks " +
                  std::to_string(ticks) + ")");
  }
  save->frame = static_cast<std::int64_t>(frame);
  save->resumeFrame = static_cast<std::int64_t>(resumeFrame);
  save->ticks = static_cast<std::int64_t>(ticks);
  save->state = state == 1 ? ScriptThread::State::Suspended : ScriptThread::State::Idle;
  if (save->state == ScriptThread::State::Suspended && save->resumeFrame <= save->frame) {
    return refuse("the save's script waits until frame " + std::to_string(resumeFrame) +
                  ", not after its frame " + std::to_string(frame));
  }
  // An answer is given to a call, so there can be no more answers than calls; many operations
  // return nothing.
  if (save->answers > save->calls) return refuse("the save has more answers than calls");
  if (version >= 2) {
    // The trail may cover fewer calls than the save counts, never more. Its length is checked
    // before its bytes are taken, and Sound then judges the bytes against the number of calls they
    // are said to hold.
    save->trailCalls = body.Varint();
    const std::uint64_t trailLength = body.Varint();
    if (!body.ok() || save->trailCalls > save->calls || trailLength > CallTrail::kMaxBytes + 64) {
      return refuse("the save's call trail is not sound");
    }
    const auto trail = body.Bytes(trailLength);
    if (!body.ok() || !CallTrail::Sound(trail, save->trailCalls)) {
      return refuse("the save's call trail is not sound");
    }
    save->trail.assign(trail.begin(), trail.end());
  }

  const std::uint64_t channelCount = body.Varint();
  if (!body.ok() || channelCount > kMaxSaveChannels) {
    return refuse("the save's answers are not sound");
  }
  std::vector<AnswerSource::Channel> channels;
  std::uint64_t total = 0;
  // A channel is an operation with its two integer arguments, followed by the runs of answers it
  // got. The arguments are read as 64-bit values and must fit an int before they are narrowed.
  for (std::uint64_t i = 0; i < channelCount; ++i) {
    AnswerSource::Channel channel;
    const std::uint8_t op = body.Byte();
    const std::int64_t a = body.Signed();
    const std::int64_t b = body.Signed();
    const auto runs = body.Bytes(body.Varint());
    if (!body.ok() || !KnownOp(op) || a < std::numeric_limits<int>::min() ||
        a > std::numeric_limits<int>::max() || b < std::numeric_limits<int>::min() ||
        b > std::numeric_limits<int>::max()) {
      return refuse("the save's answers are not sound (channel " + std::to_string(i) + ")");
    }
    channel.op = static_cast<AnswerOp>(op);
    channel.a = static_cast<int>(a);
    channel.b = static_cast<int>(b);
    // The three parts of the key name one channel, and a second one with the same key would leave
    // open which answers come next. The search goes over all earlier channels, whose number is
    // bounded above.
    for (const AnswerSource::Channel& other : channels) {
      if (other.op == channel.op && other.a == channel.a && other.b == channel.b) {
        return refuse("the save's answers are not sound (a channel twice)");
      }
    }
    // A channel without runs would be a question that was never answered, so it is refused too.
    if (runs.empty() || !ReadRuns(runs, channel.op, channel.runs, total)) {
      return refuse("the save's answers are not sound (channel " + std::to_string(i) + ", " +
                    std::string(AnswerOpName(channel.op)) + ")");
    }
    channels.push_back(std::move(channel));
  }
  // The channels have to end exactly where the checksum begins; bytes left over are refused like
  // missing ones.
  if (!body.ok() || body.Left() != 0) return refuse("the save's answers are not sound");
  if (total != save->answers) {
    return refuse("the save's answers are not sound: it holds " + std::to_string(total) +
                  " answers, where its header says " + std::to_string(save->answers));
  }
  save->channels = AnswerSource(std::move(channels));
  result.save = std::move(save);
  return result;
}

// Gives the reason why the mission cannot be saved now, or an empty text. The limits on path,
// application data, channels and frame are those that ReadMissionSave holds a save to, so a change
// to one of them affects both sides.
std::string SaveProblem(std::string_view modulePath, const MissionDriver& driver,
                        const RecordingHost& recorder,
                        std::span<const std::uint8_t> applicationData) {
  if (driver.State() == ScriptThread::State::Faulted) {
    return "the script was stopped; there is nothing to save";
  }
  // While the recorder replays, the script has not yet reached the point where the live engine
  // answers it.
  if (recorder.Replaying()) return "the mission is being restored; it cannot be saved until it is";
  if (!recorder.Log().Savable()) return recorder.Log().Unsavable();
  if (recorder.Log().Channels().size() > kMaxSaveChannels) {
    return "the mission asked more kinds of question (" +
           std::to_string(recorder.Log().Channels().size()) + ") than a save holds (" +
           std::to_string(kMaxSaveChannels) + ")";
  }
  if (modulePath.size() > kMaxModulePath) return "the module path is too long for a save";
  if (applicationData.size() > kMaxApplicationData) {
    return "the application data is too long for a save";
  }
  if (driver.Frame() > kMaxSaveFrame) return "the mission has run longer than a save can hold";
  return {};
}

// Appends one save to whatever `out` already holds. A refusal leaves `out` as it was: SaveProblem
// is asked before the first byte, and a save that turns out too large is cut off again at `start`.
std::string WriteMissionSave(std::vector<std::uint8_t>& out, std::string_view modulePath,
                             std::uint64_t buildIdentity, const MissionDriver& driver,
                             const RecordingHost& recorder,
                             std::span<const std::uint8_t> applicationData) {
  if (std::string problem = SaveProblem(modulePath, driver, recorder, applicationData);
      !problem.empty()) {
    return problem;
  }
  const ScriptThread::State state = driver.State();
  const std::size_t start = out.size();
  out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
  enc::PutVarint(out, kMissionSaveVersion);
  // The length goes here once known: a fixed-width varint of four bytes keeps its place.
  const std::size_t lengthAt = out.size();
  // Four bytes of seven bits each hold a length below 2^28, so kMaxSaveBytes has to stay under
  // that. The continuation bits are set already, which makes this a valid varint of 0.
  out.insert(out.end(), {0x80, 0x80, 0x80, 0x00});
  enc::PutBytes(out, modulePath);
  enc::PutFixed64(out, buildIdentity);
  enc::PutFixed64(out, ArithmeticIdentity());
  enc::PutVarint(out, static_cast<std::uint64_t>(driver.Frame()));
  // An idle script waits for nothing, and the driver still has the frame of its last wait, so 0 is
  // written in its place.
  enc::PutVarint(out, static_cast<std::uint64_t>(
                          state == ScriptThread::State::Suspended ? driver.ResumeFrame() : 0));
  enc::PutVarint(out, static_cast<std::uint64_t>(driver.Ticks()));
  out.push_back(state == ScriptThread::State::Suspended ? 1 : 0);
  enc::PutVarint(out, recorder.Calls());
  enc::PutFixed64(out, recorder.CallHash());
  enc::PutVarint(out, recorder.Log().Count());
  enc::PutVarint(out, applicationData.size());
  out.insert(out.end(), applicationData.begin(), applicationData.end());
  // These two have to put down what ReadMissionSave takes next: the trail's number of calls, its
  // length and its bytes, then the number of channels and the channels.
  recorder.EncodeTrail(out);
  recorder.Log().Encode(out);
  // Counts the checksum, which is appended only at the end, and leaves out anything that stood in
  // `out` before this save.
  const std::size_t length = out.size() + kChecksumBytes - start;
  if (length > kMaxSaveBytes) {
    out.resize(start);
    return "the save would be too large: " + std::to_string(length) +
           " bytes, where a save holds " + std::to_string(kMaxSaveBytes);
  }
  // Puts the length in the place kept for it, low seven bits first. A length of 300 becomes AC 82
  // 80 00: 300 & 0x7F is 0x2C, 300 >> 7 is 2, and all but the last byte carry 0x80.
  for (int i = 0; i < 4; ++i) {
    out[lengthAt + i] =
        static_cast<std::uint8_t>(((length >> (7 * i)) & 0x7F) | (i < 3 ? 0x80 : 0));
  }
  // Comes after the length is in place, because the hash covers it. It starts at `start`, so bytes
  // that came earlier in `out` do not count.
  enc::PutFixed64(out, enc::Fnv1a(std::span(out).subspan(start)));
  return {};
}

// ---------------------------------------------------------------------------------------------
// Restoring.

// ---------------------------------------------------------------------------------------------
// The arithmetic identity.

namespace {

// What the probes found about this build; both texts are empty when every probe gives the standard
// result.
struct Arithmetic {
  std::uint64_t identity = 0;
  std::string differences;  // the operations that come out otherwise, named
  std::string problem;
};

// Each operation is worked out from values read through volatile, so that the compiler cannot
// fold it: the build's own code computes it, with the build's own flags.
Arithmetic WorkOutArithmetic() {
  volatile double one = 1.0;
  volatile double nearOne = 1.0 + 0x1p-27;
  volatile double belowOne = 1.0 - 0x1p-27;
  volatile double big = 0x1p53;
  volatile double three = 3.0;
  volatile double five = 5.0;
  volatile double tiny = 0x1p-1073;
  volatile double half = 0.5;
  volatile double zero = 0.0;
  volatile double negativeZero = -0.0;
  // `value` is what this build computes and `standard` what IEEE 754 double arithmetic gives for
  // the same operation.
  struct Probe {
    const char* name;
    double value;
    double standard;
  };
  const double a = nearOne;
  const double b = belowOne;
  const double c = one;
  // Zero divided by zero at run time, which gives a NaN.
  const double n = zero / zero;
  const double nz = negativeZero;
  const Probe probes[] = {
      // (1 + 2^-27)(1 - 2^-27) rounds to 1: a fused multiply-add keeps the -2^-54.
      {"fused multiply-add", a * b - c, 0.0},
      // 1 + 2^53 rounds to 2^53: reassociated, the 1 comes back.
      {"reassociation", (one + big) - big, 0.0},
      // 5/3 differs from 5 * (1/3) in its last bit.
      {"division by reciprocals", five / three, 5.0 / 3.0},
      // 2^-1073 / 2 is a denormal, which flush-to-zero makes 0.
      {"denormals flushed to zero", tiny * half, 0x1p-1074},
      // NaN equals nothing, itself included, unless math is taken to be finite.
      {"NaN taken for a number", n != n ? 1.0 : 0.0, 1.0},
      // -0 + 0 is +0, unless the sign of zero is ignored.
      {"the sign of zero ignored", nz + 0.0 == 0.0 && !std::signbit(nz + zero) ? 1.0 : 0.0, 1.0},
  };
  // Probes found after saves recorded the identity: each counts in the hash only where it
  // comes out otherwise than the standard, so a standard build's identity stays what its saves
  // hold. A division by a constant is the one that reciprocal math turns into a product (5/3
  // rounds up in its last bit, 5 times the rounded 1/3 rounds down).
  const double five3 = five;
  // The expected 5/3 is written as its bits, so no division by this build goes into it. The
  // divisor stays a literal, since that is the case this probe is about.
  const Probe later[] = {
      {"division by a constant's reciprocal", five3 / 3.0,
       std::bit_cast<double>(std::uint64_t{0x3FFAAAAAAAAAAAABULL})},
  };
  Arithmetic result;
  std::uint64_t hash = enc::kFnv1aStart;
  // Adds the eight bytes of a result to the hash, lowest first, and notes the probe's name where
  // it differs from the standard. The bits are compared, not the numbers: that tells 0 from -0,
  // and a tiny denormal from 0 even where comparisons treat denormals as zero.
  const auto count = [&](const Probe& probe, bool always) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(probe.value);
    const bool standard = bits == std::bit_cast<std::uint64_t>(probe.standard);
    if (!always && standard) return;
    for (int i = 0; i < 8; ++i) {
      hash = enc::Fnv1aStep(hash, static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    if (!standard) {
      result.differences += result.differences.empty() ? "" : ", ";
      result.differences += probe.name;
    }
  };
  // These count whatever they give, so adding, removing or reordering one changes the identity of
  // every build, and existing saves would no longer match. A new probe belongs in `later`.
  for (const Probe& probe : probes)
    count(probe, true);
  for (const Probe& probe : later)
    count(probe, false);
  result.identity = hash;
  if (!result.differences.empty()) {
    result.problem = "this build computes reals otherwise than IEEE 754 asks (" +
                     result.differences + "): its runs and saves differ from those of other builds";
  }
  return result;
}

// Worked out on the first call and kept for the life of the program; the language lets only one
// thread initialize it.
const Arithmetic& BuildArithmetic() {
  static const Arithmetic arithmetic = WorkOutArithmetic();
  return arithmetic;
}

}  // namespace

std::uint64_t ArithmeticIdentity() {
  return BuildArithmetic().identity;
}

std::string ArithmeticProblem() {
  return BuildArithmetic().problem;
}

// Gives an empty text when a run on this build computes as the saved one did.
std::string CheckSaveArithmetic(const MissionSaveData& save) {
  const std::string& differences = BuildArithmetic().differences;
  if (save.version < 2) {
    // Every build that wrote version 1 computed as IEEE 754 asks: it is this build that must.
    if (ArithmeticIdentity() == kStandardArithmetic) return {};
    return "the save is of format version 1, made by a build that computes reals as IEEE 754 "
           "asks, and this build computes them otherwise (arithmetic " +
           Hex(ArithmeticIdentity()) +
           (differences.empty() ? std::string() : ", with " + differences) +
           "); its mission would not play on the same";
  }
  // Only equality counts, not being standard: two builds that deviate in the same way can read
  // each other's saves.
  if (save.arithmetic == ArithmeticIdentity()) return {};
  return "the save was made by a build that computes reals otherwise (arithmetic " +
         Hex(save.arithmetic) + "; this build's is " + Hex(ArithmeticIdentity()) +
         (differences.empty() ? std::string() : ", with " + differences) +
         "); its mission would not play on the same";
}

// The path decides whether the save belongs to the module. The build identity is not compared
// here: whether another build of the module can take the save shows in the replay.
std::string CheckSaveModule(const MissionSaveData& save, const MissionModuleEntry& entry) {
  if (save.module != entry.path) {
    return "the save is of module " + EscapedSaveText(save.module) + ", not of " +
           std::string(entry.path);
  }
  // A save of any version restores where its mission replays the saved prefix the same; a
  // version 1 save has no trail, so its count of calls and call hash at the save point decide.
  return CheckSaveArithmetic(save);
}

// Has to come before ReplayToSavePoint, which refuses a recorder that is not replaying. It moves
// the channels and the trail out of the save, so the save cannot start a second replay; the frame,
// the counts and the call hash stay for CheckSavePoint.
void BeginSaveReplay(RecordingHost& recorder, MissionSaveData& save, MissionHost* rebuild) {
  recorder.BeginReplay(std::move(save.channels), rebuild);
  recorder.ExpectCalls(std::move(save.trail), save.trailCalls, save.calls);
}

namespace {

// How the script stands at a frame: "waiting until frame 130" or "idle".
std::string Standing(ScriptThread::State state, long resumeFrame) {
  return state == ScriptThread::State::Suspended
             ? "waits until frame " + std::to_string(resumeFrame)
             : std::string("is idle");
}

// What differs between where the replay stands and where the save does; empty when nothing.
std::string SavePointDifference(const MissionSaveData& save, const RecordingHost& recorder,
                                const MissionDriver& driver) {
  // The checks go from coarse to fine, and only the first difference is reported: a wrong frame
  // would make the later comparisons meaningless.
  const bool suspended = driver.State() == ScriptThread::State::Suspended;
  if (driver.Frame() != save.frame) {
    return "the replay stopped at frame " + std::to_string(driver.Frame()) +
           ", where the save stands at frame " + std::to_string(save.frame);
  }
  if (driver.State() != save.state) {
    return "at the save point the script " + Standing(driver.State(), driver.ResumeFrame()) +
           ", where in the saved run it " + Standing(save.state, save.resumeFrame);
  }
  // Compared only for a waiting script. When idle, the save holds 0 while the driver keeps the
  // frame of an old wait, and the two would differ for no reason.
  if (suspended && driver.ResumeFrame() != save.resumeFrame) {
    // The script sits in a wait at the save point: the call that set it is the last one.
    const std::string call = recorder.CurrentCall();
    return "the wait that the script sits in at the save point is another" +
           (call.empty() ? std::string() : " (" + call + ")") + ": it waits until frame " +
           std::to_string(driver.ResumeFrame()) + ", where in the saved run it waits until frame " +
           std::to_string(save.resumeFrame);
  }
  if (driver.Ticks() != save.ticks) {
    return "the replay reached the save point after " + std::to_string(driver.Ticks()) +
           " script ticks, where the saved run had " + std::to_string(save.ticks);
  }
  return {};
}

}  // namespace

std::string ReplayRefusal(std::string_view module, const RecordingHost& recorder,
                          std::int64_t frame, std::string_view problem) {
  // A fault noted by the recorder names its own frame, which may lie before the one where the
  // driver stopped; a negative value means that there is none.
  const long at = recorder.ReplayFaultFrame() >= 0 ? recorder.ReplayFaultFrame() : frame;
  return EscapedSaveText(module) + ", frame " + std::to_string(at) + ": " + std::string(problem);
}

// Decides whether the replay arrived where the save stands, and ends it. The earliest cause wins:
// the recorder's fault, then a stopped script, then a difference in position, and last what the
// end of the replay finds in the number and hash of the calls.
std::string CheckSavePoint(const MissionSaveData& save, RecordingHost& recorder,
                           const MissionDriver& driver) {
  std::string problem = recorder.ReplayFault();
  if (problem.empty() && driver.State() == ScriptThread::State::Faulted) {
    problem = "the script stopped during the replay";
  }
  if (problem.empty()) problem = SavePointDifference(save, recorder, driver);
  recorder.ReplayFrame(driver.Frame());  // what the end of the replay finds is of the save point
  // Called even when a problem is already known, so the recorder leaves its replay in either case;
  // its finding is used only if there was no other.
  const std::string ended = recorder.EndReplay(save.calls, save.callHash);
  if (problem.empty()) problem = ended;
  if (problem.empty()) return {};
  return ReplayRefusal(save.module, recorder, driver.Frame(), problem);
}

// Needs a driver that has not started yet and a recorder prepared by BeginSaveReplay. It plays
// from the start up to and including the saved frame, and stops early when the script or the
// recorder reports a fault.
std::string ReplayToSavePoint(const MissionSaveData& save, RecordingHost& recorder,
                              MissionDriver& driver,
                              const std::function<void(std::int64_t frame)>& beforeFrame) {
  if (!recorder.Replaying()) return "the recorder is not replaying";
#if defined(__cpp_exceptions)
  try {
#endif
    // The recorder is told the frame before each entry into the script, so that a fault during the
    // entry carries the right one.
    recorder.ReplayFrame(driver.Frame());
    if (beforeFrame) beforeFrame(driver.Frame());
    ScriptThread::State state = driver.Start();
    while (driver.Frame() < save.frame && state != ScriptThread::State::Faulted &&
           recorder.ReplayFault().empty()) {
      // A caller that wants to act before each frame gets every one of them, so no frames are
      // skipped for it.
      if (beforeFrame) {
        beforeFrame(driver.Frame() + 1);
      } else {
        // With a save at frame 130 and a script waiting until 140, this moves straight to 130 and
        // the loop ends, as a Step would go on to 131. If the wait ends at 130, it stops at 129
        // and the Step runs the resume.
        driver.SkipQuietFrames(save.frame);
        if (driver.Frame() == save.frame) break;
      }
      recorder.ReplayFrame(driver.Frame() + 1);
      state = driver.Step();
    }
#if defined(__cpp_exceptions)
  } catch (const ReplayError&) {
    // A call made outside the script thread (MissionTask asks IsEnd before it enters the
    // phase) brings the replay's fault out of the driver; the recorder keeps its text.
  }
#endif
  // Reached after a caught ReplayError as well; the recorder's fault then becomes the answer.
  return CheckSavePoint(save, recorder, driver);
}

namespace {

// The module of a recorded mission. An entry without a loader is misuse (check entry.load
// first): std::invalid_argument, or without exceptions the message and std::abort.
std::unique_ptr<MissionModule> LoadRecorded(const MissionModuleEntry& entry,
                                            RecordingHost& recorder) {
  if (entry.load == nullptr) {
    const std::string message = std::string(entry.path) + ": its phases are not built yet";
#if defined(__cpp_exceptions)
    throw std::invalid_argument(message);
#else
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
#endif
  }
  return entry.load(recorder);
}

}  // namespace

// The module gets the recorder as its host, not the live engine, so its operations pass through
// the recorder from the first call on. Each member is built from the one before, so the class has
// to declare recorder, module and driver in this order.
RecordedMission::RecordedMission(const MissionModuleEntry& entry, MissionHost& live)
    : entry_(entry),
      recorder_(std::make_unique<RecordingHost>(live)),
      module_(LoadRecorded(entry, *recorder_)),
      driver_(*module_) {}

std::string RecordedMission::Save(std::vector<std::uint8_t>& out,
                                  std::span<const std::uint8_t> applicationData) const {
  // WriteMissionSave asks the same again, but only after `out` is cleared. Asking here keeps the
  // caller's previous save in `out` when this one is refused; only a save that proves too large
  // leaves it empty.
  if (std::string problem = SaveProblem(entry_.path, driver_, *recorder_, applicationData);
      !problem.empty()) {
    return problem;
  }
  out.clear();  // keeps its capacity: a buffer that held a save takes the next one as it is
  return WriteMissionSave(out, entry_.path, entry_.buildIdentity, driver_, *recorder_,
                          applicationData);
}

namespace {

// Drops the module's lines while it replays.
class Discard final : public StandardOutput {
 public:
  void WriteLine(std::string_view) override {}
};

}  // namespace

// Gives either a mission standing at the saved frame or an error, never both. Everything that can
// be checked without running the script is checked before the module is loaded.
RecordedMission::Restored RecordedMission::Restore(std::span<const std::uint8_t> bytes,
                                                   const MissionModuleEntry& entry,
                                                   MissionHost& live,
                                                   const RestoreOptions& options) {
  Restored result;
  MissionSaveRead read = ReadMissionSave(bytes);
  if (!read.save) {
    result.error = std::move(read.error);
    return result;
  }
  MissionSaveData& save = *read.save;
  if (std::string problem = CheckSaveModule(save, entry); !problem.empty()) {
    result.error = std::move(problem);
    return result;
  }
  if (entry.load == nullptr) {
    result.error = std::string(entry.path) + ": its phases are not built yet";
    return result;
  }
  Discard discard;  // outlives the mission that may point to it
  std::unique_ptr<RecordedMission> mission;
#if defined(__cpp_exceptions)
  try {
#endif
    mission = std::make_unique<RecordedMission>(entry, live);
    // Runs before StartMission, which is when a module takes edited header data or its debug
    // switch.
    if (options.prepare) options.prepare(*mission->module_);
    BeginSaveReplay(*mission->recorder_, save, options.rebuild);
    StandardOutputWriter* writer = mission->module_->StandardOutputOf();
    if (writer != nullptr) writer->SetStandardOutput(&discard);
    std::string problem =
        ReplayToSavePoint(save, *mission->recorder_, mission->driver_, options.beforeFrame);
    // The caller's output is connected only now, so lines that the saved run already wrote do not
    // appear again. It is done before the problem is looked at, so the writer lets go of `discard`
    // either way.
    if (writer != nullptr) writer->SetStandardOutput(options.standardOutput);
    if (!problem.empty()) {
      result.error = "the save does not replay: " + problem;
      return result;  // the half-restored mission goes with `mission`
    }
#if defined(__cpp_exceptions)
  } catch (const std::exception& error) {
    // Whatever the loader, the caller's preparation or the replay throws as a std::exception
    // becomes an error text like the others.
    result.error = std::string("the save does not replay: ") + error.what();
    return result;
  }
#endif
  // Handed over only after the whole replay agreed with the save.
  result.mission = std::move(mission);
  result.applicationData = std::move(save.applicationData);
  return result;
}

// Reads the save once just to learn its module and leaves the rest to the other Restore, which
// reads the bytes again from the start. The first entry with the same path is taken.
RecordedMission::Restored RecordedMission::Restore(std::span<const std::uint8_t> bytes,
                                                   std::span<const MissionModuleEntry> modules,
                                                   MissionHost& live,
                                                   const RestoreOptions& options) {
  MissionSaveRead read = ReadMissionSave(bytes);
  if (!read.save) return {nullptr, std::move(read.error), {}};
  for (const MissionModuleEntry& entry : modules) {
    if (entry.path == read.save->module) return Restore(bytes, entry, live, options);
  }
  return {nullptr,
          "the save is of module " + EscapedSaveText(read.save->module) +
              ", which this build does not have",
          {}};
}

}  // namespace sortie
