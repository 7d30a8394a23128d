#include "ui-win32/PlatformPort.h"

#include <utility>
#include <vector>

#include "ui-win32/Win32UiPort.h"

namespace pelmora::uiwin32 {
namespace {

struct OwnerSource {
    const void* key;
    std::function<HWND()> window;
};

// The sources in the order they were set; the forms run on the thread of the controls.
std::vector<OwnerSource>& Sources() {
    static std::vector<OwnerSource> sources;
    return sources;
}

HWND SourcedOwner() {
    const std::vector<OwnerSource>& sources = Sources();
    return sources.empty() ? nullptr : sources.back().window();
}

}  // namespace

void UseWindowsForms() {
    static Win32UiPort port(SourcedOwner);
    ui::SetPlatformUiPort(&port);
}

void SetFormsOwnerSource(const void* key, std::function<HWND()> source) {
    ClearFormsOwnerSource(key);
    Sources().push_back({key, std::move(source)});
}

void ClearFormsOwnerSource(const void* key) {
    std::erase_if(Sources(), [key](const OwnerSource& s) { return s.key == key; });
}

}  // namespace pelmora::uiwin32
