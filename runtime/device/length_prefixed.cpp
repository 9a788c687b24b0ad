#include "runtime/device/length_prefixed.hpp"

#include "runtime/core/utf8.hpp"

namespace rt {

std::optional<std::string> decodeLengthPrefixed(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const std::size_t count = (static_cast<std::size_t>(bytes[0]) << 8) | bytes[1];
  if (bytes.size() - 2 < count) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(bytes.data() + 2), count);
  if (!isValidUtf8(text)) return std::nullopt;
  return text;
}

EncodedText encodeLengthPrefixed(std::string_view text) {
  EncodedText out;
  if (text.size() > kLengthPrefixedMax) {
    out.error = EncodeError::TooLong;
    return out;
  }
  if (!isValidUtf8(text)) {
    out.error = EncodeError::NotUtf8;
    return out;
  }
  out.bytes.reserve(text.size() + 2);
  out.bytes.push_back(static_cast<std::uint8_t>(text.size() >> 8));
  out.bytes.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
  out.bytes.insert(out.bytes.end(), text.begin(), text.end());
  return out;
}

}  // namespace rt
