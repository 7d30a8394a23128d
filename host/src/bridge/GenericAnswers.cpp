/*
 * Answers an event from its name and declared parameters, trying the profile strings first, then
 * the value array, then a plain success result. Each family function returns false to pass the
 * event on and true once it is done with it, even if it wrote nothing. What set and add events
 * store in the host is what later get events read.
 */
#include "bridge/GenericAnswers.h"

#include <charconv>
#include <string_view>

#include "bridge/Host.h"

namespace zelsim {
namespace {

// The index of the parameter of that name, or -1.
int IndexOf(const EventInfo& e, std::string_view name) {
    for (std::size_t i = 0; i < e.params.size(); ++i)
        if (e.params[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Has(const EventInfo& e, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (IndexOf(e, n) < 0) return false;
    return true;
}

// Profile strings: Set/Get of a String or an Int under section and key.
bool AnswerProfile(Host& host, const EventInfo& e, const Args& a) {
    if (e.name.find("Profile") == std::string::npos || !Has(e, {"section", "key"})) return false;
    const auto key = std::make_pair(a.Str(IndexOf(e, "section")), a.Str(IndexOf(e, "key")));
    const int setting = IndexOf(e, "setting");
    const int result = IndexOf(e, "result");
    if (setting >= 0) {
        // Numbers are kept as text, so one map serves both kinds: 2.5 is stored as "2.5" and can
        // be read back either way.
        host.profile[key] =
            a.type(setting) == PELMORA_VT_BSTR ? a.Str(setting) : NumberText(a.Number(setting));
        return true;
    }
    if (result < 0) return false;
    const int fallback = IndexOf(e, "default");
    auto it = host.profile.find(key);
    const bool text = a.type(result) == PELMORA_VT_BSTR;
    if (it == host.profile.end()) {
        // Without a stored value or a default, result keeps what it came with.
        if (fallback < 0) return true;
        if (text)
            a.SetStr(result, a.Str(fallback));
        else
            a.SetNumber(result, a.Number(fallback));
        return true;
    }
    if (text) {
        a.SetStr(result, it->second);
    } else {
        double v = 0;
        const auto r = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
        // Text that does not parse gives the default, or 0 without one. SetNumber then converts: a
        // stored "2.6" read into an i4 gives 3.
        a.SetNumber(result, r.ec == std::errc() ? v : (fallback >= 0 ? a.Number(fallback) : 0));
    }
    return true;
}

// The value-array buffer: init, count, get, set, add of entries d1 .. d6.
bool AnswerValueArray(Host& host, const EventInfo& e, const Args& a) {
    if (e.name.find("ADouble") == std::string::npos) return false;
    auto& buffer = host.valueArray;
    const int d1 = IndexOf(e, "d1");
    auto entry = [&]() {
        std::array<double, 6> v{};
        // Reached by position, so d2 to d6 must directly follow d1.
        for (int k = 0; k < 6; ++k)
            v[k] = a.Number(d1 + k);
        return v;
    };
    if (e.params.empty()) {  // init
        buffer.clear();
    } else if (d1 < 0) {  // count
        a.SetNumber(0, static_cast<double>(buffer.size()));
    } else if (e.name.rfind("ZelAdd", 0) == 0) {
        buffer.push_back(entry());
        const int position = IndexOf(e, "position");
        if (position >= 0) a.SetNumber(position, static_cast<double>(buffer.size() - 1));
    } else {
        const int ni = IndexOf(e, "n");
        if (ni < 0) return false;
        const int n = a.Int(static_cast<std::size_t>(ni));
        // Caught before the cast below, which would turn -1 into a huge index.
        if (n < 0) return true;
        const auto i = static_cast<std::size_t>(n);
        if (e.name.rfind("ZelSet", 0) == 0) {
            // Setting index 4 in a buffer of two entries makes five, with entries 2 and 3 all
            // zeros.
            if (i >= buffer.size()) buffer.resize(i + 1);
            buffer[i] = entry();
        } else if (i < buffer.size()) {
            for (int k = 0; k < 6; ++k)
                a.SetNumber(d1 + k, buffer[i][k]);
        }
    }
    return true;
}

}  // namespace

void AnswerGeneric(Host& host, const EventInfo& e, const Args& a) {
    if (AnswerProfile(host, e, a) || AnswerValueArray(host, e, a)) return;
    const int result = IndexOf(e, "result");
    // Only whole-number and bool results become 1.
    if (result >= 0 && a.type(result) != PELMORA_VT_BSTR && a.type(result) != PELMORA_VT_R8)
        a.SetNumber(result, 1);
}

}  // namespace zelsim
