/*
 * Runs a load function on a worker thread while the calling thread turns a local event loop, so
 * the window goes on painting. A timer polls the shared LoadProgress for the status bar. The
 * worker ends the loop when it is done, and the window is put back in order before a failure is
 * rethrown.
 */
#include "DrawingLoader.h"

#include <QApplication>
#include <QEventLoop>
#include <QStatusBar>
#include <QTimer>
#include <exception>
#include <thread>

namespace zelsim::gui {
namespace {

QString StageText(LoadProgress::Stage stage) {
    return stage == LoadProgress::Stage::Reading ? QString::fromUtf8("図面を読み込み中… %p%")
                                                 : QString::fromUtf8("スナップの索引を作成中… %p%");
}

}  // namespace

DrawingLoader::DrawingLoader(QMainWindow& window)
    : window_(window), bar_(new QProgressBar(&window)) {
    bar_->setObjectName(QStringLiteral("LoadProgress"));
    bar_->setRange(0, 1000);
    bar_->setTextVisible(true);
    bar_->setMinimumWidth(260);
    bar_->hide();
    window_.statusBar()->addPermanentWidget(bar_);
}

void DrawingLoader::Run(const std::function<void(LoadProgress&)>& load) {
    LoadProgress progress;
    std::exception_ptr failure;
    QEventLoop loop;
    loading_ = true;
    std::thread worker([&] {
        try {
            load(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so quit runs in the loop's own thread. A load that ends before exec() starts is
        // not missed: the call waits in the queue.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, bar_, [&] {
        // The bar stays hidden until the progress asks to be shown.
        if (!progress.Shown() || progress.stage() == LoadProgress::Stage::Done) return;
        bar_->setFormat(StageText(progress.stage()));
        bar_->setValue(progress.PerMille());
        bar_->show();
    });
    tick.start();
    // The window paints while it waits, but nothing may reach the drawing being replaced.
    const bool enabled = window_.isEnabled();
    window_.setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec();
    // After the join the worker no longer touches failure, progress or loop, which it holds by
    // reference.
    worker.join();
    tick.stop();
    QApplication::restoreOverrideCursor();
    window_.setEnabled(enabled);
    bar_->hide();
    bar_->reset();
    loading_ = false;
    // Last, so that a failed load also leaves the window enabled and the cursor restored.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace zelsim::gui
