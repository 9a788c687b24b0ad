// Fuzzes the length-prefixed string reader, in memory and through a real file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/log.hpp"
#include "runtime/core/utf8.hpp"
#include "runtime/device/files.hpp"
#include "runtime/device/length_prefixed.hpp"

namespace {

struct Fixture {
  Fixture() {
    rt::log::setQuiet(true);
    std::string tmpl = (std::filesystem::temp_directory_path() / "sf-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    dir = tmpl;
    std::filesystem::create_directories(dir / "documents");
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fx;
  static rt::Places places(fx.dir);
  static rt::Files files(places);

  const auto text = rt::decodeLengthPrefixed({data, size});
  if (text) {
    // A text is exactly the counted bytes, valid UTF-8, and encodes back to the input's prefix.
    if (size < 2 || text->size() != ((std::size_t{data[0]} << 8) | data[1])) __builtin_trap();
    if (!rt::isValidUtf8(*text)) __builtin_trap();
    const auto enc = rt::encodeLengthPrefixed(*text);
    if (!enc || enc.bytes.size() > size ||
        std::memcmp(enc.bytes.data(), data, enc.bytes.size()) != 0)
      __builtin_trap();
  } else if (size >= 2) {
    const std::size_t count = (std::size_t{data[0]} << 8) | data[1];
    // No text only when the bytes are too few or not UTF-8.
    if (size - 2 >= count &&
        rt::isValidUtf8(std::string_view(reinterpret_cast<const char*>(data + 2), count)))
      __builtin_trap();
  }

  // The file reader agrees with the in-memory one.
  {
    std::ofstream out(places.root(rt::Place::Documents) / "record.str",
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto fromFile = files.readLengthPrefixed(rt::Place::Documents, "record.str");
  if (fromFile != text) __builtin_trap();
  return 0;
}
