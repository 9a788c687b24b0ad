#include "lumaro/localization/localization_lumaro.hpp"

namespace sf::lumaro {

namespace {
TableServices withoutPicker(TableServices services) {
  services.makePicker = nullptr;
  return services;
}
}  // namespace

LocalizationLumaro::LocalizationLumaro(TableServices services, int columns, std::string layout)
    : Localization(withoutPicker(std::move(services)), columns, std::move(layout)) {}

}  // namespace sf::lumaro
