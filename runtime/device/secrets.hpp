#pragma once
// Keeps secrets out of the debug log. Configuration registers its secret values; every device
// log line that carries an address or an outside value passes through mask() first.
#include <string>
#include <string_view>

namespace rt::secrets {

// Registers a value that must never be logged (empty values are ignored).
void add(std::string_view value);
// Forgets every registered value (tests).
void clear();

// The text with registered values, user:password parts of addresses and the values of
// query parameters that carry identities or keys (key, gamekey, signature, udid, device_id,
// ...) replaced by "***".
std::string mask(std::string_view text);

}  // namespace rt::secrets
