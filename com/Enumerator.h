// The IEnumXxx pattern over a snapshot of items: Next, Skip, Reset, Clone. Items are
// AddRef'd copies held by the enumerator and handed out AddRef'd again.
#pragma once

#include <windows.h>

#include <unknwn.h>

#include <new>
#include <vector>

namespace pelmora::com {

// Traits: Copy(item) adds a reference; Drop(item) releases one.
template <typename Interface, const IID& kIid, typename Item, typename Traits>
class Enumerator final : public Interface {
  public:
    explicit Enumerator(std::vector<Item> items, size_t position = 0)
        : items_(std::move(items)), position_(position) {
        for (Item& i : items_)
            Traits::Copy(i);
    }
    ~Enumerator() {
        for (Item& i : items_)
            Traits::Drop(i);
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kIid)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }

    STDMETHODIMP Next(ULONG count, Item* out, ULONG* fetched) override {
        if (out == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
        ULONG n = 0;
        while (n < count && position_ < items_.size()) {
            out[n] = items_[position_++];
            Traits::Copy(out[n++]);
        }
        if (fetched != nullptr) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override {
        const size_t left = items_.size() - position_;
        position_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override {
        position_ = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(Interface** out) override {
        if (out == nullptr) return E_POINTER;
        *out = new (std::nothrow) Enumerator(items_, position_);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

  private:
    std::vector<Item> items_;
    size_t position_;
    ULONG refs_ = 1;
};

}  // namespace pelmora::com
