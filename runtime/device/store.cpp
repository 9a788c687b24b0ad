/*
 * Holds each named store as a JSON object in memory and copies it to its own file when asked.
 * Opening a name loads the file once; later opens get the same object, so two copies never compete
 * for one file. Changes only mark the store dirty, and flush() turns the whole object into text
 * and hands it to a background write. That is why deleting the file and ending the run both wait
 * for writes still in progress.
 */
#include "runtime/device/store.hpp"

#include <system_error>

#include "runtime/core/log.hpp"
#include "runtime/device/atomic_file.hpp"

namespace rt {
namespace {

constexpr const char* kTag = "[store] ";
constexpr std::size_t kMaxStoreBytes = 16u * 1024u * 1024u;

}  // namespace

// load() can run in the body because data_ and dirty_ already hold their defaults, an empty object
// and false.
KeyValueStore::KeyValueStore(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {
  load();
}

KeyValueStore::~KeyValueStore() {
  if (dirty_) flush();
}

void KeyValueStore::load() {
  // Leftovers are cleared even when the store file itself is missing, so this comes before the
  // early return below.
  if (std::size_t n = fileio::removeStaleTemporaries(file_))
    log::write(kTag, name_ + ": removed " + std::to_string(n) +
                         " temporary file(s) left by an interrupted save");
  auto r = fileio::readFile(file_, kMaxStoreBytes);
  if (r.status == fileio::ReadStatus::Missing) return;
  // Stays empty when the read failed, so a failed read, a failed parse and valid JSON that is not
  // an object, such as [1,2], share one path.
  std::optional<json> parsed;
  if (r.status == fileio::ReadStatus::Ok)
    parsed =
        parseJson(std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()));
  if (!parsed || !parsed->is_object()) {
    // Kept aside: the next save would overwrite what might still be saved from it by hand, and
    // could not replace a folder or a pipe in its place.
    keepUnreadable(r.status == fileio::ReadStatus::Ok ? "not a store file"
                                                      : "cannot read (" + r.error + ")");
    return;
  }
  data_ = std::move(*parsed);
}

std::filesystem::path KeyValueStore::unreadableFile() const {
  std::filesystem::path p = file_;
  p += ".unreadable";
  return p;
}

void KeyValueStore::keepUnreadable(const std::string& why) {
  std::error_code ec;
  // remove_all also clears a folder of that name. Its error is overwritten by the rename, whose
  // result alone decides which message is logged.
  std::filesystem::remove_all(unreadableFile(), ec);  // one generation only
  std::filesystem::rename(file_, unreadableFile(), ec);
  if (ec)
    log::write(kTag, name_ + ": " + why +
                         ", starting empty (it could not be kept aside: " + ec.message() + ")");
  else
    log::write(kTag, name_ + ": " + why + ", starting empty; the old file is kept as " +
                         unreadableFile().filename().string());
}

// Returns a copy, so changing it does not change the store. A stored JSON null comes back as a
// null value, not as nullopt.
std::optional<json> KeyValueStore::get(std::string_view key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return *it;
}

std::optional<std::string> KeyValueStore::getString(std::string_view key) const {
  return jsonString(data_, key);
}

bool KeyValueStore::has(std::string_view key) const { return data_.contains(key); }

std::vector<std::string> KeyValueStore::keys() const {
  std::vector<std::string> out;
  for (auto it = data_.begin(); it != data_.end(); ++it) out.push_back(it.key());
  return out;
}

// A refused value leaves the key's earlier value and the dirty flag as they were. An accepted one
// marks the store dirty even if it equals the old value.
void KeyValueStore::set(std::string_view key, json value) {
  // The store object itself is one more level.
  if (jsonDepth(value) >= kMaxJsonDepth) {
    log::write(kTag, name_ + ": value for " + std::string(key) + " refused: nested deeper than " +
                         std::to_string(kMaxJsonDepth - 1) + " levels");
    return;
  }
  data_[std::string(key)] = std::move(value);
  dirty_ = true;
}

void KeyValueStore::remove(std::string_view key) {
  if (data_.erase(std::string(key)) > 0) dirty_ = true;
}

bool KeyValueStore::clear() {
  // Must stay an object, not null: load() accepts nothing else from the file.
  data_ = json::object();
  dirty_ = false;
  std::error_code ec;
  fileio::waitForWrites(file_);  // a save still landing would bring the file back
  // A file that is already missing sets no error, so clearing a store that was never saved
  // succeeds.
  std::filesystem::remove(file_, ec);
  if (ec) {
    log::write(kTag, name_ + ": cannot delete its file: " + ec.message());
    dirty_ = true;  // the next flush writes the empty store over it
    return false;
  }
  return true;
}

bool KeyValueStore::flush() {
  if (!dirty_) return true;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) {
    log::write(kTag, name_ + ": cannot create the stores folder: " + ec.message());
    return false;
  }
  const std::optional<std::string> text = writeJson(data_);
  if (!text) {
    log::write(kTag, name_ + ": flush failed: nested too deeply to write");
    return false;
  }
  std::string err = fileio::writeFileAtomicInBackground(
      file_, std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()));
  if (!err.empty()) {
    log::write(kTag, name_ + ": flush failed: " + err);
    return false;
  }
  // Cleared when the write is handed over, not when it lands. The early returns above skip this,
  // so the next flush tries again.
  dirty_ = false;
  return true;
}

StoreRegistry::StoreRegistry(std::filesystem::path dir) : dir_(std::move(dir)) {}

StoreRegistry::~StoreRegistry() {
  // Flushing comes first because it queues the writes that finishWrites() then waits for.
  flushAll();
  fileio::finishWrites();
}

// For example, "a.b" becomes "a%2Eb.json" and "../x" becomes "%2E%2E%2Fx.json", so a name cannot
// lead out of the folder.
std::string StoreRegistry::fileNameFor(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    // Unsigned, so that a byte such as 0xC3 gives the digit indexes 12 and 3 rather than a
    // negative one.
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
        c == '-') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
    }
  }
  // A literal '%' is written as "%25", so a lone '%' cannot come from any other name.
  if (out.empty()) out.push_back('%');  // the empty name, distinct from every other
  out.append(".json");
  return out;
}

std::shared_ptr<KeyValueStore> StoreRegistry::open(std::string_view name) {
  if (auto it = stores_.find(name); it != stores_.end()) return it->second;
  auto store = std::make_shared<KeyValueStore>(std::string(name), dir_ / fileNameFor(name));
  stores_.emplace(std::string(name), store);
  return store;
}

void StoreRegistry::flushAll() {
  for (auto& [_, store] : stores_) store->flush();
}

}  // namespace rt
