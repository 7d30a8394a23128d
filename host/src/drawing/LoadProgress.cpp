/*
 * Turns the loading counters into a per mille figure and a line of text, reading taking the first
 * 900 and indexing standing at 900 until done.
 */
#include "drawing/LoadProgress.h"

#include <algorithm>

namespace zelsim {

int LoadProgress::PerMille() const {
    switch (stage()) {
        case Stage::Reading: {
            const std::size_t all = expected();
            if (all == 0) return 0;
            // Capped so that extra entities cannot pass 900: 500000 of 1000000 gives 450, which
            // the text shows as 45 %.
            return static_cast<int>(std::min(added(), all) * 900 / all);
        }
        case Stage::Indexing:
            return 900;
        case Stage::Done:
            break;
    }
    return 1000;
}

std::string LoadProgress::Text() const {
    const std::string percent = std::to_string(PerMille() / 10) + " %";
    switch (stage()) {
        case Stage::Reading:
            return "reading " + percent + " (" + std::to_string(std::min(added(), expected())) +
                   " of " + std::to_string(expected()) + " entities)";
        case Stage::Indexing:
            return "indexing for snapping " + percent;
        case Stage::Done:
            break;
    }
    return "read " + percent;
}

}  // namespace zelsim
