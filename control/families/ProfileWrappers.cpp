// Family 13, profile strings: named values the host keeps by section and key.
#include "control/ZelOptCmd120.h"

namespace pelmora {

// Stores and fetches strings and integers in the host by section and key, each call raising one
// event with no gate and, for the getters, returning what the host wrote.
void ZelOptCmd120::ZelSetProfileString(std::string& section, std::string& key,
                                       std::string& setting) {
    Raise(Event::ZelSetProfileString, {section, key, setting});
}

std::string ZelOptCmd120::ZelGetProfileString(std::string& section, std::string& key,
                                              std::string& defaultValue) {
    std::string result;
    // defaultValue is merely passed on. If the host writes no result, the caller gets an empty
    // string, not the default; the integer getter likewise gives 0.
    Raise(Event::ZelGetProfileString, {section, key, defaultValue, result});
    return result;
}

void ZelOptCmd120::ZelSetProfileInt(std::string& section, std::string& key, int32_t& setting) {
    Raise(Event::ZelSetProfileInt, {section, key, setting});
}

int32_t ZelOptCmd120::ZelGetProfileInt(std::string& section, std::string& key,
                                       int32_t& defaultValue) {
    int32_t result = 0;
    Raise(Event::ZelGetProfileInt, {section, key, defaultValue, result});
    return result;
}

}  // namespace pelmora
