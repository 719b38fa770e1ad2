// The read exercise's input: moving the selection over the direction list and confirming it
// while the item is answerable (LabelOK visible), the continue keys and LabelWeiter during the
// feedback (LabelWeiter visible), the cancel keys and LabelCancel always. While an item is being
// drawn both labels are hidden, so input taken up by its event pumps does nothing but cancel.

#include "platform/event_loop.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/utf8.h"
#include "read_exercise/form_lese_peilrad.h"
#include "read_exercise/oem_upper.h"
#include "run/run_end.h"
#include "texts/flags.h"

namespace peilrad {

void FormLesePeilrad::Form_KeyDown(int keyCode, int shift) {
    if (isCancelKey(program_.settings, keyCode, shift)) {
        LabelCancel_Click();
        return;
    }
    if (LabelWeiter.visible()) {
        if (isContinueKey(program_.texts, keyCode)) LabelWeiter_Click();
        return;
    }
    if (!LabelOK.visible()) return;
    DirectionList& l = list_;
    switch (keyCode) {
        case vk::left:
        case vk::up:
            if (l.selectedEntry > 1) {
                --l.selectedEntry;
                MarkEntry();
            }
            return;
        case vk::right:
        case vk::down:
            if (l.selectedEntry < l.rowCount) {
                ++l.selectedEntry;
                MarkEntry();
            }
            return;
        case vk::tab:
            // Tab cycles through the list; the arrow keys stop at its ends.
            if (shift & keymod::shift) {
                l.selectedEntry = l.selectedEntry > 1 ? toInt16(l.selectedEntry - 1) : l.rowCount;
            } else {
                l.selectedEntry = l.selectedEntry < l.rowCount ? toInt16(l.selectedEntry + 1) : 1;
            }
            MarkEntry();
            return;
        case vk::enter:
            LabelOk_Click();
            return;
        case vk::shift:
        case vk::control:
        case vk::menu:
            // A modifier pressed on its way to Shift+Tab or a cancel key is no letter: no warning.
            return;
        default:
            initialKey(keyCode);
    }
}

void FormLesePeilrad::initialKey(int keyCode) {
    const std::string letter = toOemUpper(encodeUtf8(std::u32string(1, ansiCharOf(keyCode))));
    const std::int16_t p = entryByInitial(list_, decodeUtf8(letter));
    if (p < 1) {
        const std::string& warn = program_.settings.warnSoundFile;
        if (program_.services.playSound && !warn.empty())
            program_.services.playSound(program_.services.pathOf(warn));
        return;
    }
    if (p != list_.selectedEntry) {
        list_.selectedEntry = p;
        MarkEntry();
    }
}

void FormLesePeilrad::Form_MouseDown(int button, int shift, double x, double y) {
    (void)button, (void)shift;  // any button, any modifier
    pressHeard_ = LabelOK.visible();
    if (!pressHeard_) {
        // Kept for a double click that this press begins: its second press is then the first
        // one the item hears.
        ignoredPressX_ = toInt16(x);
        ignoredPressY_ = toInt16(y);
        return;
    }
    iim_ = toInt16(x);
    jjm_ = toInt16(y);
    pressOnList();
}

void FormLesePeilrad::pressOnList() {
    const std::int16_t k = entryAt(list_, program_.metrics, iim_, jjm_);
    if (k == 0) return;
    list_.selectedEntry = k;
    // A press on the framed entry answers; a press on another one frames it.
    if (k == list_.itmold) {
        LabelOk_Click();
    } else {
        MarkEntry();
    }
}

void FormLesePeilrad::Form_DblClick() {
    if (!LabelOK.visible()) return;
    if (!pressHeard_) {
        // The first press came while the item was drawn and was ignored; iim and jjm still hold
        // a press of the item before, and a double click with them would answer with an entry
        // not touched now. The second press acts as a press of its own, within 4 pixels of the
        // first.
        pressHeard_ = true;
        iim_ = ignoredPressX_;
        jjm_ = ignoredPressY_;
    }
    // The first press of the double click has framed the entry under it, so this answers with
    // it. Unless a key has moved the frame in between: then the frame goes back to the entry
    // selected, so that the frame always shows what Enter would answer with.
    pressOnList();
}

void FormLesePeilrad::LabelOk_Click() {
    feedback();
}

void FormLesePeilrad::LabelWeiter_Click() {
    LesabNextPeilrad();
}

void FormLesePeilrad::LabelCancel_Click() {
    cancelAndEnd(program_, loop());
}

}  // namespace peilrad
