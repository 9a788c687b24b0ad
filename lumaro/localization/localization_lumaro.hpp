#pragma once
// The publisher service's string tables, apart from the game's so that the service can go into
// any game of the publisher. Parsing, look-up, the choice of language and text fitting are the
// game's own (the service's dictionary and language are those classes under its namespace);
// what differs is that the service's tables never have a language picker.
#include "localization/loc_language.hpp"
#include "localization/localization.hpp"
#include "localization/localization_dictionary.hpp"

namespace sf::lumaro {

using LocalizationDictionary = sf::LocalizationDictionary;
using LocLanguage = sf::LocLanguage;

class LocalizationLumaro : public sf::Localization {
 public:
  // `columns` and `layout` are those of a picker, which a service table never makes.
  LocalizationLumaro(TableServices services, int columns, std::string layout);

  // No picker: nothing to hand out, and nothing is redrawn.
  LanguagePicker* mcComboBox() const { return nullptr; }
};

}  // namespace sf::lumaro
