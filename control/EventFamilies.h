// The families of the event catalogue (pointing input, program settings, ...), in the
// order of the table, each with the numbers of its events in table order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

struct EventFamily {
    int32_t number = 0;
    std::string title;
    std::vector<int32_t> events;
};

const std::vector<EventFamily>& EventFamilies();

// The family number of an event; 0 for a number that is not in the catalogue.
int32_t FamilyOfEvent(int32_t eventNumber);

}  // namespace pelmora
