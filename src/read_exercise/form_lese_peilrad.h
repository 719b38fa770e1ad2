#pragma once
// FormLesePeilrad, the read exercise: a compass on the left (dial, housing with its travel
// arrow, needle, all turned by the compass rotation), the eight direction names on the right,
// and the trainee chooses the direction that the travel arrow points to, read against the
// needle.
//
// An item runs: LesabNextPeilrad draws it and makes it answerable (LabelOK shown); keys, presses
// on the list or LabelOK confirm the selected entry (answer_entry.cpp); feedback judges it,
// marks the right entry with an arrow and shows the verdict (LabelWeiter shown); a continue key
// or LabelWeiter leads to the next item. Blocks, counters, the results record and the trial log
// are the shared ExerciseBlock's. The cancel keys and the cancel mark act in every state.

#include <cstdint>
#include <functional>

#include "exercise/block.h"
#include "platform/form.h"
#include "platform/label.h"
#include "read_exercise/direction_list.h"
#include "run/program.h"

namespace peilrad {

// What the item on the screen asks; its indices carry over to the next item's draw.
struct ReadItem {
    std::int16_t needleIndex = 0;
    std::int16_t prevNeedleIndex = 0;  // 0 at program start
    std::int16_t housingIndex = 0;
    std::int16_t prevHousingIndex = 0;  // 0 at program start
    std::int16_t answerIndex = 0;       // list entry answerIndex + 1 is right
};

class FormLesePeilrad : public Form {
public:
    // showSampleEnd shows the sample-phase screen modally; this form's activation after it has
    // closed starts the main block.
    FormLesePeilrad(EventLoop& loop, Program& program, std::function<void()> showSampleEnd);

    Label LabelOK;
    Label LabelWeiter;
    Label Labelfeedback;
    Label LabelCancel;
    Label LabelAufno;

    // The next item of the block, or the end of the block after its last item.
    void LesabNextPeilrad();
    // Moves the selection frame from itmold to selectedEntry.
    void MarkEntry();
    // Judges the selected entry: the item's answer.
    void feedback();

    const DirectionList& list() const { return list_; }
    const ReadItem& item() const { return item_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    void Form_KeyDown(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_DblClick() override;

private:
    void clearForItem();
    void drawListNames();
    void LabelOk_Click();
    void LabelWeiter_Click();
    void LabelCancel_Click();
    void initialKey(int keyCode);
    // Steps of a press heard at (iim, jjm): frames the entry under it or, when it is framed
    // already, answers with it.
    void pressOnList();

    Program& program_;
    ExerciseBlock block_;
    DirectionList list_;
    ReadItem item_;
    std::int16_t fss_ = 0;  // font size of the list names, whole points
    std::int16_t iim_ = 0;  // pixel position of the last press on the form
    std::int16_t jjm_ = 0;
    // Whether the last press on the form came while the item was answerable, and where the
    // last press that came otherwise was.
    bool pressHeard_ = false;
    std::int16_t ignoredPressX_ = 0;
    std::int16_t ignoredPressY_ = 0;
    // True from load and while the sample-phase screen is open: the next activation starts a
    // block. Any other activation (a message box closing) must not restart the running block.
    bool blockDue_ = false;
};

}  // namespace peilrad
