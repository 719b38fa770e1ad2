// The answer of a read item judged and shown: the marker arrow at the right entry, the verdict
// under the compass, and the answer added to the block.

#include "display/colours.h"
#include "platform/numbers.h"
#include "read_exercise/form_lese_peilrad.h"
#include "read_exercise/item_answer.h"
#include "read_exercise/pfeil.h"

namespace peilrad {

namespace {
constexpr int arrowColour = 10;  // also the right-answer message
}  // namespace

void FormLesePeilrad::feedback() {
    Program& p = program_;
    const ScreenMetrics& m = p.metrics;
    const float time = block_.responseTime();
    LabelOK.hide();
    const std::int16_t error = angularErrorOfEntry(list_.selectedEntry, item_.answerIndex);
    // The tip 10 design units left of the list, level with the middle of the right entry's row.
    pfeil(surface(), m, roundHalfEven(scalePosX(m, list_.listLeft - 10)),
          roundHalfEven(
              scalePosY(m, list_.listTop + list_.rowHeight / 2.0 + item_.answerIndex * list_.rowHeight)),
          colourOf(p.colours, arrowColour));

    TrialRow row;
    row.rotation = p.compass.compassRotation;
    row.needleIndex = item_.needleIndex;
    row.housingIndex = item_.housingIndex;
    row.answerIndex = item_.answerIndex;
    row.response = list_.selectedEntry;
    block_.showVerdict(block_.score(error, time, row), Labelfeedback);
    LabelWeiter.show();
}

}  // namespace peilrad
