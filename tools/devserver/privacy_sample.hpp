#pragma once
// The privacy endpoints' sample data: the zone answer for a user inside or outside the zone
// that needs consent, and the notice page (sample/privacy/privacy.mobile.html).
#include <filesystem>

#include <nlohmann/json.hpp>

namespace devserver {

nlohmann::json privacyZoneAnswer(bool inZone, const std::string& privacyBase);
std::filesystem::path privacyNoticeFile();

}  // namespace devserver
