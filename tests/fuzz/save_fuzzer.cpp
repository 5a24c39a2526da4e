// libFuzzer target: the reader and the restore of mission saves. The input's first byte picks
// how the rest becomes a save:
//   0  the bytes as they are;
//   1  a save's fields after its header, sealed with the magic, the version, the length, a
//      module of the tree (by the second byte) with its build identity, the build's arithmetic
//      identity, and the checksum, so that the fuzzer reaches the answers and the replay;
//   2  a genuine save of a module of the tree (second byte) on the reference host at a frame
//      (third and fourth bytes), with bytes changed as the rest says (pairs of offset and
//      value), sealed again when the fifth byte is odd.
// Whatever the bytes, reading and restoring must not crash, leak or reach undefined behaviour;
// a refused save must leave no mission and must not have called the live host, and a restored
// mission must play on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "host/default_host.h"
#include "host/mission_save.h"
#include "host/save_encoding.h"
#include "sim/play_save.h"
#include "tests/fuzz/fuzz_hosts.h"

namespace {

using namespace sortie;

using fuzzing::CountingHost;
using fuzzing::Playable;

void Seal(std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 8) return;
  const std::uint64_t sum = MissionSaveChecksum(bytes);
  for (int i = 0; i < 8; ++i)
    bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
}

std::vector<std::uint8_t> SealedFields(const MissionModuleEntry& entry,
                                       std::span<const std::uint8_t> fields) {
  using namespace save_encoding;
  std::vector<std::uint8_t> b = {'S', 'O', 'R', 'T', 'I', 'E', 'S', 'V'};
  PutVarint(b, kMissionSaveVersion);
  const std::size_t lengthAt = b.size();
  b.insert(b.end(), {0x80, 0x80, 0x80, 0x00});
  PutBytes(b, entry.path);
  PutFixed64(b, entry.buildIdentity);
  PutFixed64(b, ArithmeticIdentity());
  b.insert(b.end(), fields.begin(), fields.end());
  const std::size_t length = b.size() + 8;
  for (int i = 0; i < 4; ++i)
    b[lengthAt + i] = static_cast<std::uint8_t>(((length >> (7 * i)) & 0x7F) | (i < 3 ? 0x80 : 0));
  b.insert(b.end(), 8, 0);
  Seal(b);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<const MissionModuleEntry*> modules = Playable();
  if (size < 1 || modules.empty()) return 0;
  const std::span<const std::uint8_t> input(data, size);
  std::vector<std::uint8_t> save;
  const std::uint8_t mode = input[0] % 3;
  if (mode == 0) {
    save.assign(input.begin() + 1, input.end());
  } else if (mode == 1) {
    if (size < 2) return 0;
    save = SealedFields(*modules[input[1] % modules.size()], input.subspan(2));
  } else {
    if (size < 5) return 0;
    const MissionModuleEntry& entry = *modules[input[1] % modules.size()];
    const long frame = (input[2] | input[3] << 8) % 4000;
    try {
      save = PlayAndSave(entry, *ScenarioPreset("clear"), frame).save;
    } catch (const PlaySaveError&) {
      return 0;  // the run ended before that frame
    }
    for (std::size_t i = 5; i + 1 < size; i += 2) {
      if (!save.empty()) save[input[i] % save.size()] = input[i + 1];
    }
    if (input[4] & 1) Seal(save);
  }

  const MissionSaveRead read = ReadMissionSave(save);
  if (!read.save) return 0;
  // A save far on replays for long; the reader's bounds are checked above, the replay below.
  if (read.save->frame > 20000) return 0;
  CountingHost live;
  RecordedMission::Restored restored = RecordedMission::Restore(save, MissionModules(), live);
  if (!restored.mission) {
    if (live.calls != 0 || restored.error.empty()) {
      std::fprintf(stderr, "a refused save reached the live host or gave no reason: %s\n",
                   restored.error.c_str());
      std::abort();
    }
    return 0;
  }
  for (int i = 0; i < 120; ++i)
    restored.mission->Step();
  return 0;
}
