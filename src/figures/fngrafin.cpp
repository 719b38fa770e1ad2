/*
 * Runs one figure string as a stream of comma-ended tokens, each a command letter with its first
 * number attached, drawing through the primitives and composite shapes on the shared FigureState.
 * fngrafin checks its own arguments and writes the pen, scales and rotation into the state. It
 * then lets a fresh Interpreter read tokens until the "*" mark. A command needing more values
 * pulls them with next() in the order they are written. A fault in any token throws a FaultSignal,
 * which fngrafin catches, reports to standard error and returns, while whatever was drawn before
 * the fault stays on the surface.
 */
#include "figures/fngrafin.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "figures/composite_shapes.h"
#include "platform/console.h"
#include "platform/numbers.h"

namespace peilrad {

namespace {

// Thrown inside one figure only; fngrafin turns it into its result.
struct FaultSignal {
    FigureFault fault;
    int position;
    // Every throw site passes a string literal here, and report copies it into the message.
    const char* what;
};

// No figure on any screen needs a value this large; refusing larger ones keeps every product
// of the geometry finite and every line the surface has to walk bounded.
constexpr double largestValue = 1.0e6;

struct Token {
    std::string_view text;
    int pos;  // 1-based position of text's first character in the figure string

    // Strips the command letter, so "L4" at position 9 gives "4" at position 10. An empty token
    // stays empty but still moves one position on, which only shows in the position a fault
    // reports.
    Token argument() const { return {text.empty() ? text : text.substr(1), pos + 1}; }
};

// Keeps nothing of its own beyond the two references: the pen, slots and tokPos all live in
// FigureState, so a figure's effects outlast the interpreter that ran it.
class Interpreter {
public:
    explicit Interpreter(const FigureContext& ctx) : ctx_(ctx), st_(ctx.state) {}

    // Upper and lower case share one command and lower only picks a variant, so a command that
    // ignores it treats both alike ("r" draws what "R" draws). The end mark needs its own comma
    // like any token, and nothing after "*," is read.
    void run() {
        for (;;) {
            Token tok = next();
            char first = tok.text.empty() ? '\0' : tok.text.front();
            bool lower = first >= 'a' && first <= 'z';
            char letter = lower ? static_cast<char>(first - 'a' + 'A') : first;
            if (letter == '*') return;
            command(letter, lower, tok);
        }
    }

private:
    [[noreturn]] static void fail(FigureFault fault, int position, const char* what) {
        throw FaultSignal{fault, position, what};
    }

    // pos is taken before nextToken moves tokPos, so it is where the failed read began. For
    // "L4,90,*" the third read starts at 7, inside the 7-character string but with no comma after
    // it, giving MissingComma at 7. For "L4,90," it starts at 7, past the end, giving
    // MissingEndMark.
    Token next() {
        int pos = st_.tokPos;
        std::optional<std::string_view> tok = nextToken(st_);
        if (!tok) {
            const std::string& text = st_.figStr[static_cast<std::size_t>(st_.figNo)];
            if (pos < 1 || static_cast<std::size_t>(pos) > text.size())
                fail(FigureFault::MissingEndMark, pos, "the figure ends without its end mark");
            fail(FigureFault::MissingComma, pos, "token without its comma");
        }
        return {*tok, pos};
    }

    static double real(Token t) {
        double v = leadingNumber(t.text);
        // The test is written negated so that a NaN fails it too.
        if (!(std::abs(v) <= largestValue)) fail(FigureFault::NumberOutOfRange, t.pos, "number too large");
        return v;
    }

    static double rounded(Token t) { return roundHalfEven(real(t)); }

    // A whole number kept in a 16-bit field.
    static int whole(double v, int pos) {
        // The range is -32768..32767 after rounding half to even: 32767.5 rounds to 32768 and
        // fails, while 32766.5 becomes 32766 and passes.
        double r = roundHalfEven(v);
        if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
            fail(FigureFault::NumberOutOfRange, pos, "whole number out of the 16-bit range");
        return static_cast<int>(r);
    }

    static int slot(Token t) {
        // real has already refused NaN and huge values, so k is finite and whole here and the cast
        // below is exact.
        double k = rounded(t);
        if (!(k >= 0 && k < FigureState::slotCount))
            fail(FigureFault::SlotOutOfRange, t.pos, "slot outside 0..26");
        return static_cast<int>(k);
    }

    // Callers pass a value already rounded or floored, and the cast drops any fraction left. With
    // penAllowed the lower bound is -1, which fillAt reads as the border colour, here always the
    // pen colour.
    static int colourNumber(double c, int pos, bool penAllowed) {
        if (!(c >= (penAllowed ? -1 : 0) && c <= 16))
            fail(FigureFault::ColourOutOfRange, pos, "colour number outside 0..16");
        return static_cast<int>(c);
    }
    static int colour(Token t) { return colourNumber(rounded(t), t.pos, false); }

    static int cornerCount(Token t) {
        double n = rounded(t);
        if (!(n >= 1 && n <= 12))
            fail(FigureFault::CountOutOfRange, t.pos, "polygon corner count outside 1..12");
        return static_cast<int>(n);
    }

    // Radius in figure units to pixels; radii use the horizontal scale only.
    double radius(double r) const { return 0.25 * st_.scale * r; }

    // Moves to the point the last stepPoint computed, drawing nothing.
    void penToNew() {
        st_.curX = st_.newX;
        st_.curY = st_.newY;
    }

    void command(char letter, bool lower, Token tok);
    void ellipse(bool arcOnly, Token arg);
    void circle(bool arcOnly, Token arg);
    void rectangle(char letter, Token arg);
    void chords(bool fromPen, Token arg);
    void emblem(bool turned, Token arg);
    void turtle(Token arg);
    void scatter(Token tok, Token arg);

    const FigureContext& ctx_;
    FigureState& st_;
};

void Interpreter::command(char letter, bool lower, Token tok) {
    const Token arg = tok.argument();
    switch (letter) {
        case 'A':
            // Angles here are the figure's rotation plus the value read, never relative to the
            // previous heading; only W turns from the heading it finds.
            st_.heading = st_.rotation + real(arg);
            break;
        case 'B':
            // Length first, then the angle from the next token; the pen moves without drawing, and
            // heading and segLen stay set for later commands such as W.
            st_.segLen = real(arg);
            st_.heading = st_.rotation + real(next());
            stepPoint(st_);
            penToNew();
            break;
        case 'C':
            st_.penColour = colour(arg);
            break;
        case 'D':
            // Scaled by the square root of 2 so that a diagonal spans a square of the given side:
            // D4,45 draws about 5.66 units, corner to corner of a 4-unit square.
            st_.segLen = real(arg) * std::sqrt(2.0);
            st_.heading = st_.rotation + real(next());
            drawStep(ctx_);
            break;
        case 'E':
            ellipse(lower, arg);
            break;
        case 'F': {
            // Rounded down, so that -1 (the pen colour) survives any fraction written after it.
            int c = colourNumber(std::floor(real(arg)), arg.pos, true);
            // Upper-case F always fills; lower-case f fills only when the caller enabled fills.
            fillAt(ctx_, st_.penColour, c, lower && !st_.fillFlag ? FillEnabled::No : FillEnabled::Yes);
            break;
        }
        case 'G': {
            // A slot never written in this figure holds whatever an earlier figure left there, or
            // 0.
            int k = slot(arg);
            st_.curX = st_.ptX[static_cast<std::size_t>(k)];
            st_.curY = st_.ptY[static_cast<std::size_t>(k)];
            break;
        }
        case 'I':
            chords(lower, arg);
            break;
        case 'J':
            emblem(lower, arg);
            break;
        case 'K':
            circle(lower, arg);
            break;
        case 'L':
            st_.segLen = real(arg);
            st_.heading = st_.rotation + real(next());
            drawStep(ctx_);
            break;
        case 'M': {
            int k = slot(arg);
            st_.ptX[static_cast<std::size_t>(k)] = st_.curX;
            st_.ptY[static_cast<std::size_t>(k)] = st_.curY;
            break;
        }
        case 'N':
            st_.segLen = real(arg);
            st_.heading = st_.rotation + real(next());
            stepPoint(st_);
            // Draws but leaves the current point where it was, so several N lines can fan out from
            // one point; newX/newY keep the far end.
            drawSegment(ctx_, st_.curX, st_.curY, st_.newX, st_.newY);
            break;
        case 'O': {
            int n = cornerCount(arg);
            double t1 = real(next());
            double t2 = real(next());
            double t3 = real(next());
            int c1 = colour(next());
            int c2 = colour(next());
            shadowPolygon(ctx_, n, t1, t2, t3, c1, c2);
            break;
        }
        case 'P':
            st_.curX = roundHalfEven(st_.curX);
            st_.curY = roundHalfEven(st_.curY);
            break;
        case 'Q':
            if (lower) {
                double r1 = real(arg);
                double r2 = real(next());
                int c1 = colour(next());
                int c2 = colour(next());
                shadowRing(ctx_, r1, r2, c1, c2);
            } else {
                double r = real(arg);
                int c1 = colour(next());
                int c2 = colour(next());
                shadowDisc(ctx_, r, c1, c2);
            }
            break;
        case 'R':
        case 'S':
        case 'T':
            rectangle(letter, arg);
            break;
        case 'V': {
            int n = cornerCount(arg);
            double t1 = real(next());
            double t2 = real(next());
            double t3 = real(next());
            polygonOutline(ctx_, n, t1, t2, t3);
            break;
        }
        case 'W':
            turtle(arg);
            break;
        case 'X':
            scatter(tok, arg);
            break;
        case 'Y': {
            // Returns to a stored point and then moves 4 units towards rotation + 180 without
            // drawing; heading and segLen stay changed for later commands.
            int k = slot(arg);
            st_.curX = st_.ptX[static_cast<std::size_t>(k)];
            st_.curY = st_.ptY[static_cast<std::size_t>(k)];
            st_.heading = st_.rotation + 180;
            st_.segLen = 4;
            stepPoint(st_);
            penToNew();
            break;
        }
        case 'Z':
            closeToSlot(ctx_, slot(arg));
            break;
        default:
            // The plain line form: the whole token is the length, so a digit, a sign or a
            // point starts a line, and any other start (or an empty token) gives length 0.
            st_.segLen = real(tok);
            st_.heading = st_.rotation + real(next());
            drawStep(ctx_);
            break;
    }
}

// Both radii are read before the zero check, so a missing second token is reported first. For rx 8
// and ry 4 at scale 2, r1 = 4 and r2 = 2 pixels, giving big = 4 and aspect = 0.5. A zero rx would
// divide by zero in the aspect; a zero ry is allowed.
void Interpreter::ellipse(bool arcOnly, Token arg) {
    double rx = real(arg);
    double ry = real(next());
    if (rx == 0) fail(FigureFault::FlatEllipse, arg.pos, "ellipse with horizontal radius 0");
    double r1 = radius(rx);
    double r2 = radius(ry);
    // The surface takes the larger radius and the ratio vertical / horizontal; the rotation
    // never turns the ellipse itself, only the ends of an arc.
    double big = r2 > r1 ? r2 : r1;
    double aspect = r2 / r1;
    if (arcOnly) {
        // Lower-case e reads two more angles, each turned by the rotation and brought into 0..360.
        int from = normAngle(st_.rotation + real(next()));
        int to = normAngle(st_.rotation + real(next()));
        drawArc(ctx_, st_.curX, st_.curY, big, from, to, aspect);
    } else {
        drawEllipse(ctx_, st_.curX, st_.curY, big, st_.penColour, aspect);
    }
}

void Interpreter::circle(bool arcOnly, Token arg) {
    double r = radius(real(arg));
    if (arcOnly) {
        int from = normAngle(st_.rotation + real(next()));
        int to = normAngle(st_.rotation + real(next()));
        drawArc(ctx_, st_.curX, st_.curY, r, from, to);
    } else {
        drawEllipse(ctx_, st_.curX, st_.curY, r, st_.penColour);
    }
}

// From the current point it draws h down (heading 270 points down the screen), w right and h back
// up, then closes to slot 0 where the start was stored; a turns the whole outline. T reads no
// angle and fills with the pen colour, S reads a fill colour (-1 allowed) after the outline. Every
// form leaves the pen at the start corner, with slot 0 overwritten.
void Interpreter::rectangle(char letter, Token arg) {
    double h = real(arg);
    double w = real(next());
    double a = letter == 'T' ? 0.0 : real(next());
    st_.ptX[0] = st_.curX;
    st_.ptY[0] = st_.curY;
    st_.heading = st_.rotation + a + 270;
    st_.segLen = h;
    drawStep(ctx_);
    st_.heading += 90;
    st_.segLen = w;
    drawStep(ctx_);
    st_.heading += 90;
    st_.segLen = h;
    drawStep(ctx_);
    closeToSlot(ctx_, 0);
    if (letter == 'R') return;

    int fill = st_.penColour;
    if (letter == 'S') {
        // The colour token is read even when fills are disabled, so the tokens after it stay in
        // step.
        Token t = next();
        fill = colourNumber(rounded(t), t.pos, true);
    }
    // The seed is one diagonal step inside the start corner; only for an unturned rectangle
    // (a = 0) is that sure to be inside, which is how the figures use it.
    st_.heading = st_.rotation + 315;
    st_.segLen = 4;
    stepPoint(st_);
    penToNew();
    // Only the caller's fill flag decides here; no upper-case form forces the fill as F does.
    fillAt(ctx_, st_.penColour, fill, st_.fillFlag ? FillEnabled::Yes : FillEnabled::No);
    st_.curX = st_.ptX[0];
    st_.curY = st_.ptY[0];
}

// All three extra tokens are fetched before any value is checked, so a missing comma is reported
// ahead of a range fault. The radii become whole pixels: I8,4,0,180 at scale 2 gives rx 4 and ry
// 2. The angles go on as whole degrees without the rotation added.
void Interpreter::chords(bool fromPen, Token arg) {
    Token ryTok = next();
    Token a1Tok = next();
    Token a2Tok = next();
    int rx = whole(radius(real(arg)), arg.pos);
    int ry = whole(radius(real(ryTok)), ryTok.pos);
    int a1 = whole(real(a1Tok), a1Tok.pos);
    int a2 = whole(real(a2Tok), a2Tok.pos);
    chordArc(ctx_, rx, ry, a1, a2, fromPen ? ChordArcStart::FromPen : ChordArcStart::AroundCentre);
}

void Interpreter::emblem(bool turned, Token arg) {
    // Exactly "0" selects the outline emblem, which reads no angle; "00" is a filled one of size 0.
    if (arg.text == "0") {
        outlineEmblem(ctx_);
        return;
    }
    double s = real(arg);
    // Upper-case J draws at the figure's rotation; lower-case j adds one more angle read from the
    // next token.
    double base = st_.rotation + (turned ? real(next()) : 0.0);
    filledEmblem(ctx_, s, base);
}

// W n,len,t repeats n times: turn by t, then draw len units. From heading 0, W4,10,90 draws a
// square through headings 90, 180, 270 and 360. A count of 0 or less draws nothing, and whole()
// keeps n at most 32767. The count is also stored in secColour, which X later takes as its dot
// colour.
void Interpreter::turtle(Token arg) {
    int n = whole(real(arg), arg.pos);
    st_.secColour = n;
    st_.segLen = real(next());
    Token tTok = next();
    int t = whole(real(tTok), tTok.pos);
    for (int i = 0; i < n; ++i) {
        st_.heading += t;  // turns from the heading the previous commands left
        drawStep(ctx_);
    }
}

void Interpreter::scatter(Token tok, Token arg) {
    Token r2Tok = next();
    Token nTok = next();
    int ri = whole(radius(real(arg)), arg.pos);
    int ro = whole(radius(real(r2Tok)), r2Tok.pos);
    int n = whole(real(nTok), nTok.pos);
    // secColour may hold a repeat count left by "W"; only a dot actually drawn reads it.
    if (n > 0) colourNumber(st_.secColour, tok.pos, false);
    scatterDots(ctx_, ri, ro, n);
}

std::string report(const FaultSignal& f, const std::string& figure) {
    return "fngrafin: " + std::string(f.what) + " at position " + std::to_string(f.position) +
           " of figure \"" + figure + "\"";
}

}  // namespace

// The two argument checks run before any state is written, so a bad figNo or colour leaves the
// state untouched and reports position 0, which lies before any string.
FigureResult fngrafin(const FigureContext& ctx, int figNo, int x0, int y0, int colour, double scale,
                      double rotation, FillEnabled fillFlag, std::optional<double> scaleY) {
    FigureState& st = ctx.state;
    FigureResult result;
    try {
        if (figNo < 0 || figNo > 1)
            throw FaultSignal{FigureFault::NoSuchFigure, 0, "figure slot is not 0 or 1"};
        if (colour < 0 || colour > 16)
            throw FaultSignal{FigureFault::ColourOutOfRange, 0, "colour number outside 0..16"};
        st.deg2rad = 4.0 * std::atan(1.0) / 180.0;
        st.penColour = colour;
        // Each call reads its figure from the start; the point slots and secColour are not reset
        // here.
        st.tokPos = 1;
        st.figNo = figNo;
        st.scaleX = scale;
        // Without scaleY the figure keeps its proportions, since vertical steps use the horizontal
        // scale.
        st.scaleY = scaleY.value_or(scale);
        st.heading = rotation;
        // Two ten-thousandths of a pixel off the grid keep the start point clear of the exact
        // halves where rounding to pixels would flip between neighbours.
        st.curX = x0 + 0.0002;
        st.curY = y0 + 0.0002;
        st.fillFlag = fillFlag == FillEnabled::Yes;
        // rotation and scale are kept apart from heading and scaleX, because angle commands add
        // rotation afresh and radii use scale.
        st.rotation = rotation;
        st.scale = scale;
        Interpreter(ctx).run();
    } catch (const FaultSignal& f) {
        // An invalid figNo has no string to quote, so its report shows an empty figure.
        const std::string figure = figNo == 0 || figNo == 1 ? st.figStr[static_cast<std::size_t>(figNo)] : "";
        result = {f.fault, f.position, report(f, figure)};
        writeStderr(result.message + '\n');
    }
    return result;
}

}  // namespace peilrad
