// A list kept in blocks of a fixed number of elements: an element never moves once added, so
// the list grows without holding a second copy of itself at each growth and keeps at most one
// block's room unused. Reads as a vector does: by index, by iteration, size, front and back.
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace zelsim {

template <typename T>
class BlockList {
  public:
    static constexpr std::size_t kBlockShift = 9;
    static constexpr std::size_t kBlock = std::size_t{1} << kBlockShift;  // elements

    template <bool Const>
    class Iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;
        using List = std::conditional_t<Const, const BlockList, BlockList>;

        Iterator() = default;
        Iterator(List* list, std::size_t i) : list_(list), i_(i) {}
        operator Iterator<true>() const { return {list_, i_}; }

        reference operator*() const { return (*list_)[i_]; }
        pointer operator->() const { return &(*list_)[i_]; }
        reference operator[](difference_type n) const { return (*list_)[i_ + n]; }
        Iterator& operator++() { return ++i_, *this; }
        Iterator& operator--() { return --i_, *this; }
        Iterator operator++(int) { return {list_, i_++}; }
        Iterator operator--(int) { return {list_, i_--}; }
        Iterator& operator+=(difference_type n) { return i_ += n, *this; }
        Iterator& operator-=(difference_type n) { return i_ -= n, *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.i_ <=> b.i_; }

      private:
        List* list_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using value_type = T;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return blocks_[i >> kBlockShift][i & (kBlock - 1)]; }
    const T& operator[](std::size_t i) const { return blocks_[i >> kBlockShift][i & (kBlock - 1)]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void push_back(T&& value) { emplace_back(std::move(value)); }
    // Made in place at the end: no element to move in.
    template <typename... A>
    T& emplace_back(A&&... args) {
        if (size_ == blocks_.size() * kBlock) {
            blocks_.emplace_back();
            blocks_.back().reserve(kBlock);  // filled up to here, never beyond: never moves
        }
        T& added = blocks_.back().emplace_back(std::forward<A>(args)...);
        ++size_;
        return added;
    }
    // Room in the list of blocks for this many elements in all; the blocks come as needed.
    void reserve(std::size_t n) { blocks_.reserve((n + kBlock - 1) / kBlock); }
    // The elements from index `from` on leave the list, moved out in order.
    std::vector<T> TakeFrom(std::size_t from) {
        std::vector<T> taken;
        if (from >= size_) return taken;
        taken.reserve(size_ - from);
        for (std::size_t i = from; i < size_; ++i)
            taken.push_back(std::move((*this)[i]));
        while (size_ > from) {
            blocks_.back().pop_back();
            if (blocks_.back().empty()) blocks_.pop_back();
            --size_;
        }
        return taken;
    }

  private:
    std::vector<std::vector<T>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace zelsim
