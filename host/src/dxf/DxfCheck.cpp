#include "dxf/DxfCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "abi/AbiLibrary.h"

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

// The kind of every code from kFirstCode to kLastCode, looked up once per group.
constexpr auto kKinds = [] {
    std::array<ValueKind, kLastCode - kFirstCode + 1> kinds{};
    for (const CodeRange& r : kNumberCodes)
        for (int code = r.first; code <= r.last; ++code)
            kinds[static_cast<std::size_t>(code - kFirstCode)] = r.kind;
    return kinds;
}();

ValueKind KindOf(int code) {
    return kKinds[static_cast<std::size_t>(code - kFirstCode)];
}

// The counts of a few entities, with the group code of the items they count: an entity may
// not claim more items than the rest of it holds (a reader sizing an array by one is never
// led to allocate for items that are not there).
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

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && Blank(s[b]))
        ++b;
    while (e > b && Blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// An entity's name as the checks match it: without blanks around it and without regard to
// case, so that no spelling of a counted entity escapes its count rules. Names longer than any
// matched come back empty.
using NameBuffer = std::array<char, 16>;
std::string_view MatchedName(std::string_view value, NameBuffer& buffer) {
    value = Trim(value);
    if (value.size() > buffer.size()) return {};
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        buffer[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return std::string_view(buffer.data(), value.size());
}

// A whole integer, blanks and a plus sign around it allowed.
bool ParseInteger(std::string_view s, std::int64_t& value) {
    // Most are a few plain digits.
    if (!s.empty() && s.size() <= 9) {
        std::int64_t v = 0;
        bool digits = true;
        for (const char c : s) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (digits) {
            value = v;
            return true;
        }
    }
    s = Trim(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// True for a plain decimal ("-12.5", "3", ".25"): a number, and a finite one with no more
// than 300 digits before the point.
bool IsPlainDecimal(std::string_view s) {
    std::size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    std::size_t whole = 0, fraction = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++whole;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++fraction;
    }
    return i == s.size() && whole + fraction > 0 && whole <= 300;
}

// A finite real, blanks and a plus sign around it allowed, a decimal comma taken for a point
// (as readers of the format do).
bool ParseReal(std::string_view s, double& value) {
    if (IsPlainDecimal(s)) {
        const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
        return r.ec == std::errc();
    }
    s = Trim(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty() || s.size() > kDxfLineLimit) return false;
    std::array<char, kDxfLineLimit> buffer;
    std::replace_copy(s.begin(), s.end(), buffer.begin(), ',', '.');
    const auto r = std::from_chars(buffer.data(), buffer.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == buffer.data() + s.size() && std::isfinite(value);
}

bool ParseNumberOfKind(std::string_view s, ValueKind kind, double& value) {
    if (kind == ValueKind::Real) return ParseReal(s, value);
    std::int64_t v = 0;
    if (!ParseInteger(s, v)) return false;
    value = static_cast<double>(v);
    switch (kind) {
        case ValueKind::Int16:  // signed or unsigned 16 bits
            return v >= -32768 && v <= 65535;
        case ValueKind::Int32:
            return v >= -2147483648LL && v <= 4294967295LL;
        default:
            return true;
    }
}

std::string Quoted(std::string_view s) {
    return "\"" + Shown(s) + "\"";
}

}  // namespace

std::string Shown(std::string_view s) {
    constexpr std::size_t kShown = 40;
    std::string out(s.substr(0, kShown));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (s.size() > kShown) out += "...";
    return out;
}

// What one entity (the groups from one group 0 to the next) has claimed and held so far.
class DxfChecker::Claims {
  public:
    // name as MatchedName gives it.
    void Start(std::string_view name) {
        rules_.clear();
        for (const CountRule& r : kCountRules)
            if (name == r.entity) rules_.push_back(&r);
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

void DxfCounter::Feed(std::string_view piece) {
    // Names are matched on a line's first bytes; a line longer than any name is none.
    constexpr std::size_t kKept = 2 * std::tuple_size_v<NameBuffer>;
    while (!piece.empty()) {
        const std::size_t lf = piece.find('\n');
        std::string_view line = piece.substr(0, lf);
        if (!line_.empty() || lf == std::string_view::npos) {
            // A line that began in an earlier piece, or goes on in the next one.
            line_.append(line.substr(0, kKept - std::min(kKept, line_.size())));
            if (lf == std::string_view::npos) return;
            line = line_;
        }
        if (codeLine_) {
            const std::string_view code = Trim(line);
            entityCode_ = !code.empty() && code.find_first_not_of('0') == std::string_view::npos;
        } else if (entityCode_) {
            NameBuffer buffer;
            const std::string_view matched = MatchedName(line, buffer);
            for (const std::string_view name : counted_)
                if (matched == name) ++entities_;
        }
        codeLine_ = !codeLine_;
        line_.clear();
        piece.remove_prefix(lf + 1);
    }
}

DxfChecker::DxfChecker(std::string name, std::span<const std::string_view> counted)
    : name_(std::move(name)), counted_(counted), claims_(std::make_unique<Claims>()) {}

DxfChecker::~DxfChecker() = default;

void DxfChecker::NotDxf() const {
    throw HostError("cannot read the drawing " + name_ + ": it is not a DXF drawing");
}

void DxfChecker::FailAt(int line, const std::string& what) const {
    throw HostError("cannot read the drawing " + name_ + " line " + std::to_string(line) + ": " +
                    what);
}

void DxfChecker::Fail(int line, const std::string& what) const {
    // Whatever is wrong with the group a cut last line ends is the cut.
    if (cutLine_ && line >= cutLine_ - 1) FailAt(line, "the drawing is cut short here");
    FailAt(line, what);
}

void DxfChecker::Line(std::string_view line, bool nul, int number) const {
    if (line.size() > kDxfLineLimit)
        FailAt(number, "the line is longer than " + std::to_string(kDxfLineLimit) + " bytes");
    if (nul) FailAt(number, "the line holds a NUL byte");
}

void DxfChecker::Unpaired(int codeNumber) const {
    if (!started_) NotDxf();
    Fail(codeNumber, "the drawing is cut short here (a group code without its value)");
}

void DxfChecker::End(int lastLine) const {
    if (ended_) return;
    if (!started_) NotDxf();
    Fail(lastLine, "the drawing is cut short here (it has no EOF)");
}

void DxfChecker::BeyondReach(int code, std::string_view value, int valueNumber,
                             const std::string& beyond) const {
    Fail(valueNumber, "the value " + Quoted(Trim(value)) + " of group code " +
                          std::to_string(code) + " reaches " + beyond);
}

bool DxfChecker::Group(std::string_view codeLine, int codeNumber, std::string_view value,
                       int valueNumber, Parsed& parsed) {
    auto fail = [this](int line, const std::string& what) { Fail(line, what); };
    std::int64_t code = 0;
    if (!ParseInteger(codeLine, code) || code < kFirstCode || code > kLastCode) {
        if (!started_) NotDxf();
        Fail(codeNumber, Quoted(Trim(codeLine)) + " is not a group code");
    }
    parsed.code = static_cast<int>(code);
    parsed.number = 0;
    if (!started_ && code != 999) {
        if (code != 0 || Trim(value) != "SECTION") NotDxf();
        started_ = true;
    }
    // The one writer's quirk taken: an ENDSEC right after the value of $HANDSEED with header
    // variables after it leaves the header open.
    if (strayEnd_) {
        if (code == 9) section_ = strayEnd_;
        strayEnd_ = 0;
    }
    const bool afterHandseed = handseedValue_;
    handseedValue_ = handseedName_ && code != 0 && code != 9;
    handseedName_ = header_ && section_ && code == 9 && Trim(value) == "$HANDSEED";
    if (opened_ && code == 2) header_ = Trim(value) == "HEADER";
    opened_ = false;

    const CountRule* rule = claims_->CountRuleOf(static_cast<int>(code));
    const ValueKind kind = KindOf(static_cast<int>(code));
    if (!rule && kind != ValueKind::Text && !ParseNumberOfKind(value, kind, parsed.number))
        Fail(valueNumber, "the value " + Quoted(Trim(value)) + " of group code " +
                              std::to_string(code) + " is not a number");

    if (code == 0) {
        claims_->Finish(fail);
        NameBuffer buffer;
        const std::string_view matched = MatchedName(value, buffer);
        claims_->Start(matched);
        for (const std::string_view name : counted_)
            if (matched == name) ++entities_;
        const std::string_view type = Trim(value);
        if (type == "EOF") {
            if (section_)
                Fail(codeNumber, "EOF inside the section of line " + std::to_string(section_) +
                                     " (its ENDSEC is missing)");
            ended_ = true;
        } else if (type == "SECTION") {
            if (section_)
                Fail(codeNumber, "SECTION inside the section of line " + std::to_string(section_) +
                                     " (its ENDSEC is missing)");
            section_ = codeNumber;
            opened_ = true;
            header_ = false;
        } else if (type == "ENDSEC") {
            if (!section_) Fail(codeNumber, "ENDSEC outside a section");
            if (header_ && afterHandseed) strayEnd_ = section_;
            section_ = 0;
        } else if (!section_) {
            Fail(codeNumber, Shown(type) + " outside a section");
        }
        return true;
    }
    if (!section_) {
        if (code != 999)
            Fail(codeNumber, "group code " + std::to_string(code) + " outside a section");
    } else if (rule) {
        std::int64_t count = 0;
        if (!ParseInteger(value, count) || count < 0)
            Fail(valueNumber, "the count " + Quoted(Trim(value)) + " is not a number of items");
        claims_->Claim(*rule, count, valueNumber);
        parsed.number = static_cast<double>(count);
    } else {
        claims_->Item(static_cast<int>(code));
    }
    return false;
}

}  // namespace zelsim
