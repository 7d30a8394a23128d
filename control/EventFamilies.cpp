/*
 * Builds the family table once, on first use, by expanding the event catalogue's rows into pushes,
 * and finds an event's family by scanning that table.
 */
#include "control/EventFamilies.h"

namespace pelmora {

const std::vector<EventFamily>& EventFamilies() {
    static const std::vector<EventFamily> families = [] {
        std::vector<EventFamily> f;
#define PELMORA_FAMILY(number, title) f.push_back({number, title, {}});
// Files the number under the newest family, so a family row must come before its events.
#define PELMORA_EVENT(number, name, params) f.back().events.push_back(number);
#include "control/EventCatalogue.inc"
#undef PELMORA_EVENT
#undef PELMORA_FAMILY
        return f;
    }();
    return families;
}

int32_t FamilyOfEvent(int32_t eventNumber) {
    for (const auto& family : EventFamilies())
        for (int32_t n : family.events)
            if (n == eventNumber) return family.number;
    return 0;
}

}  // namespace pelmora
