// The byte forms of a mission save: unsigned LEB128 numbers, zigzag for signed ones, reals by
// their IEEE bits in little-endian order, and a reader that checks every byte it takes. The
// same bytes on every compiler and CPU.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sortie::save_encoding {

inline void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}
inline std::uint64_t ZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0);
}
inline std::int64_t UnZigZag(std::uint64_t value) {
  return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}
inline void PutSigned(std::vector<std::uint8_t>& out, std::int64_t value) {
  PutVarint(out, ZigZag(value));
}
inline void PutFixed64(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void PutBytes(std::vector<std::uint8_t>& out, std::string_view bytes) {
  PutVarint(out, bytes.size());
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// A real as a save keeps it: tag 0 for +0.0, 1 for a whole number (zigzag), 2 for the raw
// bits. The tag is given back to be packed by the caller.
inline std::uint8_t RealTag(double value) {
  if (std::bit_cast<std::uint64_t>(value) == 0) return 0;
  if (value >= -9007199254740992.0 && value <= 9007199254740992.0 &&
      static_cast<double>(static_cast<std::int64_t>(value)) == value &&
      !(value == 0.0 && std::bit_cast<std::uint64_t>(value) != 0)) {
    return 1;
  }
  return 2;
}
inline void PutReal(std::vector<std::uint8_t>& out, std::uint8_t tag, double value) {
  if (tag == 1) PutSigned(out, static_cast<std::int64_t>(value));
  if (tag == 2) PutFixed64(out, std::bit_cast<std::uint64_t>(value));
}

// FNV-1a, 64 bits: the save's checksum, and the one hash of every tool that fingerprints bytes
// (a run's trace, a long file name, the floating-point probe). Start from kFnv1aStart and fold
// each byte in with Fnv1aStep.
inline constexpr std::uint64_t kFnv1aStart = 0xCBF29CE484222325ULL;
inline constexpr std::uint64_t kFnv1aPrime = 0x100000001B3ULL;

constexpr std::uint64_t Fnv1aStep(std::uint64_t hash, std::uint8_t byte) noexcept {
  return (hash ^ byte) * kFnv1aPrime;
}

inline std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = kFnv1aStart;
  for (std::uint8_t byte : bytes)
    hash = Fnv1aStep(hash, byte);
  return hash;
}

// Reads from a span; every read checks that the bytes are there and the form is sound. After
// the first failure `ok` is false and every further read gives 0.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const noexcept { return ok_; }
  std::size_t Left() const noexcept { return bytes_.size() - at_; }
  std::size_t At() const noexcept { return at_; }

  std::uint8_t Byte() {
    if (!ok_ || at_ >= bytes_.size()) return Fail();
    return bytes_[at_++];
  }
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t byte = Byte();
      if (!ok_) return 0;
      // The tenth byte may carry one bit only.
      if (shift == 63 && byte > 1) return Fail();
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    return Fail();
  }
  std::int64_t Signed() { return UnZigZag(Varint()); }
  std::uint64_t Fixed64() {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
      value |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return ok_ ? value : 0;
  }
  double Real(std::uint8_t tag) {
    switch (tag) {
      case 0:
        return 0.0;
      case 1: {
        const std::int64_t whole = Signed();
        if (whole < -9007199254740992LL || whole > 9007199254740992LL) return Fail();
        return static_cast<double>(whole);
      }
      case 2:
        return std::bit_cast<double>(Fixed64());
      default:
        return Fail();
    }
  }
  // `length` bytes, or none when they are not all there.
  std::span<const std::uint8_t> Bytes(std::uint64_t length) {
    if (!ok_ || length > Left()) {
      Fail();
      return {};
    }
    const std::span<const std::uint8_t> part =
        bytes_.subspan(at_, static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
    return part;
  }
  std::uint8_t Fail() {
    ok_ = false;
    return 0;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace sortie::save_encoding
