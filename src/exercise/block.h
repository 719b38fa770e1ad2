#pragma once
// The block logic both exercise forms share. A block runs from start() through itemCount items;
// nextItem() counts each one and, after the last, ends the block: a sample block hands over to
// the sample-phase screen (the exercise form's activation then starts the main block), a main
// block computes the result fields, writes the results record and ends the program. Each answer
// goes through score(): counters, sums, the two lists, the half-time values, the praise sound and
// the trial log. Only what the two exercises draw and judge differently lives in their forms.
//
// Times: the answer clock starts when the item's whole picture has been presented (itemShown),
// and an answer's time runs to the arrival stamp of the event that gave it, not to the moment
// its handler ran.

#include <cstdint>
#include <functional>
#include <string>

#include "exercise/trial_log.h"
#include "platform/event_loop.h"
#include "platform/label.h"
#include "run/program.h"

namespace peilrad {

// What a judged answer shows: the verdict text and its colour number.
struct Verdict {
    std::string caption;
    int colourNumber = 0;
};

class ExerciseBlock {
public:
    // readExercise: the read exercise sets resultConstant at each block start, the set exercise
    // leaves it. showSampleEnd shows the sample-phase screen modally.
    ExerciseBlock(Program& program, EventLoop& loop, bool readExercise, std::function<void()> showSampleEnd);

    // Form_Load: while the sample phase is on, the first block runs with the sample item count.
    void loadCounts();
    // Form_Activate: itemNo 0, then ResetBlock; the half-time values back to their start values.
    void start();
    // Counts the next item. False when the block was over: the block has then been ended (the
    // sample-phase screen has been shown and closed, or the program has ended).
    bool nextItem();

    // "3/10", with the first character of the sample title during the sample block.
    std::string counterText() const;

    // The item is on the screen: presents it and starts the answer clock.
    void itemShown();
    double itemStart() const { return itemStart_; }
    // Seconds from itemShown to the arrival of the event being handled, single precision; an
    // event that arrived before the item was shown (typed during the swing) counts as 0.
    float responseTime() const;

    // Adds one answer to the block and returns the verdict to show. `row` carries the item's
    // facts for the trial log; its error and time are filled in here.
    Verdict score(std::int16_t angularError, float responseTime, TrialRow row);

    // The verdict in its colour on the feedback label, shown.
    void showVerdict(const Verdict& verdict, Label& Labelfeedback) const;

    // The result fields of a completed main block. A mean whose divisor is 0 (a block of one
    // item or of none) keeps its start value, so the record never holds a NaN or an infinity.
    static void computeMeans(RunResults& r, std::int16_t itemCount);

private:
    void endBlock();

    Program& p_;
    EventLoop& loop_;
    bool readExercise_;
    std::function<void()> showSampleEnd_;
    double itemStart_ = 0;
    bool trialLogFailed_ = false;
};

// halfCount of a block: itemCount / 2 rounded half to even (5 -> 2, 7 -> 4, 1 -> 0).
std::int16_t halfCountOf(std::int16_t itemCount);

}  // namespace peilrad
