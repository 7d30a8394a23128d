/*
 * Takes queued steps from a chain of single-shot timers, each poll arming the next, so polling
 * carries on inside nested modal loops. A poll runs the front step once the active modal window
 * bears its object name and is the active window; otherwise it leaves the watchdog running. A
 * timeout goes through Fail, which empties the queue, and the polls after it close the modal
 * windows.
 */
#include "ui-qt/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "ui-qt/FormWindow.h"

namespace pelmora::uiqt {
namespace {

constexpr int kPollMs = 5;

QString Describe(const QWidget* w) {
    if (w == nullptr) return QStringLiteral("no modal window");
    return QStringLiteral("the window ") + w->objectName() + QStringLiteral(" \"") +
           w->windowTitle() + QLatin1Char('"');
}

}  // namespace

void CloseModalWindows() {
    // Inner windows first; each close unwinds one modal loop.
    for (int guard = 0; guard < 64; ++guard) {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr) return;
        // FormWindow is a QDialog too, so it has to be tested first: it goes through its close
        // event, where other dialogs are rejected.
        if (qobject_cast<FormWindow*>(w) != nullptr)
            w->close();
        else if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        QCoreApplication::processEvents();
        // A window that stayed open would be found again in each round; hiding it lets the next
        // round reach the one below.
        if (QApplication::activeModalWidget() == w) w->hide();
    }
}

ModalDriver::ModalDriver(int watchdogMs, QObject* parent)
    : QObject(parent), watchdog_(new QTimer(this)), watchdogMs_(watchdogMs) {
    watchdog_->setSingleShot(true);
    connect(watchdog_, &QTimer::timeout, this, [this] { Watchdog(); });
    Schedule();
}

ModalDriver::~ModalDriver() = default;

void ModalDriver::Expect(const QString& objectName, Action action) {
    steps_.push_back({objectName, std::move(action)});
}

void ModalDriver::Schedule() {
    QTimer::singleShot(kPollMs, this, [this] { Poll(); });
}

void ModalDriver::Poll() {
    QWidget* top = QApplication::activeModalWidget();
    if (top != nullptr && !top->isVisible()) top = nullptr;
    // The first failure is final: steps queued later are not taken, but polling goes on so that
    // windows opening afterwards are closed too.
    if (!failure_.empty()) {
        if (top != nullptr) CloseModalWindows();
        Schedule();
        return;
    }
    if (top == nullptr && steps_.empty()) {
        watchdog_->stop();  // nothing waits for anything
        Schedule();
        return;
    }
    if (top == nullptr || steps_.empty() || top->objectName() != steps_.front().window) {
        // Waiting for the next step's window, or a window is open that no step expects.
        if (!watchdog_->isActive()) watchdog_->start(watchdogMs_);
        Schedule();
        return;
    }
    if (!top->isActiveWindow()) {
        // Acts as the user would: on the window that has come to the front.
        if (!watchdog_->isActive()) watchdog_->start(watchdogMs_);
        top->activateWindow();
        Schedule();
        return;
    }
    // The step is taken off and the next poll armed before the action runs: the action may open a
    // modal window and not return until a later step has closed it.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    watchdog_->start(watchdogMs_);  // the next window gets its own time
    Schedule();
    step.action(*top);
}

void ModalDriver::Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
    steps_.clear();
}

void ModalDriver::Watchdog() {
    QWidget* top = QApplication::activeModalWidget();
    // The queue may have been emptied and the windows closed since the timer started; that is no
    // failure.
    if (steps_.empty() && top == nullptr) return;
    Fail(steps_.empty() ? "no step for " + Describe(top).toStdString()
                        : "waited in vain for the window " + steps_.front().window.toStdString() +
                              "; on top: " + Describe(top).toStdString());
}

void ModalDriver::WaitUntilDone() {
    QEventLoop loop;
    QTimer check;
    connect(&check, &QTimer::timeout, &loop, [&] {
        if (steps_.empty() || !failure_.empty()) loop.quit();
    });
    check.start(kPollMs);
    // With nothing to wait for, the loop is not entered. Otherwise a quit takes effect only after
    // modal loops nested inside this one have returned.
    if (steps_.empty() || !failure_.empty()) return;
    loop.exec();
}

}  // namespace pelmora::uiqt
