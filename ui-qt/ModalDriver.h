// Acts on modal windows as they open, for runs without a user (the tests, the screenshots):
// a queue of steps, each waiting for the modal window of an object name to be on top and
// then acting on it. Everything modal runs inside the caller's calls, so the driver polls
// from fresh timers that the nested event loops of those windows deliver. A watchdog ends
// a run that waits too long for a step's window, or that has a modal window open which no
// step expects: it records the failure and closes every modal window, so no run can hang.
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <string>

class QTimer;
class QWidget;

namespace pelmora::uiqt {

class ModalDriver final : public QObject {
    Q_OBJECT

  public:
    using Action = std::function<void(QWidget&)>;

    // watchdogMs: how long the queue may wait for its next window before the run is failed.
    explicit ModalDriver(int watchdogMs = 20000, QObject* parent = nullptr);
    ~ModalDriver() override;

    // When the modal window objectName is on top, act on it. The action may open further
    // modal windows; the steps queued after it are then taken inside them.
    void Expect(const QString& objectName, Action action);
    // Waits, inside an event loop, until every step has been taken (or the watchdog fired).
    void WaitUntilDone();

    bool done() const { return steps_.empty(); }
    // Empty while nothing went wrong; else what was awaited and what was on top instead.
    const std::string& failure() const { return failure_; }
    // Records a failure (an action found something it did not expect) and stops.
    void Fail(const std::string& why);

  private:
    struct Step {
        QString window;
        Action action;
    };
    void Schedule();
    void Poll();
    void Watchdog();

    std::deque<Step> steps_;
    std::string failure_;
    QTimer* watchdog_;
    int watchdogMs_;
};

// What a run cannot wait for: closes every modal window (forms through their close box).
void CloseModalWindows();

}  // namespace pelmora::uiqt
