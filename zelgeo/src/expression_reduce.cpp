// ParseString's operator precedence parser: a stack that starts with an end marker and
// two priorities per token kind, reducing handles in place. Used for every text the
// climbing parser leaves to it (nesting beyond its depth), and checked against it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "expression_parsers.h"
#include "expression_storage.h"
#include "expression_tokens.h"

namespace zelgeo::detail {

ExpressionStorage& ExpressionStorageFunctions() {
    static ExpressionStorage functions{&std::malloc, &std::free};
    return functions;
}

}  // namespace zelgeo::detail

namespace zelgeo::expression {
namespace {

class HeapBlock {
  public:
    HeapBlock() = default;
    ~HeapBlock() {
        if (block_ != nullptr) zelgeo::detail::ExpressionStorageFunctions().release(block_);
    }
    HeapBlock(const HeapBlock&) = delete;
    HeapBlock& operator=(const HeapBlock&) = delete;

    // Every entry above the bottom is a token of at least one character of the text, but for
    // one closing parenthesis added at the end, which is reduced before the next is added:
    // strlen + 2 entries always suffice, so a second block is never needed.
    Entry* Take(const char* text, const Entry* used, std::size_t count, std::size_t& capacity) {
        if (block_ != nullptr) return nullptr;
        const std::size_t length = std::strlen(text);
        if (length > SIZE_MAX / sizeof(Entry) - 3) return nullptr;
        capacity = length + 3;
        block_ = static_cast<Entry*>(
            zelgeo::detail::ExpressionStorageFunctions().allocate(capacity * sizeof(Entry)));
        if (block_ != nullptr) std::memcpy(block_, used, count * sizeof(Entry));
        return block_;
    }

  private:
    Entry* block_ = nullptr;
};

// Rewrites the entries above i, left to right and compactly in place, into values. (Numbers
// never stand on the stack: they become values as they are pushed.)
int Reduce(Entry* st, std::size_t i, std::size_t& top) {
    // The usual handle first: value operator value.
    if (top == i + 3 && st[i + 1].kind == Kind::Value && IsBinary(st[i + 2].kind) &&
        st[i + 3].kind == Kind::Value) {
        top = i + 1;
        return Apply(st[i + 2].kind, st[i + 1].value, st[i + 3].value, st[i + 1].value);
    }
    std::size_t k = i + 1, w = i + 1;
    while (k <= top) {
        const Entry& e = st[k];
        const bool valueNext = k + 1 <= top && st[k + 1].kind == Kind::Value;
        double v = 0.0;
        if ((e.kind == Kind::Minus || e.kind == Kind::Plus) && valueNext) {
            v = e.kind == Kind::Minus ? -st[k + 1].value : st[k + 1].value;
            k += 2;
        } else if (e.kind == Kind::Open && valueNext && k + 2 <= top &&
                   st[k + 2].kind == Kind::Close) {
            v = st[k + 1].value;
            k += 3;
        } else if (e.kind == Kind::Value && k + 2 <= top && IsBinary(st[k + 1].kind) &&
                   st[k + 2].kind == Kind::Value) {
            const int status = Apply(st[k + 1].kind, e.value, st[k + 2].value, v);
            if (status != kOk) return status;
            k += 3;
        } else {
            return kSyntax;
        }
        st[w++] = Token(Kind::Value, v);
    }
    top = w - 1;
    return kOk;
}

constexpr std::size_t kLocalEntries = 64;

int Evaluate(const char* text, double& result) {
    Entry local[kLocalEntries];
    HeapBlock heap;
    Entry* st = local;
    std::size_t capacity = kLocalEntries;
    std::size_t top = 0;
    std::size_t topOperator = 0;  // the highest entry that is not a reduced value
    std::size_t open = 0;         // opening parentheses pushed and not yet closed
    st[0] = Token(Kind::End);
    Tokeniser tokens(text);
    Entry b = tokens.Next();
    for (;;) {
        // At the end every parenthesis still open is closed, innermost first: an end marker
        // pushed above it would end the parse with the values below it unreduced. A text of
        // opening parentheses alone holds no expression.
        if (b.kind == Kind::End && open > 0) {
            if (top == open) break;
            b = Token(Kind::Close);
        }
        // Neither the topmost operator nor a token has a negative priority, so the parse
        // ends only on two end markers.
        if (st[topOperator].onStack <= b.incoming) {
            if (b.kind == Kind::End && st[topOperator].kind == Kind::End) break;
            if (top + 1 == capacity) {
                st = heap.Take(text, st, top + 1, capacity);
                if (st == nullptr) return kNoStorage;
            }
            if (b.kind == Kind::Number) {
                // A number on top outranks every incoming token and the entry below it
                // ranks under a number, so the next step would reduce the number alone: to a
                // value, or to a syntax error when values lie below it. Done here at once.
                if (top != topOperator) return kSyntax;
                st[++top] = Token(Kind::Value, b.value);
            } else {
                topOperator = ++top;
                st[top] = b;
                if (b.kind == Kind::Open) ++open;
                if (b.kind == Kind::Close && open > 0) --open;
            }
            b = tokens.Next();
            continue;
        }
        // The handle: from the topmost operator down to the first operator i that ranks under
        // the one above it. topOperator > 0 here: the bottom marker ranks under every token.
        std::size_t j = topOperator, i;
        for (;;) {
            i = j - 1;
            while (i > 0 && st[i].kind == Kind::Value)
                --i;
            if (st[i].onStack < st[j].incoming) break;
            if (i == 0) return kSyntax;
            j = i;
        }
        const int status = Reduce(st, i, top);
        if (status != kOk) return status;
        topOperator = i;  // only values are left above it
    }
    result = 0.0;
    for (std::size_t k = 1; k <= top; ++k) {
        if (st[k].kind == Kind::Value) {
            result = st[k].value;
            break;
        }
    }
    return kOk;
}

}  // namespace

int EvaluateByReduction(const char* text, double& result) {
    return Evaluate(text, result);
}

}  // namespace zelgeo::expression
