#pragma once
// What a box shows of its text, measured on what it paints, independently of the program's own idea of
// the room it has: the box is drawn as on screen (the buttons inside it left out, so only its frame and
// its text are drawn) and the ink inside its frame, short of any button drawn over it (the opener's
// "•••"), is set against the same text drawn whole in the same font and colours. A box whose text is fitted to more room than it paints in cuts the text at the side
// it scrolls away (an amount at its left).
namespace platform::forms {
class TextBox;
}

namespace testsupport {

// How many pixels of its text the box does not show (0 when it shows it whole).
int pixelesCortados(platform::forms::TextBox& caja);

}  // namespace testsupport
