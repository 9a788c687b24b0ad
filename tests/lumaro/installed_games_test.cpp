// The installed-games record over real files and stores in a temporary data folder.
#include <gtest/gtest.h>

#include "lumaro/utils/storage_installed_games.hpp"
#include "runtime/core/log.hpp"
#include "runtime/device/files.hpp"
#include "runtime/device/store.hpp"
#include "support/temp_dir.hpp"

namespace sf::lumaro {
namespace {

// Builds the installed-games record for one application over files and stores in a temporary
// folder, then checks the merged list and what was written back. Constructing
// StorageInstalledGames does the reading, merging and saving, so the tests put files and store
// values in place before that and look at the disk after it. Copying the documents and user files
// from one App to another plays the part of shared storage.
const std::string kA = "c551666b87a7a1925cfa7251568b0ad7";
const std::string kB = "0f3b8c1d2e4a5b6c7d8e9f0a1b2c3d4e";
const std::string kC = "9a8b7c6d5e4f3a2b1c0d9e8f7a6b5c4d";

// One application's view of the device: its own data folder; the shared places can be copied
// from another application's folder, as the documents and home places are shared on a device.
struct App {
  // Members are built in this order and destroyed in reverse: places needs the folder's path,
  // files and stores need places, and the folder must outlive them.
  rt::test::TempDir dir{"sf-installed"};
  rt::Places places{dir.path()};
  rt::Files files{places};
  std::unique_ptr<rt::StoreRegistry> stores =
      std::make_unique<rt::StoreRegistry>(places.storesDir());

  std::optional<std::string> read(rt::Place p) {
    return files.readLengthPrefixed(p, StorageInstalledGames::FILE_PATH);
  }
  // Opens a second registry over the same folder, so the value comes from disk and not from what
  // the application's own registry may hold in memory.
  std::optional<std::string> storedOnDisk() {
    rt::StoreRegistry fresh(places.storesDir());
    return fresh.open("lumaroinstalledList")->getString("list");
  }
  // Copies what the other application has at this moment, so it must run after that one's record
  // is built. A place without readable text leaves this application's file alone.
  void shareFrom(App& other) {
    for (rt::Place p : {rt::Place::Documents, rt::Place::User})
      if (auto text = other.read(p))
        files.writeLengthPrefixed(p, StorageInstalledGames::FILE_PATH, *text);
  }
};

class InstalledGamesTest : public testing::Test {
 protected:
  void SetUp() override { rt::log::setQuiet(true); }
  void TearDown() override { rt::log::setQuiet(false); }
};

TEST_F(InstalledGamesTest, FirstRunRecordsTheGameInEveryPlace) {
  App a;
  StorageInstalledGames record(kA, a.files, *a.stores);
  EXPECT_EQ(record.istalledGames(), kA);
  for (rt::Place p : {rt::Place::App, rt::Place::Documents, rt::Place::User})
    EXPECT_EQ(a.read(p), kA);
  EXPECT_EQ(a.storedOnDisk(), kA);
}

TEST_F(InstalledGamesTest, ASecondGameFindsTheFirstInTheSharedPlaces) {
  App first, second;
  StorageInstalledGames(kA, first.files, *first.stores);
  second.shareFrom(first);
  StorageInstalledGames record(kB, second.files, *second.stores);
  EXPECT_EQ(record.istalledGames(), kA + "," + kB);
  EXPECT_EQ(second.read(rt::Place::Documents), kA + "," + kB);
  EXPECT_EQ(second.storedOnDisk(), kA + "," + kB);
}

TEST_F(InstalledGamesTest, ReadsLastPieceFirstAndWritesBackOnlyWhenItsOwnKeyIsNew) {
  App a;
  a.stores->open("lumaroinstalledList")->set("list", kB + "," + kA);
  a.stores->flushAll();
  {
    StorageInstalledGames record(kA, a.files, *a.stores);
    EXPECT_EQ(record.istalledGames(), kA + "," + kB);
    EXPECT_EQ(a.read(rt::Place::App), "");  // nothing new: not saved
  }
  // The store still holds kB,kA, which read from its end gives kA,kB again. Had the first record
  // saved its list, this one would have read it back reversed.
  StorageInstalledGames record(kC, a.files, *a.stores);
  EXPECT_EQ(record.istalledGames(), kA + "," + kB + "," + kC);
  EXPECT_EQ(a.read(rt::Place::App), kA + "," + kB + "," + kC);
}

TEST_F(InstalledGamesTest, MergeKeepsOnlyPlausibleNewKeys) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {kA + ",ab," + kA, {kA}},                             // short piece dropped, duplicate once
      {kA + "," + kB, {kB, kA}},                            // last piece first
      {",,," + kB + ",", {kB}},                             // empty pieces
      {kA + ",bad key,\x01\x02x,\xC3\xA9t\xC3\xA9", {kA}},  // not printable ASCII
      {std::string(65, 'k') + "," + kB, {kB}},              // longer than any key
  };
  for (const Case& c : cases) {
    std::vector<std::string> list;
    StorageInstalledGames::merge(list, c.text);
    EXPECT_EQ(list, c.expected) << c.text;
  }
  std::string many;
  // Gives key0 to key249 with a trailing comma, whose empty piece is dropped. Reading starts at
  // the end, so key249 goes in first and the cap cuts off the low numbers.
  for (int i = 0; i < 250; ++i) many.append("key").append(std::to_string(i)).push_back(',');
  std::vector<std::string> list;
  StorageInstalledGames::merge(list, many);
  EXPECT_EQ(list.size(), StorageInstalledGames::kMaxKeys);
  EXPECT_EQ(list.front(), "key249");
}

TEST_F(InstalledGamesTest, TheGamesOwnKeyGoesInEvenWhenTheRecordIsFull) {
  App a;
  std::string many;
  for (int i = 0; i < 150; ++i) {
    if (i) many.push_back(',');
    many.append("key").append(std::to_string(i));
  }
  a.files.writeLengthPrefixed(rt::Place::Documents, StorageInstalledGames::FILE_PATH, many);
  StorageInstalledGames record(kA, a.files, *a.stores);
  // The cap binds what is merged from the files; the game's own key is appended after that, one
  // place beyond it.
  EXPECT_EQ(record.list().size(), StorageInstalledGames::kMaxKeys + 1);
  EXPECT_EQ(record.list().back(), kA);
}

TEST_F(InstalledGamesTest, WithoutAWritableDocumentsPlaceOnlyTheAppFileAndStoreAreUsed) {
  App a;
  a.files.writeLengthPrefixed(rt::Place::Documents, StorageInstalledGames::FILE_PATH, kB);
  a.places.setWritable(rt::Place::Documents, false);
  StorageInstalledGames record(kA, a.files, *a.stores);
  EXPECT_FALSE(record.sharedPlacesUsed());
  EXPECT_EQ(record.istalledGames(), kA);  // kB in the documents place is not read
  EXPECT_EQ(a.read(rt::Place::App), kA);
  // The user place was not made read-only, yet it is left alone too: losing the documents place
  // turns off both.
  EXPECT_EQ(a.read(rt::Place::User), "");
  EXPECT_EQ(a.storedOnDisk(), kA);
}

TEST_F(InstalledGamesTest, AFileThatCannotBeDecodedCountsAsEmpty) {
  App a;
  // Where the length prefix belongs, the two bytes announce 65535 bytes and just 32 follow, so kB
  // must not turn up in the list.
  a.files.writeText(rt::Place::User, StorageInstalledGames::FILE_PATH,
                    std::string("\xFF\xFF", 2) + kB);
  a.files.writeLengthPrefixed(rt::Place::Documents, StorageInstalledGames::FILE_PATH, kC);
  StorageInstalledGames record(kA, a.files, *a.stores);
  EXPECT_EQ(record.istalledGames(), kC + "," + kA);
  EXPECT_EQ(a.read(rt::Place::User), kC + "," + kA);  // rewritten
}

}  // namespace
}  // namespace sf::lumaro
