/*
 * Stands between a script and its host, hashing each call and logging each answer, and can later
 * play the same calls back from a saved log. Each operation first goes through Begin, which checks
 * a replayed call against the saved trail, adds it to the new trail and starts its digest; the
 * arguments are then mixed in, and only after that is the call passed on or answered. Answers go
 * to AnswerLog while recording and come from AnswerSource while replaying. A call's digest is
 * complete only when the next call begins, so trail and checks run one call behind. A replay runs
 * BeginReplay, ExpectCalls, the script's calls, then EndReplay, which turns the replayed answers
 * into the log that recording continues.
 */
#include "host/recording_host.h"

#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "host/save_encoding.h"

namespace sortie {

namespace enc = save_encoding;

namespace {

// The operations as the call hash numbers them: 1 to 65 in the list's order. A save holds the
// call hash, so the numbers of the operations there are fixed.
enum CallOp : std::uint32_t {
// Adding 1 leaves 0 free as a number that names no operation: CallOpName gives "?" for it and
// CallTrail::Sound refuses it.
#define SORTIE_OPERATION(id, name, kind, result, params) \
  k##id = static_cast<std::uint32_t>(Operation::id) + 1,
#include "host/mission_operations.def"
  kCallOps,  // one past the last
};
static_assert(kSetWait == 1 && kGetGameSceneWorkDataOf == 14 && kDebugPrint == 65);
static_assert(kCallOps == kOperationCount + 1);

std::string_view CallOpName(std::uint32_t op) {
  return op > 0 && op < kCallOps ? OperationName(static_cast<Operation>(op - 1))
                                 : std::string_view("?");
}

// Unlike ==, this tells -0.0 from +0.0 and finds a NaN equal to itself, so a value counts as the
// same only if it would be restored exactly.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

const OperationInfo& InfoOf(AnswerOp op) {
  return OperationOf(OperationOfAnswer(op));
}

// Answers whose channel keeps one integer (truth values and indices).
bool IntegerOp(AnswerOp op) {
  const ResultType result = InfoOf(op).result;
  return result == ResultType::Truth || result == ResultType::Index;
}

// Tests the range while the value is still a double, because converting a double outside the range
// of int to an integer of that size is undefined.
bool WithinInt(double value) {
  return std::isfinite(value) && value >= static_cast<double>(std::numeric_limits<int>::min()) &&
         value <= static_cast<double>(std::numeric_limits<int>::max());
}

std::string DescribeAnswer(AnswerOp op, const Answer& answer) {
  std::string text = std::to_string(answer.number);
  if (InfoOf(op).result == ResultType::Work) {
    text += " at (" + std::to_string(answer.pos.x) + ", " + std::to_string(answer.pos.y) + ", " +
            std::to_string(answer.pos.z) + ")";
  }
  return text;
}

// How many of a question's arguments name its channel: a question's own (at most two), none
// for a placement.
std::size_t ChannelArguments(AnswerOp op) {
  // DescribeQuestion prints this many arguments, so a placement reads as "()" although its channel
  // holds a and b as 0.
  const OperationInfo& info = InfoOf(op);
  return info.kind == OperationKind::Question ? info.params.size() : 0;
}

std::string DescribeQuestion(AnswerOp op, int a, int b) {
  std::string text(AnswerOpName(op));
  switch (ChannelArguments(op)) {
    case 0:
      text += "()";
      break;
    case 1:
      text += '(' + std::to_string(a) + ')';
      break;
    default:
      text += '(' + std::to_string(a) + ", " + std::to_string(b) + ')';
      break;
  }
  return text;
}

}  // namespace

std::string_view AnswerOpName(AnswerOp op) {
  const int code = static_cast<int>(op);
  return code >= 1 && code <= kAnswerOps ? InfoOf(op).name : "?";
}

// ---------------------------------------------------------------------------------------------
// The answer log.

bool AnswerLog::Carriable(AnswerOp op, const Answer& answer) noexcept {
  // Applies to every kind of answer, so even the number that comes with a position must lie within
  // int.
  if (!WithinInt(answer.number)) return false;
  // The sign test refuses only -0.0: its sign bit is set though it is not below zero, so the two
  // sides differ. For -3 both hold and it passes. The integer form has no place for a signed zero
  // or a position, hence the bit tests on x, y and z.
  if (IntegerOp(op)) {
    // Kept as an integer: a whole number (not -0.0) with no position.
    return answer.number == std::trunc(answer.number) &&
           !std::signbit(answer.number) == !(answer.number < 0) &&
           std::bit_cast<std::uint64_t>(answer.pos.x) == 0 &&
           std::bit_cast<std::uint64_t>(answer.pos.y) == 0 &&
           std::bit_cast<std::uint64_t>(answer.pos.z) == 0;
  }
  return std::isfinite(answer.pos.x) && std::isfinite(answer.pos.y) && std::isfinite(answer.pos.z);
}

// Writes the length, then the answer in one of three forms chosen by the operation alone. The
// bytes do not say which form was used, so a reader has to know the operation first; Encode puts
// it ahead of the runs.
void AnswerLog::EncodeRun(std::vector<std::uint8_t>& out, AnswerOp op, std::uint64_t length,
                          const Answer& answer) {
  enc::PutVarint(out, length);
  if (IntegerOp(op)) {
    enc::PutSigned(out, static_cast<std::int64_t>(answer.number));
    return;
  }
  if (op == AnswerOp::GetSystemInfo) {
    const std::uint8_t tag = enc::RealTag(answer.number);
    out.push_back(tag);
    enc::PutReal(out, tag, answer.number);
    return;
  }
  // Two bits per part (number, x, y, z): 0 for +0.0, 1 whole, 2 raw; 3 for a number that
  // equals x (a position query gives its x as its number).
  const bool numberIsX = SameBits(answer.number, answer.pos.x) && enc::RealTag(answer.number) != 0;
  // The number is marked as equal to x only when it isn't +0.0, because a zero already takes no
  // bytes under tag 0.
  const std::uint8_t tags[4] = {numberIsX ? std::uint8_t{3} : enc::RealTag(answer.number),
                                enc::RealTag(answer.pos.x), enc::RealTag(answer.pos.y),
                                enc::RealTag(answer.pos.z)};
  // Number 5 at (5, 0, 2.5) has the tags 3, 1, 0 and 2, packed as 3 + 4 + 0 + 128 = 135. The
  // number itself is then left out, as x carries it.
  out.push_back(static_cast<std::uint8_t>(tags[0] | tags[1] << 2 | tags[2] << 4 | tags[3] << 6));
  if (!numberIsX) enc::PutReal(out, tags[0], answer.number);
  enc::PutReal(out, tags[1], answer.pos.x);
  enc::PutReal(out, tags[2], answer.pos.y);
  enc::PutReal(out, tags[3], answer.pos.z);
}

// Gives the channel of a question, making it on first use. A hint is only a guess: hints start at
// 0 and questions can share a slot, so the channel's own key is compared before it is used, and a
// miss falls back to a search. The reference holds until the next new channel, which may move the
// vector.
AnswerLog::Channel& AnswerLog::Find(AnswerOp op, int a, int b) {
  const std::size_t slot = Slot(op, a, b);
  const std::uint32_t hint = hint_[slot];
  if (hint < channels_.size()) {
    Channel& c = channels_[hint];
    if (c.op == op && c.a == a && c.b == b) return c;
  }
  for (std::uint32_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    if (c.op == op && c.a == a && c.b == b) {
      hint_[slot] = i;
      return c;
    }
  }
  // The size before the append is the index the new channel will get.
  hint_[slot] = static_cast<std::uint32_t>(channels_.size());
  Channel& c = channels_.emplace_back();
  c.op = op;
  c.a = a;
  c.b = b;
  return c;
}

// The slow path of Add. It must compare the answer again, since Add also comes here for a repeated
// answer when the hint pointed at another question's channel.
void AnswerLog::AddChanged(AnswerOp op, int a, int b, const Answer& answer) {
  Channel& c = Find(op, a, b);
  ++count_;
  if (c.run > 0 && SameAnswer(c.last, answer)) {
    ++c.run;
    return;
  }
  // The finished run has to be written before last and run are overwritten below.
  if (c.run > 0) EncodeRun(c.runs, op, c.run, c.last);
  // Checking the first answer of a run is enough, because the others in it are bit for bit the
  // same. Only the first reason is kept, and logging goes on regardless.
  if (unsavable_.empty() && !Carriable(op, answer)) {
    unsavable_ = "the host answered " + DescribeQuestion(op, a, b) + " with " +
                 DescribeAnswer(op, answer) + ", which a save cannot carry";
  }
  c.last = answer;
  c.run = 1;
}

// Writes the open run of each channel without closing it, so a save can be taken in the middle of
// a mission and recording goes on unchanged.
void AnswerLog::Encode(std::vector<std::uint8_t>& out) const {
  enc::PutVarint(out, channels_.size());
  for (const Channel& c : channels_) {
    out.push_back(static_cast<std::uint8_t>(c.op));
    enc::PutSigned(out, c.a);
    enc::PutSigned(out, c.b);
    // The runs, the current one last, then their length put in front of them.
    const std::size_t runsAt = out.size();
    out.insert(out.end(), c.runs.begin(), c.runs.end());
    if (c.run > 0) EncodeRun(out, c.op, c.run, c.last);
    // Seven bits a byte, low bits first, with the top bit set while more follow: 300 becomes 0xAC,
    // 0x02. Ten bytes are enough for 64 bits.
    std::uint8_t length[10];
    std::size_t lengthBytes = 0;
    for (std::uint64_t left = out.size() - runsAt;; left >>= 7) {
      length[lengthBytes++] = static_cast<std::uint8_t>((left & 0x7F) | (left >= 0x80 ? 0x80 : 0));
      if (left < 0x80) break;
    }
    // The length was measured before this insertion, so it counts the runs alone and not its own
    // bytes.
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(runsAt), length, length + lengthBytes);
  }
}

// Rebuilds the log as if the replayed answers had been recorded live. The hints stay 0 and are
// corrected by Find as questions come in.
AnswerLog AnswerLog::Of(const AnswerSource& source) {
  AnswerLog log;
  for (const AnswerSource::Channel& from : source.Channels()) {
    Channel& c = log.channels_.emplace_back();
    c.op = from.op;
    c.a = from.a;
    c.b = from.b;
    for (std::size_t r = 0; r < from.runs.size(); ++r) {
      const AnswerSource::Run& run = from.runs[r];
      log.count_ += run.length;
      // The last run stays open instead of being encoded, so an equal answer after the replay
      // lengthens it. A last run of 5 becomes one of 6, not a 5 followed by a 1.
      if (r + 1 < from.runs.size()) {
        EncodeRun(c.runs, c.op, run.length, run.answer);
      } else {
        c.last = run.answer;
        c.run = run.length;
      }
    }
  }
  return log;
}

// ---------------------------------------------------------------------------------------------
// The answers of a save.

const Answer& AnswerSource::NextRun(AnswerOp op, int a, int b) {
  // The slow path of Next: reached when the hint names another channel, the current run is used up
  // or there is no answer left.
  const std::size_t slot = Slot(op, a, b);
  Channel* channel = nullptr;
  if (const std::uint32_t hint = hint_[slot]; hint < channels_.size()) {
    Channel& c = channels_[hint];
    if (c.op == op && c.a == a && c.b == b) channel = &c;
  }
  if (channel == nullptr) {
    for (std::uint32_t i = 0; i < channels_.size(); ++i) {
      Channel& c = channels_[i];
      if (c.op == op && c.a == a && c.b == b) {
        hint_[slot] = i;
        channel = &c;
        break;
      }
    }
  }
  if (channel == nullptr) {
    return Missing("the script asked " + DescribeQuestion(op, a, b) +
                   ", which the save holds no answer to");
  }
  // Steps over used-up runs. With lengths 3 and 2 and three answers given, 3 equals 3, so next
  // becomes 1 and given 0. Being a loop, it passes runs of length 0 as well.
  while (channel->next < channel->runs.size() &&
         channel->given == channel->runs[channel->next].length) {
    ++channel->next;
    channel->given = 0;
  }
  if (channel->next == channel->runs.size()) {
    return Missing("the save's answers to " + DescribeQuestion(op, a, b) +
                   " ran out before the save point");
  }
  ++channel->given;
  return channel->runs[channel->next].answer;
}

// Without exceptions the caller receives a zero answer that looks like a real one, so it has to
// ask TakeFault after each Next, as Replayed does.
const Answer& AnswerSource::Missing(std::string why) {
#if defined(__cpp_exceptions)
  throw ReplayError(why);
#else
  fault_ = std::move(why);
  return none_;
#endif
}

// Only the run being given out is partly used; later runs count whole.
std::uint64_t AnswerSource::Left() const noexcept {
  std::uint64_t left = 0;
  for (const Channel& c : channels_) {
    for (std::size_t r = c.next; r < c.runs.size(); ++r)
      left += c.runs[r].length - (r == c.next ? c.given : 0);
  }
  return left;
}

// First in the order of the channels, which isn't necessarily the question the script would have
// asked next.
std::string AnswerSource::FirstLeft() const {
  for (const Channel& c : channels_) {
    for (std::size_t r = c.next; r < c.runs.size(); ++r) {
      if (c.runs[r].length > (r == c.next ? c.given : 0)) return DescribeQuestion(c.op, c.a, c.b);
    }
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// The call trail.

namespace {

// 127 takes one byte and 128 two. This must agree with what enc::PutVarint writes, since
// CallTrail::Encode puts a length computed here in front of the bytes.
std::size_t VarintSize(std::uint64_t value) {
  std::size_t size = 1;
  for (; value >= 0x80; value >>= 7)
    ++size;
  return size;
}

// An entry holds two bytes per call, hence the halving. Three calls repeated 200 times take 2 + 1
// + 6 = 9 bytes. Any change to PutRun has to be made here too.
std::size_t RunSize(std::uint64_t repeat, const std::vector<std::uint8_t>& entry) {
  return VarintSize(repeat) + VarintSize(entry.size() / 2) + entry.size();
}

void PutRun(std::vector<std::uint8_t>& out, std::uint64_t repeat,
            const std::vector<std::uint8_t>& entry) {
  enc::PutVarint(out, repeat);
  enc::PutVarint(out, entry.size() / 2);
  out.insert(out.end(), entry.begin(), entry.end());
}

}  // namespace

// The digest of the call that begins is not known yet, so a 0 is stored in its place and the next
// Call, or Encode for the last one, fills it in.
void CallTrail::Call(std::uint8_t op, std::uint8_t previousDigest, bool entryBegins) {
  if (full_) return;
  if (!entry_.empty()) {
    // The last byte is the previous call's digest place. It must be filled before CloseEntry
    // compares the entry with the one before it.
    entry_.back() = previousDigest;
    // An entry ends at the next IsEnd, or at kMaxEntryCalls calls: a loop that asks many
    // questions within one tick does not make one long entry.
    if (entryBegins || entry_.size() >= 2 * kMaxEntryCalls) {
      CloseEntry();
      // Closing may have filled the trail; the new call is then neither stored nor counted in
      // covered_.
      if (full_) return;
    }
  }
  entry_.push_back(op);
  entry_.push_back(0);
  ++covered_;
}

// Entries are equal only if operations and digests all match, so a tick with one changed argument
// begins a new run.
void CallTrail::CloseEntry() {
  if (lastRepeat_ > 0 && last_ == entry_) {
    ++lastRepeat_;
    entry_.clear();
    return;
  }
  if (lastRepeat_ > 0) PutRun(runs_, lastRepeat_, last_);
  if (runs_.size() + RunSize(1, entry_) > kMaxBytes) {
    // Full: the trail ends with the entry before this one.
    full_ = true;
    // The entry's calls were counted as they came in, so they are taken off again. covered_ then
    // matches the runs already written, which include the previous entry.
    covered_ -= entry_.size() / 2;
    entry_.clear();
    last_.clear();
    lastRepeat_ = 0;
    return;
  }
  // Copied, not swapped: each buffer keeps the room it grew to, so that entries of the sizes
  // seen before cost no allocation.
  last_.assign(entry_.begin(), entry_.end());
  lastRepeat_ = 1;
  entry_.clear();
}

// Leaves the trail as it is, so recording can go on after a save. The open entry is written as a
// run of its own with repeat 1, even if it equals the last one.
void CallTrail::Encode(std::vector<std::uint8_t>& out, std::uint8_t lastDigest) const {
  enc::PutVarint(out, covered_);
  const std::size_t length = runs_.size() + (lastRepeat_ > 0 ? RunSize(lastRepeat_, last_) : 0) +
                             (entry_.empty() ? 0 : RunSize(1, entry_));
  enc::PutVarint(out, length);
  out.insert(out.end(), runs_.begin(), runs_.end());
  if (lastRepeat_ > 0) PutRun(out, lastRepeat_, last_);
  if (!entry_.empty()) {
    PutRun(out, 1, entry_);
    // The open entry was written last, so the final byte is the digest place of the current call.
    out.back() = lastDigest;
  }
}

// Checks the structure and the operation numbers, and that the runs add up to exactly `covered`
// calls. Digest bytes may have any value.
bool CallTrail::Sound(std::span<const std::uint8_t> bytes, std::uint64_t covered) {
  enc::Reader in(bytes);
  std::uint64_t calls = 0;
  while (in.ok() && in.Left() > 0) {
    const std::uint64_t repeat = in.Varint();
    const std::uint64_t count = in.Varint();
    // Refusing a zero repeat or count keeps the division below valid, and comparing with half the
    // bytes left makes sure the whole entry is there before it is read.
    if (!in.ok() || repeat == 0 || count == 0 || count > in.Left() / 2) return false;
    // Dividing avoids an overflow of repeat * count. With 10 covered, 4 counted and a count of 3,
    // 6 / 3 allows 2 repeats and a third is refused. It also keeps calls from passing covered, so
    // the subtraction cannot wrap.
    if (repeat > (covered - calls) / count) return false;
    calls += repeat * count;
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint8_t op = in.Byte();
      in.Byte();
      if (op == 0 || op >= kCallOps) return false;
    }
  }
  return in.ok() && calls == covered;
}

// ---------------------------------------------------------------------------------------------
// The recorder.

void RecordingHost::Trail(std::uint32_t op) {
  // Has to run before Begin resets digest_, which still belongs to the previous call here. At the
  // first call there is no open entry, so the value goes unused.
  trail_.Call(static_cast<std::uint8_t>(op), CallTrail::DigestByte(digest_), op == kIsEnd);
}

// Sets the walk at the first run. CheckCall indexes the trail without bounds checks, so the bytes
// must already meet CallTrail::Sound for `covered`.
void RecordingHost::ExpectCalls(std::vector<std::uint8_t> trail, std::uint64_t covered,
                                std::uint64_t calls) {
  expected_ = Expected{};
  expected_.trail = std::move(trail);
  expected_.covered = covered;
  expected_.calls = calls;
  expected_.repeatAt = 0;
  expected_.callAt = 0;
  if (covered > 0) {
    enc::Reader in(expected_.trail);
    expected_.repeat = in.Varint();
    expected_.count = in.Varint();
    expected_.body = in.At();
  }
}

// Runs before calls_ is raised, so calls_ is the number of the previous call, counted from 1, and
// also the index of the one that begins.
void RecordingHost::CheckCall(std::uint32_t op) {
  Expected& e = expected_;
  // The call before this one, now that its arguments are all in.
  if (calls_ > 0 && calls_ <= e.covered && CallTrail::DigestByte(digest_) != e.lastDigest) {
    Diverge("call " + std::to_string(calls_) + ", " + std::string(CallOpName(lastOp_)) +
                ", has other arguments than the saved run's",
            callFrame_);
  }
  // Moved on only after the check above, so that a difference in arguments is reported with the
  // operation and frame of the call it belongs to.
  lastOp_ = op;
  callFrame_ = replayFrame_;
  if (calls_ < e.covered) {
    // At the end of an entry the walk either repeats it or reads the next run's header. With count
    // 3 and repeat 2, the fourth call starts the entry again and the seventh moves on to the
    // header at body + 6.
    if (e.callAt == e.count) {
      e.callAt = 0;
      if (++e.repeatAt == e.repeat) {
        enc::Reader in(std::span(e.trail).subspan(e.body + 2 * e.count));
        const std::size_t at = e.body + 2 * e.count;
        e.repeat = in.Varint();
        e.count = in.Varint();
        // The reader counts from the start of its subspan, so the offset of that subspan is added
        // back.
        e.body = at + in.At();
        e.repeatAt = 0;
      }
    }
    const std::size_t at = e.body + 2 * e.callAt++;
    const std::uint8_t savedOp = e.trail[at];
    // Kept for the next CheckCall, or for EndReplay if this turns out to be the last call.
    e.lastDigest = e.trail[at + 1];
    if (savedOp != op) {
      Diverge("call " + std::to_string(calls_ + 1) + " is " + std::string(CallOpName(op)) +
              ", where the saved run called " + std::string(CallOpName(savedOp)));
    }
  } else if (e.covered == e.calls) {
    // Reached only if the trail covers the whole saved run. If it filled up earlier, covered is
    // below calls and the rest is left to the call hash in EndReplay. Without ExpectCalls both are
    // 0, so the very first replayed call stops here.
    Diverge("call " + std::to_string(calls_ + 1) + ", " + std::string(CallOpName(op)) +
            ", is one more than the saved run made before its save point");
  }
}

// Leaves calls_, hash_ and the trail as they are. EndReplay compares the totals with those of the
// saved run from its first call, so the replay has to begin on a recorder that has taken no calls.
void RecordingHost::BeginReplay(AnswerSource answers, MissionHost* rebuild) {
  source_ = std::move(answers);
  rebuild_ = rebuild;
  replaying_ = true;
  replayFault_.clear();
  faultFrame_ = -1;
}

// The checks go from the most precise reason to the vaguest, and the first that applies is
// returned.
std::string RecordingHost::EndReplay(std::uint64_t calls, std::uint64_t callHash) {
  if (!replaying_) return "the recorder is not replaying";
  std::string problem = replayFault_;
  // The last call has no successor to trigger CheckCall, so its arguments are compared here.
  if (problem.empty() && calls_ > 0 && calls_ <= expected_.covered &&
      CallTrail::DigestByte(digest_) != expected_.lastDigest) {
    problem = "call " + std::to_string(calls_) + ", " + std::string(CallOpName(lastOp_)) +
              ", has other arguments than the saved run's";
    if (replayFault_.empty()) faultFrame_ = callFrame_;
  }
  if (problem.empty() && calls_ < expected_.covered) {
    problem = "the replay reached the save point after " + std::to_string(calls_) +
              " calls, where the saved run made " + std::to_string(calls);
  }
  if (problem.empty() && source_.Left() > 0) {
    problem = "the replay reached the save point with " + std::to_string(source_.Left()) +
              " of the save's answers not asked for (the first to " + source_.FirstLeft() + ")";
  }
  // The hash covers calls beyond the end of the trail and differences that a one-byte digest
  // happens to miss.
  if (problem.empty() && (calls != calls_ || callHash != hash_)) {
    problem = "the replay made other host calls than the saved run (" + std::to_string(calls_) +
              " calls, where the save has " + std::to_string(calls) +
              (calls == calls_ ? "; the call hash differs)" : ")");
  }
  if (!problem.empty()) {
    // Storing the reason makes Begin refuse later calls, as replaying_ stays true on this path.
    if (replayFault_.empty()) {
      replayFault_ = problem;
      if (faultFrame_ < 0) faultFrame_ = replayFrame_;
    }
    rebuild_ = nullptr;  // a failed replay reaches nobody any more
    return problem;
  }
  // Must come before source_ is cleared. Hash, call count and trail were kept up during the
  // replay, so only the log has to be brought over.
  log_ = AnswerLog::Of(source_);
  expected_ = Expected{};
  replaying_ = false;
  rebuild_ = nullptr;
  source_ = AnswerSource();
  return {};
}

// Later faults don't replace the first. The text is copied into replayFault_ because it is still
// needed for the throw. Without exceptions this returns, and the caller has to carry on by itself.
void RecordingHost::Diverge(std::string text, std::int64_t frame) {
  if (replayFault_.empty()) {
    replayFault_ = text;
    faultFrame_ = frame >= 0 ? frame : replayFrame_;
  }
#if defined(__cpp_exceptions)
  throw ReplayError(std::move(text));
#endif
}

std::string RecordingHost::CurrentCall() const {
  if (calls_ == 0) return {};
  return "call " + std::to_string(calls_) + ", " + std::string(CallOpName(lastOp_));
}

void RecordingHost::ThrowReplayFault() const {
#if defined(__cpp_exceptions)
  throw ReplayError(replayFault_);
#endif
}

// Hashes the bits, so -0.0 and +0.0 count as different arguments, in line with SameBits.
RecordingHost& RecordingHost::Real(double value) {
  return Mix(std::bit_cast<std::uint64_t>(value));
}

// The length goes in first, so "a" and "a" followed by a zero byte differ although their tails are
// equal. Bytes are placed low first by shifting, which gives the same hash on any byte order. Ten
// characters mix the length, one full word and a tail of two; the tail is mixed even when it is
// empty. Saves hold this hash, so the scheme must stay as it is.
RecordingHost& RecordingHost::Text(std::string_view value) {
  Mix(value.size());
  std::size_t i = 0;
  for (; i + 8 <= value.size(); i += 8) {
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < 8; ++k)
      word |= static_cast<std::uint64_t>(static_cast<unsigned char>(value[i + k])) << (8 * k);
    Mix(word);
  }
  std::uint64_t tail = 0;
  for (std::size_t k = 0; i + k < value.size(); ++k)
    tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(value[i + k])) << (8 * k);
  return Mix(tail);
}

// Each path gives its answer straight into the caller's place (one named result each, and a
// choice of the two as prvalues), so a position is not copied on its way back.
template <class Ask>
inline Answer RecordingHost::Question(AnswerOp op, int a, int b, Ask ask) {
  return replaying_ ? Replayed(op, a, b, ask) : Recorded(op, a, b, ask);
}

template <class Ask>
inline Answer RecordingHost::Recorded(AnswerOp op, int a, int b, Ask ask) {
  Answer answer = ask(*live_);
  log_.Add(op, a, b, answer);
  return answer;
}

template <class Ask>
[[gnu::noinline]] Answer RecordingHost::Replayed(AnswerOp op, int a, int b, Ask ask) {
  Answer answer;
#if defined(__cpp_exceptions)
  // The source knows neither call nor frame, so its error is caught and raised again through
  // Diverge, which notes both text and frame.
  try {
    answer = source_.Next(op, a, b);
  } catch (const ReplayError& error) {
    Diverge(error.what());
  }
#else
  // Without exceptions a replay that went wrong goes on with answers that end the script: IsEnd
  // TRUE, so that its next wait ends its chain, and zero elsewhere.
  if (!replayFault_.empty()) return Answer{op == AnswerOp::IsEnd ? 1.0 : 0.0, {}};
  answer = source_.Next(op, a, b);
  if (std::string why = source_.TakeFault(); !why.empty()) {
    Diverge(std::move(why));
    return Answer{op == AnswerOp::IsEnd ? 1.0 : 0.0, {}};
  }
#endif
  // The rebuilding host is asked even though the answer is already known: it has to see every call
  // to build its world, and a different answer shows that its world has drifted.
  if (rebuild_ != nullptr) {
    const Answer rebuilt = ask(*rebuild_);
    if (!SameAnswer(rebuilt, answer)) {
      Diverge("the rebuilt host answered " + DescribeQuestion(op, a, b) + " with " +
              DescribeAnswer(op, rebuilt) + " where the save has " + DescribeAnswer(op, answer) +
              " (call " + std::to_string(calls_) + ")");
    }
  }
  // The log is not kept answer by answer while replaying: once the replay has given out every
  // answer of the save, the save's answers are the log (EndReplay).
  return answer;
}

namespace {
// The position stays zero, which Carriable demands of integer answers. An int survives the trip
// through double unchanged.
Answer Of(int value) {
  return {static_cast<double>(value), {}};
}
Answer Of(double value) {
  return {value, {}};
}
}  // namespace

// The operations that give nothing: hashed and passed on (made from the list).
#define SORTIE_REC_ARG_INT Int
#define SORTIE_REC_ARG_REAL Real
#define SORTIE_REC_ARG_POS At
#define SORTIE_REC_ARG_TEXT Text
#define SORTIE_OP_PARAM(type, name, family) .SORTIE_REC_ARG_##type(name)
// Hashing comes first, and Begin may throw, so a call that diverges does not reach a rebuilding
// host. In a replay without one, Target is null and the call ends after the hash.
#define SORTIE_REC_VOID(id, name, params)                              \
  void RecordingHost::name(SORTIE_OP_SIGNATURE(params)) {              \
    Begin(k##id) SORTIE_OP_EACH(params);                               \
    if (MissionHost* to = Target()) to->name(SORTIE_OP_NAMES(params)); \
  }
#define SORTIE_REC_ANSWER(id, name, params)  // below
#define SORTIE_REC_TRUTH SORTIE_REC_ANSWER
#define SORTIE_REC_INDEX SORTIE_REC_ANSWER
#define SORTIE_REC_REAL SORTIE_REC_ANSWER
#define SORTIE_REC_WORK SORTIE_REC_ANSWER
// The result type picks the macro by name, so this pass of the list defines the Void operations
// and expands to nothing for the others.
#define SORTIE_OPERATION(id, name, kind, result, params) SORTIE_REC_##result(id, name, params)
#include "host/mission_operations.def"

// The operations that answer: hashed, then asked or answered from the save, each in the
// channel of its question (made from the list's answering lines). A question's channel is its
// own arguments, at most two integers (a question keyed otherwise does not build); a
// placement has one channel.
namespace {
struct Channel {
  int a = 0;
  int b = 0;
};
// One overload for each possible number of arguments, with unused places 0: a question keyed by 7
// alone gets the channel {7, 0}.
constexpr Channel QuestionChannel() {
  return {};
}
constexpr Channel QuestionChannel(int a) {
  return {a, 0};
}
constexpr Channel QuestionChannel(int a, int b) {
  return {a, b};
}
}  // namespace

// The answer as the operation gives it: a number of its result's type, or the work data whole,
// which goes straight into the caller's place (not copied on its way back).
#define SORTIE_REC_GIVE_TRUTH(answer) static_cast<int>((answer).number)
#define SORTIE_REC_GIVE_INDEX(answer) static_cast<int>((answer).number)
#define SORTIE_REC_GIVE_REAL(answer) (answer).number
#define SORTIE_REC_GIVE_WORK(answer) answer
#define SORTIE_REC_ASK_TRUTH(answer) Of(answer)
#define SORTIE_REC_ASK_INDEX(answer) Of(answer)
#define SORTIE_REC_ASK_REAL(answer) Of(answer)
#define SORTIE_REC_ASK_WORK(answer) answer
// Begin and the arguments run before Question, so a replay notices a wrong operation before it
// takes an answer from the save. The lambda gets its host as a parameter, which lets the same call
// serve the live and the rebuilding host.
#define SORTIE_REC_ANSWERING(id, name, result, params, channel)                            \
  SORTIE_OP_CXX_RESULT(result) RecordingHost::name(SORTIE_OP_SIGNATURE(params)) {          \
    Begin(k##id) SORTIE_OP_EACH(params);                                                   \
    const Channel c = channel;                                                             \
    return SORTIE_REC_GIVE_##result(Question(AnswerOp::id, c.a, c.b, [=](MissionHost& h) { \
      return SORTIE_REC_ASK_##result(h.name(SORTIE_OP_NAMES(params)));                     \
    }));                                                                                   \
  }
#define SORTIE_QUESTION(id, name, result, answer, params) \
  SORTIE_REC_ANSWERING(id, name, result, params, QuestionChannel(SORTIE_OP_NAMES(params)))
// All calls of one placement share a channel whatever their arguments, so their answers come back
// in call order. The arguments still count through the hash and the digest.
#define SORTIE_ANSWERING_ORDER(id, name, result, answer, params) \
  SORTIE_REC_ANSWERING(id, name, result, params, Channel{})
#include "host/mission_operations.def"
#undef SORTIE_REC_ANSWERING
#undef SORTIE_REC_GIVE_TRUTH
#undef SORTIE_REC_GIVE_INDEX
#undef SORTIE_REC_GIVE_REAL
#undef SORTIE_REC_GIVE_WORK
#undef SORTIE_REC_ASK_TRUTH
#undef SORTIE_REC_ASK_INDEX
#undef SORTIE_REC_ASK_REAL
#undef SORTIE_REC_ASK_WORK
#undef SORTIE_OP_PARAM

}  // namespace sortie
