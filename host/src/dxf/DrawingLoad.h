// A drawing loaded as zelora-sim loads every drawing: read into the store, then indexed for
// snapping in one packed pass when snapping will be asked for (so that the first snap costs
// what any other does), telling its progress as it goes.
#pragma once

#include <string>
#include <string_view>

#include "drawing/Drawing.h"
#include "drawing/LoadProgress.h"

namespace zelsim {

struct LoadOptions {
    bool indexForSnapping = true;
    LoadProgress* progress = nullptr;  // told as the loading goes; may be read from any thread
};

// As ReadDxfFile and ReadDxfText (throw HostError; a refused drawing leaves the store as it
// was). The store tells the progress only while it loads.
void LoadDrawingFile(const std::string& path, Drawing& drawing, const LoadOptions& options);
void LoadDrawingText(std::string_view text, const std::string& name, Drawing& drawing,
                     const LoadOptions& options);

}  // namespace zelsim
