#pragma once
// What a reading running on a worker thread hears from the window and tells it: a
// cancel, which the readers look at between one call into a format's library and the
// next, and how far the reading has come.

#include <atomic>
#include <functional>

namespace ravnalo {

class ReadControl {
public:
    // Called on the reading thread with the fraction done, 0 to 1, each time it has grown
    // by at least a two-hundredth; it must return quickly and throw nothing (what it throws
    // is dropped).
    using Progress = std::function<void(double fraction)>;

    ReadControl() = default;
    explicit ReadControl(Progress progress) : progress_(std::move(progress)) {}
    ReadControl(const ReadControl&) = delete;
    ReadControl& operator=(const ReadControl&) = delete;

    // From any thread: the reading ends at its next look, with no picture and no message.
    void cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

    // From the reading thread. A fraction below one already told is not told again.
    void report(double fraction) noexcept;

private:
    std::atomic<bool> cancelled_{false};
    Progress progress_;
    double told_ = -1;
};

} // namespace ravnalo
