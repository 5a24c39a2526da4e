// The recorder that makes a running mission savable: a MissionHost that stands between the
// mission and the engine's host, passes every call on and keeps every answer, compactly.
//
// A mission's behaviour is a function of the answers its host gives and of the frames on which
// the driver enters the script, so the answers in order (and the driver's frames) are all it
// takes to bring the script back: play it again in a fresh instance, answering from the
// record. The recorder does both:
//
// - Recording: every call goes on to the live host; every answer is kept in the answer log,
//   and every call (operation and arguments) is folded into a running call hash.
// - Replaying: every answer comes from a save's answers and nothing reaches the live host.
//   A host that rebuilds its own world from the calls may be put behind it; it gets every call
//   and its answers must equal the save's. The replayed answers are recorded again, so once the
//   replay is over the log is the save's and the mission goes on recording where it left off.
//
// The answer log keeps one channel per question (operation and the arguments that pick what
// is asked: the key of GetGameSceneWorkData, its group, the slot of IsIntoLocateArea) and in
// each channel runs of equal answers: most answers repeat (IsEnd is FALSE until the end), so a
// whole mission keeps a few hundred bytes. Recording an answer that repeats the last one of its
// channel writes nothing; a changed one appends a run of a few bytes to its channel's buffer.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/mission_host.h"

namespace sortie {

// The operations that answer (the questions and the two placements), as the answer log names
// them: made from the list's SORTIE_ANSWER lines, each with its code there (a save holds the
// codes, 1 to 10). The channel of a question is its operation and its first two integer
// arguments (IsIntoLocateArea by slot, GetSystemInfo and GetGameSceneWorkData by key, the
// second form of GetGameSceneWorkData by key and group or index); a placement has one channel.
enum class AnswerOp : std::uint8_t {
#define SORTIE_ANSWER(id, name, kind, result, answer, params) id = answer,
#include "host/mission_operations.def"
};
inline constexpr int kAnswerOps = 0
#define SORTIE_ANSWER(id, name, kind, result, answer, params) +1
#include "host/mission_operations.def"
    ;
// The operation of an answer code, and the answer code of an operation that answers.
constexpr Operation OperationOfAnswer(AnswerOp op) noexcept {
  switch (op) {
#define SORTIE_ANSWER(id, name, kind, result, answer, params) \
  case AnswerOp::id:                                          \
    return Operation::id;
#include "host/mission_operations.def"
  }
  return Operation::IsEnd;
}
constexpr bool AnswersOf(Operation op, AnswerOp* code = nullptr) noexcept {
  switch (op) {
#define SORTIE_ANSWER(id, name, kind, result, answer, params) \
  case Operation::id:                                         \
    if (code != nullptr) *code = AnswerOp::id;                \
    return true;
#include "host/mission_operations.def"
    default:
      return false;
  }
}
namespace answer_check {
// The codes are 1 to kAnswerOps, each once; every operation with a result answers and no other.
constexpr bool CodesDense() {
  bool seen[kAnswerOps + 1] = {};
  for (const OperationInfo& info : kOperations) {
    AnswerOp code{};
    if (AnswersOf(info.id, &code) != (info.result != ResultType::Void)) return false;
    if (!AnswersOf(info.id)) continue;
    const int n = static_cast<int>(code);
    if (n < 1 || n > kAnswerOps || seen[n] || OperationOfAnswer(code) != info.id) return false;
    seen[n] = true;
  }
  return true;
}
static_assert(CodesDense(), "the answer codes of the list are not 1 to kAnswerOps, each once");
static_assert(kAnswerOps == 10 && static_cast<int>(AnswerOp::IsEnd) == 1 &&
                  static_cast<int>(AnswerOp::GetGameSceneWorkDataOf) == 10,
              "a save holds the answer codes: they never move");
}  // namespace answer_check
// Where a question's channel is looked up first: a small table by a hash of the question
// (operation, key, group), checked against the channel it names.
inline constexpr std::size_t kChannelSlots = 64;
inline constexpr std::size_t kReservedChannels = 32;
constexpr std::size_t Slot(AnswerOp op, int a, int b) noexcept {
  const auto h = static_cast<std::uint32_t>(op) * 0x9E3779B1U ^
                 static_cast<std::uint32_t>(a) * 0x85EBCA77U ^ static_cast<std::uint32_t>(b);
  return (h ^ (h >> 16)) & (kChannelSlots - 1);
}
std::string_view AnswerOpName(AnswerOp op);

// One answer: a truth value, an index or a number in `number`, a position in `pos` (what
// GetGameSceneWorkData gives, kept as it is given). Answers are compared bit for bit.
using Answer = WorkData;
inline bool SameAnswer(const Answer& a, const Answer& b) noexcept {
  return std::bit_cast<std::uint64_t>(a.number) == std::bit_cast<std::uint64_t>(b.number) &&
         std::bit_cast<std::uint64_t>(a.pos.x) == std::bit_cast<std::uint64_t>(b.pos.x) &&
         std::bit_cast<std::uint64_t>(a.pos.y) == std::bit_cast<std::uint64_t>(b.pos.y) &&
         std::bit_cast<std::uint64_t>(a.pos.z) == std::bit_cast<std::uint64_t>(b.pos.z);
}

// Why a replay cannot go on: the save's answers ran out or do not fit the calls the script
// makes, or the rebuilding host answered otherwise than the save. Thrown out of the host call
// into the script, which stops; the recorder keeps the text. (Built without exceptions, the
// recorder keeps the text and answers IsEnd TRUE from then on, so that the script's next wait
// ends its chain; the replay stops at the fault all the same.)
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The answers of a run, by channel, in the order the channels were first asked.
class AnswerSource;

class AnswerLog {
 public:
  struct Channel {
    AnswerOp op = AnswerOp::IsEnd;
    int a = 0;  // the key or slot; 0 where the question has none
    int b = 0;  // the group or index of GetGameSceneWorkData2
    Answer last{};
    std::uint64_t run = 0;           // answers in the current run of `last`; 0 before the first
    std::vector<std::uint8_t> runs;  // the finished runs, encoded
  };

  // Room for the questions of a mission from the start: a mission that asks a new question
  // late does not allocate for it (a channel's runs take memory only once its answer changes).
  AnswerLog() { channels_.reserve(kReservedChannels); }
  AnswerLog(const AnswerLog&) = default;
  AnswerLog(AnswerLog&&) noexcept = default;
  AnswerLog& operator=(const AnswerLog&) = default;
  AnswerLog& operator=(AnswerLog&&) noexcept = default;

  void Add(AnswerOp op, int a, int b, const Answer& answer) {
    // The common case inline: the channel last used for this question, the same answer again.
    const std::uint32_t hint = hint_[Slot(op, a, b)];
    if (hint < channels_.size()) {
      Channel& c = channels_[hint];
      if (c.op == op && c.a == a && c.b == b && c.run > 0 && SameAnswer(c.last, answer)) {
        ++c.run;
        ++count_;
        return;
      }
    }
    AddChanged(op, a, b, answer);
  }
  std::uint64_t Count() const noexcept { return count_; }
  std::span<const Channel> Channels() const noexcept { return channels_; }
  // False once an answer was given that a save cannot carry (a number that is not finite or
  // not within the range of int, a position that is not finite); `Unsavable()` says which.
  bool Savable() const noexcept { return unsavable_.empty(); }
  const std::string& Unsavable() const noexcept { return unsavable_; }

  // The channels section of a save: the channel count, then per channel its question, its
  // byte length and its runs (the current run included).
  void Encode(std::vector<std::uint8_t>& out) const;
  // The log of a whole replay: the answers of `source`, every one of them given out.
  static AnswerLog Of(const AnswerSource& source);

  // Whether an answer of `op` may be carried by a save (the reader refuses others).
  static bool Carriable(AnswerOp op, const Answer& answer) noexcept;
  // One run: its length and its answer, in the form of `op`'s channel.
  static void EncodeRun(std::vector<std::uint8_t>& out, AnswerOp op, std::uint64_t length,
                        const Answer& answer);

 private:
  Channel& Find(AnswerOp op, int a, int b);
  void AddChanged(AnswerOp op, int a, int b, const Answer& answer);

  std::vector<Channel> channels_;
  std::array<std::uint32_t, kChannelSlots> hint_{};  // by question: its channel, likely
  std::uint64_t count_ = 0;
  std::string unsavable_;
};

// A save's answers, decoded, to be given out again in order.
class AnswerSource {
 public:
  struct Run {
    Answer answer;
    std::uint64_t length = 0;
  };
  struct Channel {
    AnswerOp op = AnswerOp::IsEnd;
    int a = 0;
    int b = 0;
    std::vector<Run> runs;
    std::size_t next = 0;     // the run being given out
    std::uint64_t given = 0;  // answers given of that run
  };

  AnswerSource() = default;
  explicit AnswerSource(std::vector<Channel> channels) : channels_(std::move(channels)) {}

  // The next answer to the question; throws ReplayError when the save has none left for it
  // (without exceptions: gives a zero answer and keeps the reason, TakeFault).
  const Answer& Next(AnswerOp op, int a, int b) {
    // The common case inline: the channel last used for this question, within a run.
    const std::uint32_t hint = hint_[Slot(op, a, b)];
    if (hint < channels_.size()) {
      Channel& c = channels_[hint];
      if (c.op == op && c.a == a && c.b == b && c.next < c.runs.size() &&
          c.given < c.runs[c.next].length) {
        ++c.given;
        return c.runs[c.next].answer;
      }
    }
    return NextRun(op, a, b);
  }
  // Answers of the save not given out yet.
  std::uint64_t Left() const noexcept;
  // The first question with answers left, for the message; empty when none.
  std::string FirstLeft() const;
  std::span<const Channel> Channels() const noexcept { return channels_; }
  // Why the last answer could not be given (built without exceptions), and no more reason.
  std::string TakeFault() noexcept { return std::exchange(fault_, std::string()); }

 private:
  const Answer& NextRun(AnswerOp op, int a, int b);
  // No answer for the question: throws ReplayError, or keeps `why` and gives a zero answer.
  const Answer& Missing(std::string why);

  std::vector<Channel> channels_;
  std::string fault_;
  Answer none_{};
  std::array<std::uint32_t, kChannelSlots> hint_{};  // by question: its channel, likely
};

// The calls of a run, compactly, so that a replay that goes otherwise names the first call that
// does: per call its operation and a byte of a hash of its arguments (two bytes), the calls of
// one script tick (from an IsEnd to the next) an entry, and equal entries in a row one run. A
// mission that polls the same way tick after tick keeps a few bytes for hours of play. The
// trail stops growing at kMaxBytes; the calls after that are covered by the call hash alone.
//
// Form: the calls it covers, its byte length, then its runs: repeat, calls in the entry, and
// per call its operation and digest.
class CallTrail {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxEntryCalls = 256;
  // The byte of a call's hash that the trail keeps.
  static constexpr std::uint8_t DigestByte(std::uint64_t digest) noexcept {
    return static_cast<std::uint8_t>(digest >> 56);
  }

  // Room for the trail of a whole mission of the usual kind from the start.
  CallTrail() {
    runs_.reserve(4096);
    entry_.reserve(2 * kMaxEntryCalls);
    last_.reserve(2 * kMaxEntryCalls);
  }
  // A call begins: `op`, after a previous call whose arguments gave `previousDigest`.
  void Call(std::uint8_t op, std::uint8_t previousDigest, bool entryBegins);
  // Writes the trail, the last call's digest being `lastDigest`.
  void Encode(std::vector<std::uint8_t>& out, std::uint8_t lastDigest) const;
  // Whether `bytes` are a sound trail (its runs, without the count and length in front) of
  // `covered` calls of known operations.
  static bool Sound(std::span<const std::uint8_t> bytes, std::uint64_t covered);

 private:
  void CloseEntry();

  std::vector<std::uint8_t> runs_;   // the finished runs, encoded
  std::vector<std::uint8_t> last_;   // the entry of the run being counted
  std::uint64_t lastRepeat_ = 0;     // its repeats; 0 before the first entry closes
  std::vector<std::uint8_t> entry_;  // the entry being made: operation, digest, ...
  std::uint64_t covered_ = 0;
  bool full_ = false;
};

// The recorder. Not thread-safe: one mission, one thread.
class RecordingHost final : public MissionHost {
 public:
  // Records in front of `live`.
  explicit RecordingHost(MissionHost& live) : live_(&live) {}

  // Replays `answers`: from now on answers come from them and no call reaches the live host;
  // every call goes on to `rebuild` when it is given, and its answers must equal the save's.
  void BeginReplay(AnswerSource answers, MissionHost* rebuild = nullptr);
  // Ends a replay and goes on recording in front of the live host. Gives the reason when the
  // replay does not end where the save did (a replay error, answers left, other calls); the
  // recorder then stays replaying and takes no further call.
  std::string EndReplay(std::uint64_t calls, std::uint64_t callHash);
  bool Replaying() const noexcept { return replaying_; }
  // The calls the save's run made (its trail, the form of CallTrail::Encode without the count
  // and length, covering `covered` calls): a replay that makes another call stops at it, with
  // a fault naming it. Given after BeginReplay.
  // `calls` is the number of calls of the saved run up to its save point.
  void ExpectCalls(std::vector<std::uint8_t> trail, std::uint64_t covered, std::uint64_t calls);
  // The first replay error; empty while there is none.
  const std::string& ReplayFault() const noexcept { return replayFault_; }
  // While replaying: the frame the replay plays now, told by whoever drives it, so that a
  // fault names the frame of the call that differs (a call's arguments are known to differ
  // only when the next call begins, which may be frames later). -1 before it is told.
  void ReplayFrame(std::int64_t frame) noexcept { replayFrame_ = frame; }
  // The frame of the call that the first replay error is about; -1 while there is none, or
  // when no frame was told.
  std::int64_t ReplayFaultFrame() const noexcept { return faultFrame_; }
  // The current call, as a refusal names it: "call 86, SetWait"; empty before any.
  std::string CurrentCall() const;

  const AnswerLog& Log() const noexcept { return log_; }
  std::uint64_t Calls() const noexcept { return calls_; }
  std::uint64_t CallHash() const noexcept { return hash_; }
  // The calls made so far, for a save: CallTrail's form.
  void EncodeTrail(std::vector<std::uint8_t>& out) const {
    trail_.Encode(out, CallTrail::DigestByte(digest_));
  }

  // MissionHost: every operation.
#define SORTIE_OPERATION SORTIE_OP_OVERRIDE
#include "host/mission_operations.def"

 private:
  // The call hash: every call's operation and arguments, in order.
  RecordingHost& Begin(std::uint32_t op) {
    // A replay that failed stops the script at its next call, whatever catches what.
    if (replaying_) [[unlikely]] {
      if (!replayFault_.empty()) {
        ThrowReplayFault();
      } else {
        CheckCall(op);
      }
    }
    Trail(op);
    ++calls_;
    digest_ = op;
    return Mix(op);
  }
  // Throws the replay's fault (without exceptions: does nothing; the answers end the script).
  void ThrowReplayFault() const;
  // The trail: the call that begins, after the previous one.
  void Trail(std::uint32_t op);
  // While replaying: the call that begins must be the saved run's next one, and the one before
  // it must have had the saved run's arguments.
  void CheckCall(std::uint32_t op);
  RecordingHost& Mix(std::uint64_t value) {
    hash_ = (hash_ ^ value) * 0x9E3779B97F4A7C15ULL;
    hash_ ^= hash_ >> 29;
    digest_ = (digest_ ^ value) * 0x9E3779B97F4A7C15ULL;
    return *this;
  }
  RecordingHost& Int(std::int64_t value) {
    return Mix(static_cast<std::uint64_t>(value));
  }
  RecordingHost& Real(double value);
  RecordingHost& At(Position value) {
    return Real(value.x).Real(value.y).Real(value.z);
  }
  RecordingHost& Text(std::string_view value);
  // Where a call goes: the live host, or while replaying the rebuilding host (or nowhere).
  MissionHost* Target() const noexcept {
    return replaying_ ? rebuild_ : live_;
  }
  // A question: asked of the live host and recorded, or answered from the save.
  template <class Ask>
  Answer Question(AnswerOp op, int a, int b, Ask ask);
  template <class Ask>
  Answer Recorded(AnswerOp op, int a, int b, Ask ask);
  template <class Ask>
  Answer Replayed(AnswerOp op, int a, int b, Ask ask);
  // Notes the replay's first fault, about a call of frame `frame` (-1: of the frame being
  // played), and throws it (without exceptions: only notes it).
  void Diverge(std::string text, std::int64_t frame = -1);

  MissionHost* live_;
  MissionHost* rebuild_ = nullptr;
  bool replaying_ = false;
  AnswerSource source_;
  std::string replayFault_;
  AnswerLog log_;
  std::uint64_t calls_ = 0;
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
  std::uint64_t digest_ = 0;       // of the current call alone: its operation and arguments
  std::uint32_t lastOp_ = 0;       // the operation of the current call
  std::int64_t replayFrame_ = -1;  // while replaying: the frame being played
  std::int64_t callFrame_ = -1;    // while replaying: the frame of the current call
  std::int64_t faultFrame_ = -1;   // the frame of the call of the first replay error
  CallTrail trail_;
  // While replaying: the saved run's trail and where the replay is in it.
  struct Expected {
    std::vector<std::uint8_t> trail;
    std::uint64_t covered = 0;
    std::uint64_t calls = 0;      // of the saved run
    std::size_t run = 0;          // where the run being walked begins
    std::uint64_t repeat = 0;     // its repeats
    std::uint64_t count = 0;      // calls in its entry
    std::size_t body = 0;         // where its entry begins
    std::uint64_t repeatAt = 0;   // the repeat being walked
    std::uint64_t callAt = 0;     // the call of the entry to come
    std::uint8_t lastDigest = 0;  // the saved digest of the call walked last
  } expected_;
};

}  // namespace sortie
