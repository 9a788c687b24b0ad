/*
 * Builds service addresses by plain joining, so a host must end in its own slash. Hosts set at run
 * time win over the configuration's.
 */
#include "lumaro/utils/path.hpp"

#include "runtime/device/device.hpp"

namespace sf::lumaro {

namespace {

struct Hosts {
  std::string request, image;
};

Hosts& hosts() {
  static Hosts h;
  return h;
}

// The two hosts are overridden separately: setting only one leaves the other to the configuration,
// or to the loopback address without device services.
std::string configured(bool request) {
  const Hosts& h = hosts();
  if (request && !h.request.empty()) return h.request;
  if (!request && !h.image.empty()) return h.image;
  rt::DeviceServices* device = rt::DeviceServices::current();
  if (!device) return "http://127.0.0.1:8765/lumaro/";
  return request ? device->config().lumaroRequestHost : device->config().lumaroImageHost;
}

}  // namespace

std::string Path::url() { return configured(true) + "index.php?r="; }

std::string Path::icon(std::string_view name) {
  return configured(false) + "images/uploads/" + rt::HttpClient::percentEncode(name);
}

void Path::setHosts(std::string requestHost, std::string imageHost) {
  hosts() = {std::move(requestHost), std::move(imageHost)};
}

// The leading "&" fits because url() has already begun the query. Only the value is encoded.
std::string queryPair(std::string_view name, std::string_view value) {
  std::string out = "&";
  out.append(name).append("=").append(rt::HttpClient::percentEncode(value));
  return out;
}

}  // namespace sf::lumaro
