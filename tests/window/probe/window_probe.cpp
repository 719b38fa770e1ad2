// A test form in a real window for the window tests: it logs every key and mouse event, one
// line each, to the file named by argv[1] (key-downs with their arrival and handling times),
// busy-waits 0.6 s on F3, opens the program's message box on F5 (logging where its frame and
// OK button lie, and when it returns), and on F2 writes its composed screen (raw 0x00RRGGBB
// words, row by row) to argv[2] for comparison with a screenshot.

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "platform/environment.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/headless/backend_factory.h"
#include "platform/label.h"
#include "platform/message_box.h"

namespace peilrad {
namespace {

// A form whose paint is a fixed scene and whose input handlers each write one log line, so a test
// can match what it sends against what the form received.
class ProbeForm : public Form {
public:
    // The caller keeps ownership of log and closes it after run returns; dumpFile is opened only
    // when F2 arrives.
    ProbeForm(EventLoop& loop, std::FILE* log, std::string dumpFile)
        : Form(loop, "ProbeForm"),
          LabelA(*this, "LabelA"),
          LabelB(*this, "LabelB"),
          log_(log),
          dumpFile_(std::move(dumpFile)) {
        // Two 120x40 labels at top 40: a yellow "A" from left 200 and a magenta "B" from left 360,
        // and only B gets a single border.
        setBackColour(Rgb{0, 96, 160});
        setUp(LabelA, 200, Rgb{255, 255, 0}, "A");
        setUp(LabelB, 360, Rgb{255, 0, 255}, "B");
        LabelB.border = LabelBorder::FixedSingle;
    }

    Label LabelA;
    Label LabelB;

    // Each line is flushed at once, so the log is complete up to the last event even if the
    // process ends before fclose.
    void note(const std::string& line) {
        std::fprintf(log_, "%s\n", line.c_str());
        std::fflush(log_);
    }

protected:
    void Form_Activate() override { note("activate"); }
    // A red box, a circle centred at (100,200) with radius 40 and a white outline, filled green
    // because fill mode and colour are set before it, then bold white text from (20,300).
    void Form_Paint() override {
        surface().fillBox(20, 20, 119, 79, Rgb{255, 0, 0});
        surface().setFillMode(FillMode::Solid);
        surface().setFillColour(Rgb{0, 200, 0});
        surface().circle(100, 200, 40, Rgb{255, 255, 255});
        surface().setForeColour(Rgb{255, 255, 255});
        surface().setFont(FontSpec{"Arial", 14, true, 0});
        surface().moveTo(20, 300);
        surface().print("peilrad window test");
        note("paint");
    }
    void Form_KeyDown(int keyCode, int shift) override {
        char times[64];
        // eventTime is when the key arrived and now is when it is handled, so a key queued behind
        // the F3 busy wait shows about 0.6 s between the two.
        std::snprintf(times, sizeof times, " at %.6f handled %.6f", loop().eventTime(), loop().now());
        note("keydown " + std::to_string(keyCode) + " " + std::to_string(shift) + times);
        // Codes 113, 114 and 116 are F2, F3 and F5; the keydown line is written first, so it
        // always comes before any dump or box lines.
        if (keyCode == 113) dump();                // F2
        if (keyCode == 114) loop().busyWait(0.6);  // F3: busy, as the needle swing is
        if (keyCode == 116) openBox();             // F5
    }
    void Form_KeyUp(int keyCode, int shift) override {
        note("keyup " + std::to_string(keyCode) + " " + std::to_string(shift));
    }
    void Form_KeyPress(int keyAscii) override { note("keypress " + std::to_string(keyAscii)); }
    void Form_MouseDown(int button, int, double x, double y) override {
        note("form down " + std::to_string(button) + " " + std::to_string(static_cast<int>(x)) + " " +
             std::to_string(static_cast<int>(y)));
    }
    void Form_DblClick() override { note("form dblclick"); }

private:
    void setUp(Label& l, double left, Rgb back, const char* text) {
        l.left = left;
        l.top = 40;
        l.width = 120;
        l.height = 40;
        l.backColour = back;
        l.caption = text;
        l.alignment = Alignment::Center;
        l.font = FontSpec{"Arial", 14.25, false, 0};
        // The handlers capture this and the label by reference; both labels are members of this
        // form, so they last as long as the handlers can run.
        l.onMouseDown = [this, &l](const MouseEvent&) { note(l.name() + " down"); };
        l.onMouseUp = [this, &l](const MouseEvent&) { note(l.name() + " up"); };
        l.onClick = [this, &l] { note(l.name() + " click"); };
        l.onDblClick = [this, &l] { note(l.name() + " dblclick"); };
    }
    void openBox() {
        const char* title = "Fehler";
        const char* text = "peilrad\nform1:load\nDatei nicht gefunden\nC:\\kurs\\CVOR";
        {
            // This box is built only to read its layout with the same title and text; the braces
            // destroy it before the real box is opened.
            MessageBoxForm sizing(loop(), title, text);
            note("box frame " + rect(sizing.layout().frame) + " ok " + rect(sizing.layout().ok));
        }
        loop().messageBox(text, title);
        // Written only when messageBox returns, which marks when the box was closed.
        note("box returned");
    }
    // Left, top, right, bottom joined by spaces; a rect of 10,20,110,60 gives "10 20 110 60".
    static std::string rect(const PixelRect& r) {
        return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
               std::to_string(r.bottom);
    }
    void dump() {
        // The composed screen's pixel words are written as they lie in memory, four bytes each,
        // with no header, so the width and height logged below are needed to read the rows back.
        const Surface& s = loop().composeScreen();
        std::ofstream out(dumpFile_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(s.pixels().data()),
                  static_cast<std::streamsize>(s.pixels().size() * sizeof(std::uint32_t)));
        note("dumped " + std::to_string(s.width()) + "x" + std::to_string(s.height()));
    }

    std::FILE* log_;
    std::string dumpFile_;
};

}  // namespace
}  // namespace peilrad

// Exit 2 for too few arguments or a log that cannot be opened, 1 when setup or the loop throws,
// and otherwise the status that run returns.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_probe LOGFILE DUMPFILE\n");
        return 2;
    }
    std::FILE* log = std::fopen(argv[1], "w");
    if (!log) return 2;
    try {
        auto backend = peilrad::makeBackend(peilrad::Environment::fromProcess());
        peilrad::EventLoop loop(*backend);
        peilrad::ProbeForm form(loop, log, argv[2]);
        // Closing the window is logged and asks the loop to end with status 0.
        loop.onCloseRequest = [&] {
            form.note("close");
            loop.endProgram(0);
        };
        int status = loop.run(form);
        std::fclose(log);
        return status;
    } catch (const std::exception& e) {
        // The exception is reported in the log rather than on stderr, and the log is then closed.
        std::fprintf(log, "error %s\n", e.what());
        std::fclose(log);
        return 1;
    }
}
