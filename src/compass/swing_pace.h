#pragma once
// What the needle swing needs from the window: a clock, a wait that handles no input, and
// presenting the form as it is drawn now. The program passes its event loop; tests pass a
// recorder.

namespace peilrad {

class EventLoop;

class SwingPace {
public:
    virtual ~SwingPace() = default;
    virtual double now() = 0;               // seconds, only differences matter
    virtual void wait(double seconds) = 0;  // no input is handled meanwhile
    virtual void present() = 0;             // the active form, on the screen now
};

class LoopPace final : public SwingPace {
public:
    explicit LoopPace(EventLoop& loop) : loop_(loop) {}
    double now() override;
    void wait(double seconds) override;
    void present() override;

private:
    EventLoop& loop_;
};

}  // namespace peilrad
