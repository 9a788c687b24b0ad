#pragma once
// The length-prefixed string format: an unsigned 16-bit big-endian byte count, then that many
// bytes of UTF-8. Used for small records that other applications may also write, so decoding
// treats every byte as hostile.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

inline constexpr std::size_t kLengthPrefixedMax = 65535;

// The text, or nullopt ("no text") when the bytes are shorter than the header or the count, or
// the counted bytes are not UTF-8. Bytes after the counted text are not part of it and ignored.
// An empty input is not a valid record either: callers map a missing file to "" themselves.
std::optional<std::string> decodeLengthPrefixed(std::span<const std::uint8_t> bytes);

enum class EncodeError { None, TooLong, NotUtf8 };

struct EncodedText {
  std::vector<std::uint8_t> bytes;  // empty on error
  EncodeError error = EncodeError::None;
  explicit operator bool() const { return error == EncodeError::None; }
};

// Refuses texts over 65535 bytes (the count would wrap) and bytes that are not UTF-8.
EncodedText encodeLengthPrefixed(std::string_view text);

}  // namespace rt
