/*
 * Turns one fixed table of games into the service's JSON answers. The banner sets and the full
 * list read the same table, so a game's ids, icon and link agree in both, and the authorisation
 * answer nests one of each. The tables are built on first use and handed out by const reference;
 * nothing here remembers which banner set went out last, so the caller supplies the index.
 */
#include "tools/devserver/sample_data.hpp"

namespace devserver {

using nlohmann::json;

const std::vector<std::string>& knownGameKeys() {
  // The game's own key (config/sugarfrost.json) and two sister games of the sample publisher.
  static const std::vector<std::string> keys = {"c551666b87a7a1925cfa7251568b0ad7",
                                                "0f3b8c1d2e4a5b6c7d8e9f0a1b2c3d4e",
                                                "9a8b7c6d5e4f3a2b1c0d9e8f7a6b5c4d"};
  return keys;
}

// Row order matters: bannerSet picks games by position, not by id or priority.
const std::vector<SampleGame>& sampleGames() {
  static const std::vector<SampleGame> games = {
      {101, 501, "Berry Pops", "berry_pops.png", "market://details?id=sample.berrypops", 1, true},
      {102, 501, "Cocoa Castle", "cocoa_castle.png", "market://details?id=sample.cocoacastle", 2,
       false},
      {103, 502, "Lemon Lane", "lemon_lane.png", "market://details?id=sample.lemonlane", 3, true},
      {104, 502, "Minty Mountain", "minty_mountain.png", "market://details?id=sample.mintymountain",
       4, false},
      {105, 503, "Pancake Party", "pancake_party.png", "market://details?id=sample.pancakeparty", 5,
       false},
      {106, 503, "Jelly Jump", "jelly_jump.png", "market://details?id=sample.jellyjump", 6, true},
      {107, 504, "Cookie Clouds", "cookie_clouds.png", "market://details?id=sample.cookieclouds", 7,
       false},
      {108, 504, "Peach Picnic", "peach_picnic.png", "market://details?id=sample.peachpicnic", 8,
       false},
      {109, 505, "Honey Hive", "honey_hive.png", "market://details?id=sample.honeyhive", 9, false},
      {110, 505, "Caramel Carousel", "caramel_carousel.png",
       "market://details?id=sample.caramelcarousel", 10, false},
      {111, 506, "Plum Pudding Pals", "plum_pudding.png", "market://details?id=sample.plumpudding",
       11, false},
      {112, 506, "Sprinkle Star", "sprinkle_star.png", "https://store.example/apps/sprinklestar",
       12, true},
  };
  return games;
}

// Three sets of three games use the first nine rows; the table must hold at least three rows per
// set.
int bannerSetCount() { return 3; }

// The index may grow without limit but must not be negative, as the remainder would then be
// negative too and point before the table.
json bannerSet(int index) {
  const auto& all = sampleGames();
  json games = json::array();
  for (int i = 0; i < 3; ++i) {
    // Index 4 gives 4 % 3 = 1, so rows 3 to 5: Minty Mountain, Pancake Party and Jelly Jump.
    const SampleGame& g = all[static_cast<std::size_t>((index % bannerSetCount()) * 3 + i)];
    games.push_back({{"game_id", g.gameId},
                     {"campaign_id", g.campaignId},
                     {"icon", g.icon},
                     {"market_url", g.marketUrl},
                     {"name", g.name}});
  }
  return {{"success", true}, {"total", 3}, {"games", games}};
}

// The keys differ from a banner's: id_game, title and icon_url here, game_id, name and icon there.
// The update stamp depends only on the id, so it stays the same between runs.
json moreAppsList() {
  json games = json::array();
  for (const SampleGame& g : sampleGames())
    games.push_back({{"campaign_id", g.campaignId},
                     {"id_game", g.gameId},
                     {"title", g.name},
                     {"icon_url", g.icon},
                     {"icon_last_update", 1766448000 + g.gameId},
                     {"market_url", g.marketUrl},
                     {"priority", g.priority},
                     {"featured", g.featured ? 1 : 0}});
  return {{"success", true}, {"total", static_cast<int>(games.size())}, {"games", games}};
}

// Both nested answers carry their own success and total, and the banners are set 0 on every call.
json authorisation(int masterId) {
  return {{"success", true},
          {"master_id", masterId},
          {"image_h", "banner_bg_h.png"},
          {"image_v", "banner_bg_v.png"},
          {"banners", bannerSet(0)},
          {"moreapps", moreAppsList()},
          {"banner_version", 2},
          {"banner_align", 0}};
}

}  // namespace devserver
