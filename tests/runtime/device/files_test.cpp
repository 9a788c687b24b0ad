/*
 * Exercises file access limited to named places under one data folder: path checks, reads and
 * writes, removal, write probes and length-prefixed texts. A request names a place and a relative
 * path; the path is checked, resolved under that place's root and then read or handed to a
 * background writer. The process sees its own writes at once, but the disk may lag behind, so
 * tests that look at the disk directly first wait for pending writes. Failures come back as error
 * codes or an empty optional, and many are also logged.
 */
#include "runtime/device/files.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/core/log.hpp"
#include "runtime/device/atomic_file.hpp"
#include "temp_dir.hpp"

namespace rt {
namespace {

std::vector<std::uint8_t> toBytes(std::string_view s) { return {s.begin(), s.end()}; }

// What another process finds on disk, once this one's writes have landed.
std::string slurp(const std::filesystem::path& p) {
  // Without this wait the read below could find the previous content, or no file.
  fileio::finishWrites();
  return test::readAll(p);
}

// Writes straight to disk, bypassing Files, so tests can plant content and layouts that Files
// would refuse. The stream is a temporary and closes at the end of its statement, so the bytes are
// there on return.
void spit(const std::filesystem::path& p, std::string_view s) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

// Gives each test a fresh folder. The member order matters: places is built from dir and files
// from places, and destruction runs in reverse, so the folder outlives both users.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setQuiet(true); }
  void TearDown() override { log::setQuiet(false); }
  test::TempDir dir;
  Places places{dir.path()};
  Files files{places};
};

TEST(Paths, OnlyPlainRelativeNamesAreSafe) {
  struct Case {
    std::string path;
    bool safe;
  };
  // A path is judged by its components: "..name" passes because only a component that is exactly
  // ".." climbs. Empty components, as in "a//b" or "a/", are refused too. The NUL case needs an
  // explicit length of 3, or the string would end after "a".
  const Case cases[] = {
      {"a.txt", true},     {"lumaromoreApps/12/34/info.jsn", true},
      {".hidden", true},   {"..name", true},
      {"", false},         {"/etc/passwd", false},
      {"../x", false},     {"a/../../x", false},
      {"a/./b", false},    {".", false},
      {"a//b", false},     {"a/", false},
      {"a\\..\\b", false}, {std::string("a\0b", 3), false},
      {"a\nb", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSafeRelativePath(c.path), c.safe) << c.path;
  // A plain name is a single component, so a slash is enough to refuse it.
  EXPECT_TRUE(isPlainName("ico.ibm"));
  EXPECT_FALSE(isPlainName("12/ico.ibm"));
  EXPECT_FALSE(isPlainName(".."));
}

TEST_F(FilesTest, PlacesLiveUnderTheDataFolder) {
  EXPECT_EQ(places.root(Place::App), dir.path() / "app");
  EXPECT_EQ(places.root(Place::Documents), dir.path() / "documents");
  EXPECT_EQ(places.root(Place::User), dir.path() / "home");
  EXPECT_EQ(places.storesDir(), dir.path() / "stores");
  EXPECT_EQ(*places.resolve(Place::User, "a/b"), dir.path() / "home" / "a" / "b");
  // Without the refusal this would step from one place into another while still staying inside the
  // data folder.
  EXPECT_FALSE(places.resolve(Place::User, "../app/x").has_value());
}

TEST_F(FilesTest, BytesRoundTripInEveryPlace) {
  // The explicit length is needed because the first byte is zero and would otherwise end the
  // string.
  const std::string binary("\0\x01\xFF\xFEtext\n", 8);
  for (Place p : {Place::App, Place::Documents, Place::User}) {
    const std::string path = "sub/dir/file.bin";
    EXPECT_FALSE(files.exists(p, path));
    // Missing is a result of its own, so callers can tell an absent file from a failed read.
    EXPECT_TRUE(files.read(p, path).missing());
    ASSERT_TRUE(files.write(p, path, toBytes(binary)));
    EXPECT_TRUE(files.exists(p, path));
    // The write made the parent folders itself; nothing created them beforehand.
    EXPECT_TRUE(files.isDirectory(p, "sub/dir"));
    auto r = files.read(p, path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), binary);
    // The read above may be answered from this process's view, so the disk is checked separately.
    EXPECT_EQ(slurp(places.root(p) / path), binary);
    // Replacing, then an empty file.
    ASSERT_TRUE(files.writeText(p, path, "second"));
    EXPECT_EQ(slurp(places.root(p) / path), "second");
    ASSERT_TRUE(files.writeText(p, path, ""));
    // An empty file is a successful read of no bytes, not a missing file.
    EXPECT_TRUE(files.read(p, path).ok());
    EXPECT_TRUE(files.read(p, path).bytes.empty());
    ASSERT_TRUE(files.remove(p, path));
    EXPECT_FALSE(files.exists(p, path));
    // Removing what is already gone counts as success, so callers need no exists check first.
    EXPECT_TRUE(files.remove(p, path));
  }
  // No temporary files are left behind.
  for (auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// Writes land on a background thread; this process sees each at once, the disk in the order
// asked for, and a removal is never undone by a write landing after it.
TEST_F(FilesTest, BackgroundWritesLandInOrderAndAreSeenAtOnce) {
  // Two files are written in turn so that several versions can be pending together. After 20
  // rounds the last one asked for, a20 and b20, must be on disk.
  for (int n = 1; n <= 20; ++n) {
    const std::string a = std::string("a").append(std::to_string(n));
    ASSERT_TRUE(files.writeText(Place::App, "a.txt", a));
    ASSERT_TRUE(files.writeText(Place::App, "b.txt", std::string("b").append(std::to_string(n))));
    // Reads without waiting for the disk, so it must see the write just queued and not an earlier
    // one.
    auto r = files.read(Place::App, "a.txt");
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), a);
  }
  ASSERT_TRUE(files.writeText(Place::App, "gone.txt", "soon removed"));
  // The write of this file may still be pending here. If the removal did not take account of it,
  // the late write would bring the file back.
  ASSERT_TRUE(files.remove(Place::App, "gone.txt"));
  EXPECT_EQ(slurp(places.root(Place::App) / "a.txt"), "a20");
  EXPECT_EQ(slurp(places.root(Place::App) / "b.txt"), "b20");
  // The slurp calls above have already waited for the writer, so a late write would have shown up
  // by now.
  EXPECT_FALSE(std::filesystem::exists(places.root(Place::App) / "gone.txt"));
  for (auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  // What fails early is reported at once: here the folder is not there.
  EXPECT_FALSE(
      fileio::writeFileAtomicInBackground(dir.path() / "none" / "x", toBytes("x")).empty());
}

TEST_F(FilesTest, UnsafePathsTouchNothing) {
  log::startCapture();
  EXPECT_EQ(files.write(Place::Documents, "../app/evil", toBytes("x")).error, FileError::BadPath);
  EXPECT_EQ(files.write(Place::App, "/tmp/evil", toBytes("x")).error, FileError::BadPath);
  EXPECT_EQ(files.read(Place::App, "../../etc/passwd").error, FileError::BadPath);
  // A bad path gives no value, whereas a missing file at a good path gives an empty text.
  EXPECT_FALSE(files.readLengthPrefixed(Place::App, "a/../../b").has_value());
  EXPECT_EQ(files.remove(Place::App, "..").error, FileError::BadPath);
  EXPECT_EQ(files.createDirectories(Place::App, "x/../..").error, FileError::BadPath);
  const std::string logged = log::stopCapture();
  // The log names the place as well as the path, since the same relative path can exist in several
  // places.
  EXPECT_NE(logged.find("[files] refused path documents:../app/evil"), std::string::npos) << logged;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "app" / "evil"));
}

TEST_F(FilesTest, ReadOnlyDocumentsRefuseWrites) {
  spit(places.root(Place::Documents) / "kept.str", "old");
  // Changed after files was built, yet it takes effect on the next call: files works with this
  // same places object and does not keep its own copy of the setting.
  places.setWritable(Place::Documents, false);
  log::startCapture();
  auto r = files.writeText(Place::Documents, "lumaroinstalledList/support.tss", "");
  EXPECT_EQ(r.error, FileError::ReadOnly);
  EXPECT_EQ(files.createDirectories(Place::Documents, "x").error, FileError::ReadOnly);
  // Removal changes the place, so it is refused like a write, and the file is still there below.
  EXPECT_EQ(files.remove(Place::Documents, "kept.str").error, FileError::ReadOnly);
  EXPECT_NE(log::stopCapture().find("read-only"), std::string::npos);
  // Reading still works; the other places are unaffected.
  EXPECT_EQ(slurp(places.root(Place::Documents) / "kept.str"), "old");
  EXPECT_TRUE(files.read(Place::Documents, "kept.str").ok());
  EXPECT_TRUE(files.writeText(Place::App, "lumaroinstalledList/support.tss", ""));
}

TEST_F(FilesTest, AFolderThatCannotBeMadeFailsCleanly) {
  // Even as root, a folder cannot be made where a file stands.
  spit(places.root(Place::Documents) / "lumaromoreApps", "a file");
  log::startCapture();
  auto r = files.writeText(Place::Documents, "lumaromoreApps/support.tss", "");
  // The failure comes back from the call itself and is not left for the background write to find.
  EXPECT_EQ(r.error, FileError::System);
  EXPECT_FALSE(r.message.empty());
  EXPECT_NE(log::stopCapture().find("[files] documents:lumaromoreApps/support.tss"),
            std::string::npos);
  // A path that runs through a file cannot exist, so reading it is reported as Missing, while
  // writing there is a System error.
  EXPECT_EQ(files.read(Place::Documents, "lumaromoreApps/x").error, FileError::Missing);
}

// The writability probe fails where a write would and leaves nothing but the probe file.
TEST_F(FilesTest, AWriteProbeFailsWhereAWriteWould) {
  EXPECT_TRUE(files.probeWrite(Place::Documents, "lumaroinstalledList/support.tss"));
  // The second probe finds the file left by the first and must still succeed.
  EXPECT_TRUE(files.probeWrite(Place::Documents, "lumaroinstalledList/support.tss"));  // again
  const auto folder = places.root(Place::Documents) / "lumaroinstalledList";
  EXPECT_EQ(slurp(folder / "support.tss"), "");
  // A default-constructed iterator is the end, so distance counts the folder's entries: one,
  // support.tss.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

  spit(places.root(Place::Documents) / "lumaromoreApps", "a file");  // no folder can be made
  std::filesystem::create_directories(folder / "taken.tss");         // a folder in its place
  log::startCapture();
  EXPECT_EQ(files.probeWrite(Place::Documents, "lumaromoreApps/support.tss").error,
            FileError::System);
  EXPECT_EQ(files.probeWrite(Place::Documents, "lumaroinstalledList/taken.tss").error,
            FileError::System);
  EXPECT_EQ(files.probeWrite(Place::Documents, "../app/support.tss").error, FileError::BadPath);
  places.setWritable(Place::Documents, false);
  // The probe file already exists here, but the read-only setting is still honoured.
  EXPECT_EQ(files.probeWrite(Place::Documents, "lumaroinstalledList/support.tss").error,
            FileError::ReadOnly);
  const std::string logged = log::stopCapture();
  EXPECT_NE(logged.find("[files] documents:lumaroinstalledList/taken.tss"), std::string::npos)
      << logged;
  // The two entries are support.tss and the folder taken.tss made above; the failed probes added
  // none.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);  // no probe left
}

TEST_F(FilesTest, LengthPrefixedFiles) {
  const std::string path = "privacyPolicyVelmora/agree.ptx";
  // Missing reads as the empty text.
  auto missing = files.readLengthPrefixed(Place::App, path);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(*missing, "");

  ASSERT_TRUE(files.writeLengthPrefixed(Place::App, path, "1"));
  // The file is a two-byte count, high byte first, followed by that many bytes: 00 01 for a length
  // of one, then 31, the character "1".
  EXPECT_EQ(slurp(places.root(Place::App) / path), std::string("\x00\x01\x31", 3));
  EXPECT_EQ(files.readLengthPrefixed(Place::App, path), "1");

  // At the bound and one past it: the refused write leaves the old file as it was.
  const std::string biggest(65535, 'z');
  // 65535 is FF FF, the largest length two bytes can hold. One more would not fit the count.
  ASSERT_TRUE(files.writeLengthPrefixed(Place::App, path, biggest));
  EXPECT_EQ(files.readLengthPrefixed(Place::App, path), biggest);
  log::startCapture();
  auto refused = files.writeLengthPrefixed(Place::App, path, std::string(65536, 'z'));
  EXPECT_EQ(refused.error, FileError::TooLong);
  // The message carries the actual length and the log the limit.
  EXPECT_NE(refused.message.find("65536"), std::string::npos);
  EXPECT_NE(log::stopCapture().find("65535"), std::string::npos);
  EXPECT_EQ(files.readLengthPrefixed(Place::App, path), biggest);
}

TEST_F(FilesTest, HostileLengthPrefixedFilesReadAsNoText) {
  struct Case {
    const char* what;
    std::string content;
  };
  // A present but empty file lacks even its count, so unlike a missing file it is an error. The
  // truncated one promises 9 bytes and has 5; the lying one promises 65535 and has 1000. In the
  // last the count is right, but C3 must be followed by a byte from 80 to BF and 28 is not one.
  const Case cases[] = {
      {"empty file", ""},
      {"truncated", std::string("\x00\x09short", 7)},
      {"lying count", std::string("\xFF\xFF", 2) + std::string(1000, 'a')},
      {"not UTF-8", std::string("\x00\x02\xC3\x28", 4)},
  };
  log::startCapture();
  for (const auto& c : cases) {
    spit(places.root(Place::Documents) / "lumaroinstalledList/installedGames.str", c.content);
    EXPECT_FALSE(
        files.readLengthPrefixed(Place::Documents, "lumaroinstalledList/installedGames.str"))
        << c.what;
  }
  EXPECT_NE(log::stopCapture().find("not a length-prefixed UTF-8 text"), std::string::npos);
  // A folder where the file should be: no text, no crash.
  std::filesystem::create_directories(places.root(Place::User) / "x.str");
  EXPECT_FALSE(files.readLengthPrefixed(Place::User, "x.str").has_value());
  // Trailing bytes after the counted text, even a huge tail, are not read as part of it.
  std::string longTail = std::string("\x00\x02ok", 4) + std::string(200000, '\xFF');
  // The count of 2 covers "ok" alone. The tail of FF bytes is not valid UTF-8, so the read
  // succeeds only if checking stops at the counted text.
  spit(places.root(Place::User) / "tail.str", longTail);
  EXPECT_EQ(files.readLengthPrefixed(Place::User, "tail.str"), "ok");
}

}  // namespace
}  // namespace rt
