#include "DxfCheck.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "AbiLibrary.h"

namespace zelsim {
namespace {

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
    auto fail = [&](int line, const std::string& what) {
        throw HostError("cannot read the drawing " + name + " line " + std::to_string(line) + ": " +
                        what);
    };
    auto checkLength = [&](std::string_view line, int number) {
        if (line.size() > kDxfLineLimit)
            fail(number, "the line is longer than " + std::to_string(kDxfLineLimit) + " bytes (" +
                             std::to_string(line.size()) + ")");
    };

    Lines lines(text);
    Entity entity;
    std::string_view codeLine, value;
    while (lines.Next(codeLine)) {
        const int codeNumber = lines.number();
        checkLength(codeLine, codeNumber);
        if (!lines.Next(value)) break;
        const int valueNumber = lines.number();
        checkLength(value, valueNumber);

        std::int64_t code = 0;
        if (!ParseInteger(codeLine, code)) continue;
        if (code == 0) {
            entity.Finish(fail);
            entity.Start(value);
        } else if (const CountRule* rule = entity.CountRuleOf(static_cast<int>(code))) {
            std::int64_t count = 0;
            if (!ParseInteger(value, count) || count < 0)
                fail(valueNumber,
                     "the count \"" + std::string(Trim(value)) + "\" is not a number of items");
            entity.Claim(*rule, count, valueNumber);
        } else {
            entity.Item(static_cast<int>(code));
        }
    }
    entity.Finish(fail);
    return CheckedDxf{text};
}

}  // namespace zelsim
