#pragma once
// The publisher service's sample data: what the development server answers when no fault is
// set. Games, store links and image names are the project's own; the images are drawn from
// sample/sample_images.art by sample/make_images.sh.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

struct SampleGame {
  int gameId;
  int campaignId;
  std::string name;
  std::string icon;  // file name under images/uploads/
  std::string marketUrl;
  int priority;
  bool featured;
};

// The game keys the service knows (any other key answers success false).
const std::vector<std::string>& knownGameKeys();
const std::vector<SampleGame>& sampleGames();

// Banner sets rotate: the n-th banner-set request gets set n modulo this count.
int bannerSetCount();
nlohmann::json bannerSet(int index);
nlohmann::json moreAppsList();
nlohmann::json authorisation(int masterId);

}  // namespace devserver
