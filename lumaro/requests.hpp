#pragma once
// The service's requests: addresses with percent-encoded values, and the limits of each kind.
#include <string>

#include "runtime/device/http.hpp"

namespace sf::lumaro {

struct LumaroState;

// Service answers: at most kMaxAnswerBytes, within 15 s (the times can be set, for tests).
rt::HttpLimits answerLimits();
void setAnswerTimes(std::chrono::milliseconds total, std::chrono::seconds lowSpeed);
// Reports, whose answers are ignored.
rt::HttpLimits reportLimits();
// Pictures: at most 4 MB.
rt::HttpLimits imageLimits();

// Sends a report (GET) and forgets it.
void sendReport(const std::string& url);
// Posts the banner click form and forgets it.
void postClick(const std::string& gameId, const std::string& deviceId, std::int64_t campaignId,
               std::int64_t masterId);

// Requests the next banner set; its answer fills the next set.
void getCampaign(LumaroState& s);

}  // namespace sf::lumaro
