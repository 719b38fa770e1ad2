#pragma once
// A form's timer. While enabled with an interval above 0 it queues a tick every interval; a tick
// is an ordinary event and runs between the others. Setting the interval, even to the value it
// has, restarts the period from now. At most one tick of a timer waits in the queue; disabling
// the timer or setting the interval to 0 withdraws it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace peilrad {

class Form;

class Timer {
public:
    Timer(Form& form, std::string name);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }

    int interval() const { return intervalMs_; }
    void setInterval(int ms);  // ms < 0 counts as 0
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);  // enabling a disabled timer starts the period from now

    std::function<void()> onTick;

    // When the next tick is due, in clock nanoseconds; nullopt while it cannot fire.
    std::optional<std::int64_t> deadline() const { return deadline_; }

private:
    friend class EventLoop;
    void rearm();
    void withdraw();

    Form& form_;
    std::string name_;
    int intervalMs_ = 0;
    bool enabled_ = true;
    std::optional<std::int64_t> deadline_;
    std::uint64_t queuedSerial_ = 0;  // serial of the tick waiting in the queue, 0 if none
};

}  // namespace peilrad
