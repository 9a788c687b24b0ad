/*
 * Exercises the key-value stores that a StoreRegistry opens by name and keeps as JSON files in one
 * folder. Values set on a store reach the disk by flush or when the registry ends; a second
 * registry on the same folder then plays the restarted program and reads them back. Other tests
 * plant broken, hostile or leftover files before opening and check both the log and the store's
 * content.
 */
#include "runtime/device/store.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "runtime/core/log.hpp"
#include "runtime/device/atomic_file.hpp"
#include "support/hostile_files.hpp"
#include "temp_dir.hpp"

namespace rt {
namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setQuiet(true); }
  // gtest runs this even when an ASSERT ends the test early, so a failing test does not leave the
  // log quiet for the next one.
  void TearDown() override { log::setQuiet(false); }
  test::TempDir dir;
};

TEST_F(StoreTest, ValuesSurviveARestartOnlyOnceFlushed) {
  {
    // This registry ends with the block, before the second one opens the folder, so "DE" and 3 can
    // come only from the file.
    StoreRegistry stores(dir.path());
    auto loc = stores.open("localization");
    EXPECT_FALSE(loc->getString("loc").has_value());
    loc->set("loc", "DE");
    loc->set("count", 3);
    EXPECT_TRUE(loc->dirty());
    EXPECT_FALSE(std::filesystem::exists(loc->file()));
    ASSERT_TRUE(loc->flush());
    EXPECT_FALSE(loc->dirty());
    // Comes before the look at the disk, so the check does not depend on flush itself having put
    // the file in place.
    fileio::finishWrites();
    EXPECT_TRUE(std::filesystem::exists(loc->file()));
  }
  StoreRegistry stores(dir.path());
  auto loc = stores.open("localization");
  EXPECT_EQ(loc->getString("loc"), "DE");
  EXPECT_EQ(loc->get("count"), json(3));
  // A value of another type is not a string.
  EXPECT_FALSE(loc->getString("count").has_value());
}

TEST_F(StoreTest, OneObjectPerNameAndDirtyStoresAreWrittenAtTheEnd) {
  {
    StoreRegistry stores(dir.path());
    auto a = stores.open("Lumaro_data");
    auto b = stores.open("Lumaro_data");
    // Both handles are one object, which is why a value set through a shows through b before
    // anything is written.
    EXPECT_EQ(a, b);
    a->set("UDID", "abc");
    EXPECT_EQ(b->getString("UDID"), "abc");
    stores.open("lumaroinstalledList")->set("list", "k1,k2");
    // No flush: the registry's end writes them.
  }
  StoreRegistry stores(dir.path());
  EXPECT_EQ(stores.open("Lumaro_data")->getString("UDID"), "abc");
  EXPECT_EQ(stores.open("lumaroinstalledList")->getString("list"), "k1,k2");
  EXPECT_EQ(stores.open("Lumaro_data")->keys(), std::vector<std::string>{"UDID"});
}

TEST_F(StoreTest, ClearAndRemove) {
  StoreRegistry stores(dir.path());
  auto s = stores.open("Lumaro_data");
  s->set("UDID", "abc");
  s->set("other", true);
  ASSERT_TRUE(s->flush());
  s->remove("other");
  EXPECT_FALSE(s->has("other"));
  ASSERT_TRUE(s->flush());
  // Unlike remove, which is followed by a flush here, clear also takes the file away by itself.
  ASSERT_TRUE(s->clear());
  EXPECT_FALSE(s->has("UDID"));
  EXPECT_FALSE(std::filesystem::exists(s->file()));
  StoreRegistry again(dir.path() / "other-run");
  EXPECT_TRUE(again.open("Lumaro_data")->keys().empty());
}

TEST_F(StoreTest, NamesMapToDistinctFilesInsideTheFolder) {
  EXPECT_EQ(StoreRegistry::fileNameFor("Lumaro_data"), "Lumaro_data.json");
  // Dots and slashes are written as % codes, so no path separator is left in the name.
  EXPECT_EQ(StoreRegistry::fileNameFor("../x"), "%2E%2E%2Fx.json");
  // The percent sign needs escaping too: otherwise "a.b" would turn into a%2Eb.json, the very file
  // of a store named "a%2Eb".
  EXPECT_NE(StoreRegistry::fileNameFor("a.b"), StoreRegistry::fileNameFor("a%2Eb"));
  EXPECT_NE(StoreRegistry::fileNameFor(""), StoreRegistry::fileNameFor("%"));
  StoreRegistry stores(dir.path() / "stores");
  auto evil = stores.open("../../escaped");
  evil->set("k", 1);
  ASSERT_TRUE(evil->flush());
  // The file must lie directly in the stores folder, although the name tries to climb two levels
  // up.
  EXPECT_EQ(evil->file().parent_path(), dir.path() / "stores");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escaped.json"));
}

TEST_F(StoreTest, ABrokenStoreFileStartsEmptyAndIsReplaced) {
  std::filesystem::create_directories(dir.path());
  // In order: an object cut short, valid JSON that is not an object, bytes that are not UTF-8, and
  // an empty file. Each round overwrites the good store saved by the round before.
  for (const char* content : {"{\"loc\": \"DE\"", "[1,2]", "\xFF\xFE garbage", ""}) {
    const auto file = dir.path() / StoreRegistry::fileNameFor("localization");
    std::ofstream(file, std::ios::binary) << content;
    log::startCapture();
    StoreRegistry stores(dir.path());
    auto s = stores.open("localization");
    EXPECT_NE(log::stopCapture().find("[store] localization: not a store file"), std::string::npos)
        << content;
    EXPECT_TRUE(s->keys().empty());
    s->set("loc", "FR");
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(StoreRegistry(dir.path()).open("localization")->getString("loc"), "FR");
  }
}

// Whatever stands in a store's place: logged at once, the store starts empty, the thing is kept
// aside for one generation, and the next save writes a readable store.
TEST_F(StoreTest, HostileStoreFilesAreKeptAsideAndTheStoreStartsEmpty) {
  auto cases = test::hostileFiles(16u * 1024u * 1024u);
  // The byte C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it; the
  // JSON around it is well formed.
  cases.push_back({"one invalid UTF-8 string", [](const auto& p) {
                     test::writeBytes(p, "{\"loc\":\"DE\",\"name\":\"\xC3\x28\"}");
                   }});
  cases.push_back(
      {"junk after the object", [](const auto& p) { test::writeBytes(p, "{\"loc\":\"DE\"} {}"); }});
  // Has to stay the last case: the check after the loop expects this text, quotes included, in the
  // file kept aside.
  cases.push_back(
      {"a string, not an object", [](const auto& p) { test::writeBytes(p, "\"DE\""); }});
  std::filesystem::create_directories(dir.path());
  const auto file = dir.path() / StoreRegistry::fileNameFor("localization");
  std::filesystem::path aside = file;
  aside += ".unreadable";
  for (const auto& c : cases) {
    c.make(file);
    log::startCapture();
    {
      StoreRegistry stores(dir.path());
      auto s = stores.open("localization");
      const std::string logged = log::stopCapture();
      EXPECT_NE(logged.find("[store] localization: "), std::string::npos) << c.name;
      EXPECT_NE(logged.find("the old file is kept as localization.json.unreadable"),
                std::string::npos)
          << c.name << ": " << logged;
      EXPECT_TRUE(s->keys().empty()) << c.name;
      // symlink_status does not follow links, so a dangling link that was moved aside still counts
      // as being there.
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside))) << c.name;
      s->set("loc", "FR");
      EXPECT_TRUE(s->flush()) << c.name;
    }
    EXPECT_EQ(StoreRegistry(dir.path()).open("localization")->getString("loc"), "FR") << c.name;
    // Makes room for the next case's file. The one kept aside stays, so the next case also shows
    // that an older one gets replaced.
    std::filesystem::remove(file);
  }
  // One generation: the last unreadable file is the one kept.
  EXPECT_EQ(test::readAll(aside), "\"DE\"");
}

TEST_F(StoreTest, DeepValuesAreRefusedAndNeverReachTheWriter) {
  StoreRegistry stores(dir.path());
  auto s = stores.open("records");
  json deep = 1;
  // Wraps the number in exactly kMaxJsonDepth arrays, one more than is accepted. If the limit were
  // 3, [[[1]]] would be refused and [[1]], built below the same way, kept.
  for (std::size_t i = 0; i < kMaxJsonDepth; ++i) deep = json::array({std::move(deep)});
  log::startCapture();
  s->set("deep", std::move(deep));
  EXPECT_NE(log::stopCapture().find("[store] records: value for deep refused"), std::string::npos);
  EXPECT_FALSE(s->has("deep"));
  json fits = 1;
  for (std::size_t i = 0; i + 1 < kMaxJsonDepth; ++i) fits = json::array({std::move(fits)});
  s->set("fits", fits);
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(StoreRegistry(dir.path()).open("records")->get("fits"), fits);
}

TEST_F(StoreTest, OpeningRemovesTemporariesLeftByADeadWriterOnly) {
  std::filesystem::create_directories(dir.path());
  // Built by appending: GCC 12 warns wrongly about "." + string here.
  std::string base(".");
  base += StoreRegistry::fileNameFor("consent");
  // A process id that is not running (above the kernel's largest), this process's own, and a
  // running one (the parent of this process) whose save may be under way.
  const std::string dead = base + ".tmp-999999999-3";
  // This process is running, yet a temporary under its own id is expected to go, unlike one of
  // another running process.
  const std::string mine = base + ".tmp-" + std::to_string(::getpid()) + "-0";
  const std::string live = base + ".tmp-" + std::to_string(::getppid()) + "-1";
  std::string other(".");
  other += StoreRegistry::fileNameFor("records");
  other += ".tmp-999999999-3";
  for (const auto& n : {dead, mine, live, other}) test::writeBytes(dir.path() / n, "{\"half");
  log::startCapture();
  StoreRegistry(dir.path()).open("consent");
  // The two are dead and mine; live belongs to a running process, and other carries the name of a
  // different store.
  EXPECT_NE(log::stopCapture().find("[store] consent: removed 2 temporary file(s)"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / dead));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / mine));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / live));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / other));
}

TEST_F(StoreTest, AFailedFlushStaysDirtyAndIsLogged) {
  // The stores folder cannot be made where a file stands.
  std::ofstream(dir.path() / "stores") << "x";
  StoreRegistry stores(dir.path() / "stores");
  auto s = stores.open("localization");
  s->set("loc", "EN");
  log::startCapture();
  EXPECT_FALSE(s->flush());
  EXPECT_TRUE(s->dirty());
  EXPECT_NE(log::stopCapture().find("[store] localization:"), std::string::npos);
  std::filesystem::remove(dir.path() / "stores");
  // No new set is needed: the store stayed dirty, so the same value is written once the folder can
  // be made.
  EXPECT_TRUE(s->flush());
}

}  // namespace
}  // namespace rt
