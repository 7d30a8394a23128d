// A drawing loaded on a thread of its own while the window stays live: the window paints and
// turns its event loop but takes no input, a wait cursor shows, and for a drawing of more
// than kProgressEntities entities a progress bar in the status bar follows the reading and
// the indexing for snapping.
#pragma once

#include <QMainWindow>
#include <QProgressBar>
#include <functional>

#include "drawing/LoadProgress.h"

namespace zelsim::gui {

class DrawingLoader {
  public:
    // The bar goes into the window's status bar (object name LoadProgress), hidden.
    explicit DrawingLoader(QMainWindow& window);

    // Runs load on a worker thread until it returns and rethrows what it threw. The
    // progress it is given is shown as it goes.
    void Run(const std::function<void(LoadProgress&)>& load);
    bool loading() const { return loading_; }
    QProgressBar& bar() { return *bar_; }

  private:
    QMainWindow& window_;
    QProgressBar* bar_;
    bool loading_ = false;
};

}  // namespace zelsim::gui
