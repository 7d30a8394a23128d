// How far the loading of a drawing has come: the entities expected and those the store has
// taken so far, then the indexing for snapping. The store tells it while a reader fills it;
// any thread may read it (a window's progress bar, a line on the terminal).
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace zelsim {

// Drawings of more entities than this show how their loading goes.
inline constexpr std::size_t kProgressEntities = 100000;

class LoadProgress {
  public:
    enum class Stage : int { Reading, Indexing, Done };

    // The count of entities the reader announced.
    void Expect(std::size_t entities) { expected_.store(entities, std::memory_order_relaxed); }
    void Added() { added_.fetch_add(1, std::memory_order_relaxed); }
    void SetStage(Stage stage) { stage_.store(static_cast<int>(stage), std::memory_order_release); }

    std::size_t expected() const { return expected_.load(std::memory_order_relaxed); }
    std::size_t added() const { return added_.load(std::memory_order_relaxed); }
    Stage stage() const { return static_cast<Stage>(stage_.load(std::memory_order_acquire)); }
    // Whether the drawing is large enough to show its progress.
    bool Shown() const { return expected() > kProgressEntities; }
    // Per mille of the whole: reading the first 90 %, indexing the rest.
    int PerMille() const;
    // What is being done, for the terminal ("reading 45 % (450000 of 1000000 entities)").
    std::string Text() const;

  private:
    std::atomic<std::size_t> expected_{0};
    std::atomic<std::size_t> added_{0};
    std::atomic<int> stage_{0};
};

}  // namespace zelsim
