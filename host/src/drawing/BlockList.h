// A list whose elements never move once added: first an arena of the size reserved before
// anything was added (a reader that counted what it will add takes one allocation for all of
// it), then blocks of a fixed number of elements for what comes after. It grows without
// holding a second copy of itself at each growth, and past the arena keeps at most one
// block's room unused. Reads as a vector does: by index, by iteration, size, front and back.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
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

    BlockList() = default;
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;
    // The elements stay where they are: the arena and the blocks change hands.
    BlockList(BlockList&& other) noexcept
        : arena_(std::exchange(other.arena_, nullptr)),
          arenaSize_(std::exchange(other.arenaSize_, 0)),
          blocks_(std::move(other.blocks_)),
          size_(std::exchange(other.size_, 0)) {
        other.blocks_.clear();
    }
    BlockList& operator=(BlockList&& other) noexcept {
        if (this != &other) {
            Release();
            arena_ = std::exchange(other.arena_, nullptr);
            arenaSize_ = std::exchange(other.arenaSize_, 0);
            blocks_ = std::move(other.blocks_);
            other.blocks_.clear();
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~BlockList() { Release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return i < arenaSize_ ? arena_[i] : InBlock(i - arenaSize_); }
    const T& operator[](std::size_t i) const {
        return i < arenaSize_ ? arena_[i] : InBlock(i - arenaSize_);
    }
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
        if (size_ < arenaSize_) {
            T* added = std::construct_at(arena_ + size_, std::forward<A>(args)...);
            ++size_;
            return *added;
        }
        if (size_ - arenaSize_ == blocks_.size() * kBlock) {
            blocks_.emplace_back();
            blocks_.back().reserve(kBlock);  // filled up to here, never beyond: never moves
        }
        T& added = blocks_.back().emplace_back(std::forward<A>(args)...);
        ++size_;
        return added;
    }
    // Room for this many elements in all. While the list is empty that is an arena of that
    // size, made at once (its memory used only as it fills); once it holds elements, which
    // stay where they are, room in the list of blocks, which come as needed.
    void reserve(std::size_t n) {
        if (size_ == 0 && n > arenaSize_) {
            Release();
            arena_ = std::allocator<T>().allocate(n);
            arenaSize_ = n;
        } else if (n > arenaSize_) {
            blocks_.reserve((n - arenaSize_ + kBlock - 1) / kBlock);
        }
    }
    // The elements from index `from` on leave the list, moved out in order.
    std::vector<T> TakeFrom(std::size_t from) {
        std::vector<T> taken;
        if (from >= size_) return taken;
        taken.reserve(size_ - from);
        for (std::size_t i = from; i < size_; ++i)
            taken.push_back(std::move((*this)[i]));
        for (; size_ > from && size_ > arenaSize_; --size_) {
            blocks_.back().pop_back();
            if (blocks_.back().empty()) blocks_.pop_back();
        }
        for (; size_ > from; --size_)
            std::destroy_at(arena_ + size_ - 1);
        // Emptied (a reading taken back whole), the list gives its memory back as blocks do.
        if (size_ == 0) Release();
        return taken;
    }

  private:
    T& InBlock(std::size_t i) { return blocks_[i >> kBlockShift][i & (kBlock - 1)]; }
    const T& InBlock(std::size_t i) const { return blocks_[i >> kBlockShift][i & (kBlock - 1)]; }
    // Every element goes, in order, and the arena with them.
    void Release() noexcept {
        if (arena_) {
            std::destroy_n(arena_, std::min(size_, arenaSize_));
            std::allocator<T>().deallocate(arena_, arenaSize_);
        }
        blocks_.clear();
        arena_ = nullptr;
        arenaSize_ = size_ = 0;
    }

    T* arena_ = nullptr;  // the first arenaSize_ elements' room
    std::size_t arenaSize_ = 0;
    std::vector<std::vector<T>> blocks_;  // the elements after the arena
    std::size_t size_ = 0;
};

}  // namespace zelsim
