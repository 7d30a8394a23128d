/*
 * Runs a read into the drawing, then the snap indexing if asked for, setting the progress stage
 * before each. Done is set last, so a read that throws never reaches it.
 */
#include "dxf/DrawingLoad.h"

#include "dxf/DxfReader.h"

namespace zelsim {
namespace {

template <typename Read>
void Load(Drawing& drawing, const LoadOptions& options, Read read) {
    // The destructor clears the drawing's progress pointer on every way out, a throw from read()
    // included, so it is not left pointing at the caller's object.
    struct Reporting {
        Drawing& drawing;
        ~Reporting() { drawing.ReportLoading(nullptr); }
    } reporting{drawing};
    drawing.ReportLoading(options.progress);
    if (options.progress) options.progress->SetStage(LoadProgress::Stage::Reading);
    read();
    if (options.indexForSnapping) {
        if (options.progress) options.progress->SetStage(LoadProgress::Stage::Indexing);
        drawing.IndexForSnapping();
    }
    if (options.progress) options.progress->SetStage(LoadProgress::Stage::Done);
}

}  // namespace

void LoadDrawingFile(const std::string& path, Drawing& drawing, const LoadOptions& options) {
    Load(drawing, options, [&] { ReadDxfFile(path, drawing); });
}

void LoadDrawingText(std::string_view text, const std::string& name, Drawing& drawing,
                     const LoadOptions& options) {
    Load(drawing, options, [&] { ReadDxfText(text, name, drawing); });
}

}  // namespace zelsim
