#include "platform/posix/version_tree.h"

#include <algorithm>

namespace zelgeo::platform {
namespace {

constexpr std::size_t kNodeHeader = 6;  // wLength, wValueLength, wType
constexpr std::uint16_t kTextType = 1;
constexpr char16_t kRootKey[] = u"VS_VERSION_INFO";

std::size_t Align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

char16_t AsciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

struct Node {
    std::size_t begin, end;  // the node's bytes
    std::size_t keyBegin, keyUnits;
    VersionValue value;
    std::size_t childrenBegin;
};

// Reads the node at `at`, which must end within `limit`.
bool ReadNode(const std::uint8_t* data, std::size_t at, std::size_t limit, Node* node) {
    if (at > limit || limit - at < kNodeHeader) return false;
    const std::size_t length = U16(data + at);
    const std::size_t valueLength = U16(data + at + 2);
    const std::uint16_t type = U16(data + at + 4);
    if (length < kNodeHeader || length > limit - at) return false;
    const std::size_t end = at + length;

    const std::size_t keyBegin = at + kNodeHeader;
    std::size_t p = keyBegin;
    while (true) {
        if (end - p < 2) return false;  // no NUL before the node ends
        if (U16(data + p) == 0) break;
        p += 2;
    }
    const std::size_t keyUnits = (p - keyBegin) / 2;
    // A node without a value may end before its key's padding.
    const std::size_t valueBegin = std::min(Align4(p + 2), end);

    VersionValue value{valueBegin, 0, type == kTextType};
    std::size_t valueEnd = valueBegin;
    if (value.text) {
        // The declared count is in characters, but some tools write bytes: take what the
        // node holds and stop at the first NUL.
        const std::size_t declared =
            std::min(valueLength * 2, (end - valueBegin) & ~std::size_t{1});
        std::size_t q = valueBegin;
        while (q < valueBegin + declared && U16(data + q) != 0)
            q += 2;
        value.bytes = q - valueBegin;
        valueEnd = valueBegin + declared;
    } else {
        if (valueLength > end - valueBegin) return false;
        value.bytes = valueLength;
        valueEnd = valueBegin + valueLength;
    }
    *node = Node{at, end, keyBegin, keyUnits, value, std::min(Align4(valueEnd), end)};
    return true;
}

bool KeyIs(const std::uint8_t* data, const Node& node, std::u16string_view name) {
    if (node.keyUnits != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto unit = static_cast<char16_t>(U16(data + node.keyBegin + 2 * i));
        if (AsciiUpper(unit) != AsciiUpper(name[i])) return false;
    }
    return true;
}

bool ReadRoot(const std::uint8_t* data, std::size_t size, Node* root) {
    return ReadNode(data, 0, std::min<std::size_t>(size, 0xFFFF), root) &&
           KeyIs(data, *root, std::u16string_view(kRootKey));
}

// The child of `parent` keyed `name`.
bool FindChild(const std::uint8_t* data, const Node& parent, std::u16string_view name,
               Node* child) {
    std::size_t at = parent.childrenBegin;
    while (at < parent.end && parent.end - at >= kNodeHeader) {
        if (!ReadNode(data, at, parent.end, child)) return false;
        if (KeyIs(data, *child, name)) return true;
        at = Align4(child->end);  // wLength >= 6, so this always moves on
    }
    return false;
}

}  // namespace

std::size_t VersionTreeSize(const std::uint8_t* data, std::size_t size) {
    Node root;
    return ReadRoot(data, size, &root) ? root.end : 0;
}

bool FindVersionValue(const std::uint8_t* data, std::size_t size, std::u16string_view subBlock,
                      VersionValue* value) {
    Node node;
    if (!ReadRoot(data, size, &node)) return false;
    std::size_t start = 0;
    while (start < subBlock.size()) {
        std::size_t end = subBlock.find(u'\\', start);
        if (end == std::u16string_view::npos) end = subBlock.size();
        if (end > start) {
            Node child;
            if (!FindChild(data, node, subBlock.substr(start, end - start), &child)) return false;
            node = child;
        }
        start = end + 1;
    }
    *value = node.value;
    return true;
}

}  // namespace zelgeo::platform
