/*
 * Keeps one block's bookkeeping in the program's shared results and launch counts, which the
 * exercise forms also read. In the sample phase, loadCounts swaps the sample item count into
 * itemCount, and endBlock swaps it back after the last sample item, so the two swaps must stay
 * paired. score uses the current itemNo, so it belongs after the nextItem that counted the item.
 */
#include "exercise/block.h"

#include <algorithm>

#include "display/colours.h"
#include "display/values.h"
#include "platform/console.h"
#include "platform/numbers.h"
#include "platform/utf8.h"
#include "run/run_end.h"
#include "texts/flags.h"

namespace peilrad {

std::int16_t halfCountOf(std::int16_t itemCount) {
    return toInt16(roundHalfEven(itemCount / 2.0));
}

ExerciseBlock::ExerciseBlock(Program& program, EventLoop& loop, bool readExercise,
                             std::function<void()> showSampleEnd)
    : p_(program), loop_(loop), readExercise_(readExercise), showSampleEnd_(std::move(showSampleEnd)) {}

void ExerciseBlock::loadCounts() {
    // Outside the sample phase no swap happens, so the main count stays in place.
    if (p_.results.samplePhase) swapVals(p_.launch.itemCount, p_.launch.sampleItemCount);
}

void ExerciseBlock::start() {
    RunResults& r = p_.results;
    r.itemNo = 0;
    r.rightCount = 0;
    r.wrongCount = 0;
    r.errorSum = 0;
    r.halfCount = halfCountOf(p_.launch.itemCount);
    r.timeSum = 0;
    r.errorList.clear();
    r.timeList.clear();
    // The half-time values go back to their start values too: a block too short to reach its
    // half (one item or none) must not report those the sample block took.
    const RunResults fresh;
    r.meanErrorFirstHalf = fresh.meanErrorFirstHalf;
    r.wrongAtHalf = fresh.wrongAtHalf;
    r.errorSumAtHalf = fresh.errorSumAtHalf;
    r.timeAtHalf = fresh.timeAtHalf;
    if (readExercise_) r.resultConstant = 0.125;
}

bool ExerciseBlock::nextItem() {
    RunResults& r = p_.results;
    // toInt16 range-checks the step. With itemCount 3, the calls return true for items 1 to 3; the
    // fourth call finds itemNo 4 and ends the block.
    r.itemNo = toInt16(r.itemNo + 1);
    if (r.itemNo <= p_.launch.itemCount) return true;
    endBlock();
    return false;
}

void ExerciseBlock::endBlock() {
    RunResults& r = p_.results;
    if (r.samplePhase) {
        // The sample phase ends before the screen opens: a cancel there reports no answered item
        // either way, and the activation that follows its closing finds the main block's counts.
        r.lastItemAnswered = 0;
        r.samplePhase = false;
        swapVals(p_.launch.itemCount, p_.launch.sampleItemCount);
        if (showSampleEnd_) showSampleEnd_();
        return;
    }
    computeMeans(r, p_.launch.itemCount);
    resultsAndEnd(p_, loop_);
}

void ExerciseBlock::computeMeans(RunResults& r, std::int16_t itemCount) {
    const double n = itemCount;
    // With itemCount 5 and halfCount 2 the second half has 3 items, so its mean error is (errorSum
    // - errorSumAtHalf) / 3.
    const double secondHalf = itemCount - r.halfCount;
    if (n > 0) {
        r.meanError = r.errorSum / n;
        // Mean times are capped at 9999 seconds.
        r.meanTime = minOf(9999.0, r.timeSum / n);
    }
    if (secondHalf > 0) {
        r.meanErrorSecondHalf = (r.errorSum - r.errorSumAtHalf) / secondHalf;
        r.meanTimeSecondHalf = minOf(9999.0, (r.timeSum - r.timeAtHalf) / secondHalf);
    }
    if (r.halfCount > 0) r.meanTimeFirstHalf = minOf(9999.0, r.timeAtHalf / r.halfCount);
    // Divides the time of all answers by the number of right ones; -999 marks a block with no
    // right answer.
    r.meanTimeRight = r.rightCount == 0 ? -999 : minOf(9999.0, r.timeSum / r.rightCount);
}

std::string ExerciseBlock::counterText() const {
    std::string s = std::to_string(p_.results.itemNo) + "/" + std::to_string(p_.launch.itemCount);
    if (p_.results.samplePhase) s += firstCharacter(p_.texts.sampleTitle);
    return s;
}

void ExerciseBlock::itemShown() {
    // The item is presented before the clock is read, so drawing time is not counted.
    loop_.flush();
    itemStart_ = loop_.now();
}

float ExerciseBlock::responseTime() const {
    // An event stamped before itemStart_ would give a negative time, so it counts as 0.
    return static_cast<float>(std::max(0.0, loop_.eventTime() - itemStart_));
}

void ExerciseBlock::showVerdict(const Verdict& verdict, Label& Labelfeedback) const {
    Labelfeedback.foreColour = colourOf(p_.colours, verdict.colourNumber);
    Labelfeedback.caption = verdict.caption;
    Labelfeedback.show();
}

Verdict ExerciseBlock::score(std::int16_t angularError, float responseTime, TrialRow row) {
    RunResults& r = p_.results;
    Verdict v;
    // Only an exact direction is right. The verdict colour is number 10 for right and 12 for
    // wrong.
    if (angularError == 0) {
        r.rightCount = toInt16(r.rightCount + 1);
        if (bitSet(p_.settings.feedbackFlags, 0) && p_.services.playSound &&
            !p_.settings.praiseSoundFile.empty())
            p_.services.playSound(p_.services.pathOf(p_.settings.praiseSoundFile));
        v = {p_.texts.rightText, 10};
    } else {
        r.wrongCount = toInt16(r.wrongCount + 1);
        // Each "/" in entry 11 of taskLines becomes the error, so an error of 20 puts "20" where
        // the slash stood.
        v = {replaceAll(p_.task.taskLines[11], "/", std::to_string(angularError)), 12};
    }
    r.errorSum += angularError;
    r.timeSum += responseTime;
    r.errorList += numberText(angularError) + ",";
    r.timeList += numberText(responseTime) + ",";
    r.lastItemAnswered = r.itemNo;
    // Takes the snapshot after the answer to item halfCount. With halfCount 0 it never matches,
    // since itemNo is at least 1 here.
    if (r.itemNo == r.halfCount) {
        r.meanErrorFirstHalf = r.errorSum / r.itemNo;
        r.timeAtHalf = r.timeSum;
        r.errorSumAtHalf = r.errorSum;
        r.wrongAtHalf = r.wrongCount;
    }
    // Rows are written only when a log path is set. The item's own fields come from the caller and
    // are completed here.
    if (!p_.services.trialLog.empty()) {
        row.sample = r.samplePhase;
        row.item = r.itemNo;
        row.readExercise = readExercise_;
        row.errorDeg = angularError;
        row.timeS = responseTime;
        // Said once: a log that cannot take this row will not take the next ones either.
        if (!appendTrialRow(p_.services.trialLog, row) && !trialLogFailed_) {
            trialLogFailed_ = true;
            writeStderr(p_.services.programName +
                        ": Versuchsprotokoll nicht schreibbar: " + p_.services.trialLog.string() + "\n");
        }
    }
    return v;
}

}  // namespace peilrad
