// A mission save taken apart into its fields and put together again with its length and
// checksum right: what anyone can do to a save, since its checksum is plain FNV-1a. The save
// tests and the save fuzzer make their bad saves with it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/save_encoding.h"

namespace sortie::testing {

struct SaveFields {
  std::uint64_t version = 0;
  std::string path;
  std::uint64_t identity = 0;
  std::uint64_t arithmetic = 0;
  std::uint64_t frame = 0, resumeFrame = 0, ticks = 0;
  std::uint8_t state = 0;
  std::uint64_t calls = 0, hash = 0, answers = 0;
  std::vector<std::uint8_t> app;
  std::uint64_t trailCalls = 0;
  std::vector<std::uint8_t> trail;     // its runs
  std::vector<std::uint8_t> channels;  // the channel count and the channels
  bool ok = false;                     // whether the bytes given held all the fields

  SaveFields() = default;
  // The fields of a save of the current version.
  explicit SaveFields(std::span<const std::uint8_t> save) {
    if (save.size() < 16) return;
    save_encoding::Reader r(save.subspan(8, save.size() - 16));
    version = r.Varint();
    r.Varint();  // the length
    const auto p = r.Bytes(r.Varint());
    path.assign(p.begin(), p.end());
    identity = r.Fixed64();
    arithmetic = r.Fixed64();
    frame = r.Varint();
    resumeFrame = r.Varint();
    ticks = r.Varint();
    state = r.Byte();
    calls = r.Varint();
    hash = r.Fixed64();
    answers = r.Varint();
    const auto a = r.Bytes(r.Varint());
    app.assign(a.begin(), a.end());
    trailCalls = r.Varint();
    const auto t = r.Bytes(r.Varint());
    trail.assign(t.begin(), t.end());
    const auto c = r.Bytes(r.Left());
    channels.assign(c.begin(), c.end());
    ok = r.ok();
  }
  // The save of these fields, sealed; for a version below 2 without the fields that version 2
  // added (the arithmetic identity and the trail).
  std::vector<std::uint8_t> Save() const {
    using namespace save_encoding;
    const bool withNewFields = version >= 2;
    std::vector<std::uint8_t> b = {'S', 'O', 'R', 'T', 'I', 'E', 'S', 'V'};
    PutVarint(b, version);
    const std::size_t lengthAt = b.size();
    b.insert(b.end(), {0x80, 0x80, 0x80, 0x00});
    PutBytes(b, path);
    PutFixed64(b, identity);
    if (withNewFields) PutFixed64(b, arithmetic);
    PutVarint(b, frame);
    PutVarint(b, resumeFrame);
    PutVarint(b, ticks);
    b.push_back(state);
    PutVarint(b, calls);
    PutFixed64(b, hash);
    PutVarint(b, answers);
    PutVarint(b, app.size());
    b.insert(b.end(), app.begin(), app.end());
    if (withNewFields) {
      PutVarint(b, trailCalls);
      PutVarint(b, trail.size());
      b.insert(b.end(), trail.begin(), trail.end());
    }
    b.insert(b.end(), channels.begin(), channels.end());
    const std::size_t length = b.size() + 8;
    for (int i = 0; i < 4; ++i)
      b[lengthAt + i] =
          static_cast<std::uint8_t>(((length >> (7 * i)) & 0x7F) | (i < 3 ? 0x80 : 0));
    PutFixed64(b, Fnv1a(b));
    return b;
  }
};

}  // namespace sortie::testing
