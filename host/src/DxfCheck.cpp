#include "DxfCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "AbiLibrary.h"

namespace zelsim {
namespace {

// What the value of a group code is, by the ranges of the DXF format. Codes in no range are
// read as text; a code outside -5 to 1071 is none.
enum class ValueKind { Text, Real, Int16, Int32, Int64 };
struct CodeRange {
    int first;
    int last;
    ValueKind kind;
};
constexpr CodeRange kNumberCodes[] = {
    {10, 59, ValueKind::Real},      {60, 79, ValueKind::Int16},    {90, 99, ValueKind::Int32},
    {110, 149, ValueKind::Real},    {160, 169, ValueKind::Int64},  {170, 179, ValueKind::Int16},
    {210, 239, ValueKind::Real},    {270, 299, ValueKind::Int16},  {370, 389, ValueKind::Int16},
    {400, 409, ValueKind::Int16},   {420, 429, ValueKind::Int32},  {440, 459, ValueKind::Int32},
    {460, 469, ValueKind::Real},    {1010, 1059, ValueKind::Real}, {1060, 1070, ValueKind::Int16},
    {1071, 1071, ValueKind::Int32},
};
constexpr int kFirstCode = -5;
constexpr int kLastCode = 1071;

ValueKind KindOf(int code) {
    for (const CodeRange& r : kNumberCodes)
        if (code >= r.first && code <= r.last) return r.kind;
    return ValueKind::Text;
}

// The counts by which the library sizes its arrays, with the group code of the items they
// count: an entity may not claim more items than the rest of it holds.
struct CountRule {
    std::string_view entity;
    int countCode;
    int itemCode;
};
constexpr CountRule kCountRules[] = {
    {"LWPOLYLINE", 90, 10},  // vertices
    {"SPLINE", 72, 40},      // knots
    {"SPLINE", 73, 10},      // control points
    {"SPLINE", 74, 11},      // fit points
    {"LEADER", 76, 10},      // vertices
};
// The item codes of the rules, each counted along an entity.
constexpr std::array<int, 3> kItemCodes = {10, 11, 40};

std::string_view Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The library matches entity names after stripping blanks; matching without regard to case
// as well is on the safe side.
bool SameName(std::string_view value, std::string_view name) {
    value = Trim(value);
    if (value.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = value[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != name[i]) return false;
    }
    return true;
}

// A whole integer, blanks and a plus sign around it allowed.
bool ParseInteger(std::string_view s, std::int64_t& value) {
    s = Trim(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A real as the library reads it (a decimal comma taken for a point), finite.
bool IsReal(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty() || s.size() > kDxfLineLimit) return false;
    std::array<char, kDxfLineLimit> buffer;
    std::replace_copy(s.begin(), s.end(), buffer.begin(), ',', '.');
    double value = 0;
    const auto r = std::from_chars(buffer.data(), buffer.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == buffer.data() + s.size() && std::isfinite(value);
}

bool IsNumberOfKind(std::string_view s, ValueKind kind) {
    if (kind == ValueKind::Real) return IsReal(s);
    std::int64_t v = 0;
    if (!ParseInteger(s, v)) return false;
    switch (kind) {
        case ValueKind::Int16:  // signed or unsigned 16 bits
            return v >= -32768 && v <= 65535;
        case ValueKind::Int32:
            return v >= -2147483648LL && v <= 4294967295LL;
        default:
            return true;
    }
}

// Text of the drawing as a message shows it: on one line, not too long.
std::string Shown(std::string_view s) {
    constexpr std::size_t kShown = 40;
    std::string out(s.substr(0, kShown));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (s.size() > kShown) out += "...";
    return out;
}

std::string Quoted(std::string_view s) {
    return "\"" + Shown(s) + "\"";
}

// The lines of the text one at a time, without their line feeds.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}

    // False at the end of the text.
    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const char* begin = text_.data() + pos_;
        const void* lf = std::memchr(begin, '\n', text_.size() - pos_);
        const std::size_t length =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin)
               : text_.size() - pos_;
        line = std::string_view(begin, length);
        pos_ += length + (lf ? 1 : 0);
        ++number_;
        return true;
    }
    int number() const { return number_; }
    std::size_t offset() const { return pos_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

// What one entity (the groups from one group 0 to the next) has claimed and held so far.
class Entity {
  public:
    void Start(std::string_view name) {
        rules_.clear();
        for (const CountRule& r : kCountRules)
            if (SameName(name, r.entity)) rules_.push_back(&r);
        held_.fill(0);
        claims_.clear();
    }
    // The rule whose count code is code, if any.
    const CountRule* CountRuleOf(int code) const {
        for (const CountRule* r : rules_)
            if (r->countCode == code) return r;
        return nullptr;
    }
    void Claim(const CountRule& rule, std::int64_t count, int line) {
        claims_.push_back({&rule, count, line, held_[Slot(rule.itemCode)]});
    }
    void Item(int code) {
        if (rules_.empty()) return;
        for (std::size_t i = 0; i < kItemCodes.size(); ++i)
            if (kItemCodes[i] == code) ++held_[i];
    }
    // At the end of the entity: the first claim beyond what followed it.
    template <typename Fail>
    void Finish(Fail&& fail) const {
        for (const Claim_& c : claims_) {
            const std::int64_t held = held_[Slot(c.rule->itemCode)] - c.heldBefore;
            if (c.count > held)
                fail(c.line, "the count " + std::to_string(c.count) + " of group code " +
                                 std::to_string(c.rule->countCode) + " is more than the " +
                                 std::string(c.rule->entity) + " holds (" + std::to_string(held) +
                                 ")");
        }
    }

  private:
    struct Claim_ {
        const CountRule* rule;
        std::int64_t count;
        int line;
        std::int64_t heldBefore;
    };
    static std::size_t Slot(int itemCode) {
        for (std::size_t i = 0; i < kItemCodes.size(); ++i)
            if (kItemCodes[i] == itemCode) return i;
        return 0;
    }

    std::vector<const CountRule*> rules_;
    std::array<std::int64_t, kItemCodes.size()> held_{};
    std::vector<Claim_> claims_;
};

}  // namespace

CheckedDxf CheckDxf(std::string_view text, const std::string& name) {
    auto notDxf = [&]() {
        throw HostError("cannot read the drawing " + name + ": it is not a DXF drawing");
    };
    auto failAt = [&](int line, const std::string& what) {
        throw HostError("cannot read the drawing " + name + " line " + std::to_string(line) + ": " +
                        what);
    };
    // A last line without its line feed was cut: whatever is wrong with the group it ends
    // is the cut.
    const bool cut = !text.empty() && text.back() != '\n';
    const auto lastLine =
        static_cast<int>(std::count(text.begin(), text.end(), '\n')) + (cut ? 1 : 0);
    auto fail = [&](int line, const std::string& what) {
        if (cut && line >= lastLine - 1) failAt(line, "the drawing is cut short here");
        failAt(line, what);
    };
    auto checkLine = [&](std::string_view line, int number) {
        if (line.size() > kDxfLineLimit)
            failAt(number, "the line is longer than " + std::to_string(kDxfLineLimit) + " bytes (" +
                               std::to_string(line.size()) + ")");
        if (line.find('\0') != std::string_view::npos) failAt(number, "the line holds a NUL byte");
    };

    Lines lines(text);
    Entity entity;
    bool started = false;  // the first section has opened
    int section = 0;       // the line of the open section's SECTION, 0 outside
    std::string_view codeLine, value;
    while (lines.Next(codeLine)) {
        const int codeNumber = lines.number();
        checkLine(codeLine, codeNumber);
        if (!lines.Next(value)) {
            if (!started) notDxf();
            fail(codeNumber, "the drawing is cut short here (a group code without its value)");
        }
        const int valueNumber = lines.number();
        checkLine(value, valueNumber);

        std::int64_t code = 0;
        if (!ParseInteger(codeLine, code) || code < kFirstCode || code > kLastCode) {
            if (!started) notDxf();
            fail(codeNumber, Quoted(Trim(codeLine)) + " is not a group code");
        }
        if (!started && code != 999) {
            if (code != 0 || Trim(value) != "SECTION") notDxf();
            started = true;
        }
        const CountRule* rule = entity.CountRuleOf(static_cast<int>(code));
        const ValueKind kind = KindOf(static_cast<int>(code));
        if (!rule && kind != ValueKind::Text && !IsNumberOfKind(value, kind))
            fail(valueNumber, "the value " + Quoted(Trim(value)) + " of group code " +
                                  std::to_string(code) + " is not a number");

        if (code == 0) {
            entity.Finish(fail);
            entity.Start(value);
            const std::string_view type = Trim(value);
            if (type == "EOF") {
                if (section)
                    fail(codeNumber, "EOF inside the section of line " + std::to_string(section) +
                                         " (its ENDSEC is missing)");
                return CheckedDxf{text.substr(0, lines.offset())};
            }
            if (type == "SECTION") {
                if (section)
                    fail(codeNumber, "SECTION inside the section of line " +
                                         std::to_string(section) + " (its ENDSEC is missing)");
                section = codeNumber;
            } else if (type == "ENDSEC") {
                if (!section) fail(codeNumber, "ENDSEC outside a section");
                section = 0;
            } else if (!section) {
                fail(codeNumber, Shown(type) + " outside a section");
            }
        } else if (!section) {
            if (code != 999)
                fail(codeNumber, "group code " + std::to_string(code) + " outside a section");
        } else if (rule) {
            std::int64_t count = 0;
            if (!ParseInteger(value, count) || count < 0)
                fail(valueNumber, "the count " + Quoted(Trim(value)) + " is not a number of items");
            entity.Claim(*rule, count, valueNumber);
        } else {
            entity.Item(static_cast<int>(code));
        }
    }
    if (!started) notDxf();
    fail(lines.number(), "the drawing is cut short here (it has no EOF)");
    return {};
}

}  // namespace zelsim
