// The more-games screen's goal: one frame (the tick and the picture) while a list of 40 games
// with their icons is flung up and down, all 11 rows on the stage: <= 3 ms median. The median
// and 90th percentile of frame times are counters (median_ms, p90_ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "lumaro/more_games/more_games_model.hpp"
#include "runtime/art/library.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/files.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace {

namespace mg = sf::lumaro::moregames;
constexpr const char* kKey = "c551666b87a7a1925cfa7251568b0ad7";
constexpr int kGames = 40;

std::filesystem::path tempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "sf-moregames-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

// A cache as a visit leaves it: the list, each record and its icon.
void fillCache(rt::Files& files) {
  const std::filesystem::path images =
      std::filesystem::path(SF_SOURCE_DIR) / "tools/devserver/sample/images";
  const char* icons[] = {"berry_pops.png", "cocoa_castle.png", "lemon_lane.png", "jelly_jump.png"};
  mg::MoreGamesCache cache(files, kKey);
  std::vector<std::string> keys;
  for (int i = 0; i < kGames; ++i) {
    mg::GameInfo g;
    g.campaign_id = 500 + i % 4;
    g.id_game = 100 + i;
    g.title = "Sweet game " + std::to_string(i);
    g.icon_url = icons[i % 4];
    g.icon_loaded = true;
    g.featured = i % 3 == 0;
    cache.writeInfo(g);
    std::ifstream in(images / icons[i % 4], std::ios::binary);
    cache.writeIcon(g.key(), std::string((std::istreambuf_iterator<char>(in)), {}));
    keys.push_back(g.key());
  }
  cache.writeList(keys);
}

void BM_MoreGamesFlingFrame(benchmark::State& state) {
  rt::Runtime runtime;
  rt::Places places(tempDir());
  rt::Files files(places);
  fillCache(files);
  rt::art::Library art;
  if (!art.load(std::filesystem::path(SF_SOURCE_DIR) / "assets/art").empty()) {
    state.SkipWithError("the art does not load");
    return;
  }
  mg::MoreGamesApp app(art, files, kKey, {});
  app.show(runtime.stage());
  rt::StageRenderer renderer;
  auto arrow = [&](const char* name) {
    auto b = app.view().skin().child<rt::DisplayObject>(name);
    const rt::Rect r = b->getBounds(nullptr);
    return rt::Point{r.x + r.width / 2, r.y + r.height / 2};
  };
  const rt::Point down = arrow("btnDown"), up = arrow("btnUp");
  runtime.advanceFrames(1);
  renderer.render(runtime.stage());
  std::vector<double> ms;
  int frame = 0;
  bool goingDown = true;
  int deepest = 0;
  for (auto _ : state) {
    // Hold an arrow for 40 frames, then let the list coast, then the other way.
    const int phase = frame++ % 60;
    if (phase == 0) {
      runtime.queuePointerMove(goingDown ? down : up);
      runtime.queuePointerDown(goingDown ? down : up);
    } else if (phase == 40) {
      runtime.queuePointerUp(goingDown ? down : up);
      goingDown = !goingDown;
    }
    const auto t0 = std::chrono::steady_clock::now();
    runtime.advanceFrames(1);
    benchmark::DoNotOptimize(renderer.render(runtime.stage()));
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    deepest = std::max(deepest, app.view().glbTop());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
  }
  int shown = 0, withIcon = 0;
  for (const auto& row : app.view().rows()) {
    shown += row->visible ? 1 : 0;
    withIcon += row->child<rt::DisplayObject>("loadingCircle")->visible ? 0 : 1;
  }
  state.counters["rows_shown"] = shown;
  state.counters["rows_with_icon"] = withIcon;
  state.counters["deepest_top_game"] = deepest;
}
BENCHMARK(BM_MoreGamesFlingFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
