/*
 * Reads the library's event declarations once into a map keyed by event number, and serves
 * look-ups and the printed form from that map alone. The names are copied into strings of the
 * map's own, and a failed read throws, so no half-filled catalogue is ever handed out.
 */
#include "bridge/Catalogue.h"

#include "abi/Args.h"

namespace zelsim {

Catalogue::Catalogue(const AbiLibrary& lib) {
    PelmoraTypeLibraryInfo info{};
    if (int rc = lib.get_type_library(&info); rc != PELMORA_OK)
        throw HostError("cannot read the type information of " + lib.path() + ": " +
                        ResultText(rc));
    for (int32_t i = 0; i < info.eventCount; ++i) {
        PelmoraMemberInfo m{};
        if (int rc = lib.get_member(PELMORA_MEMBER_EVENT, i, &m); rc != PELMORA_OK)
            throw HostError("cannot read event " + std::to_string(i) +
                            " of the type information: " + ResultText(rc));
        EventInfo e;
        e.number = m.dispid;
        // A null name, here or on a parameter below, becomes an empty string, because std::string
        // must not be built from a null pointer.
        e.name = m.name ? m.name : "";
        for (int32_t p = 0; p < m.paramCount; ++p)
            e.params.push_back({m.params[p].name ? m.params[p].name : "", m.params[p].type,
                                (m.params[p].flags & PELMORA_ARG_BYVALUE) != 0});
        // A number declared twice keeps the later event.
        events_[e.number] = std::move(e);
    }
}

// The pointer leads into the map, so it must not outlive the catalogue.
const EventInfo* Catalogue::Find(int32_t number) const {
    auto it = events_.find(number);
    return it == events_.end() ? nullptr : &it->second;
}

const EventInfo* Catalogue::FindByName(const std::string& name) const {
    // Walks by ascending number, so the lowest number wins when names repeat.
    for (const auto& [number, e] : events_)
        if (e.name == name) return &e;
    return nullptr;
}

std::string FormatCatalogue(const Catalogue& catalogue) {
    std::string out;
    for (const auto& [number, e] : catalogue.events()) {
        out += std::to_string(number) + '\t' + e.name + '\t';
        for (std::size_t i = 0; i < e.params.size(); ++i) {
            if (i) out += ' ';
            const ParamInfo& p = e.params[i];
            out += p.name + ':' + TypeName(p.type, p.byValue);
        }
        out += '\n';
    }
    return out;
}

}  // namespace zelsim
