// How far two colours stand apart for the eye: the contrast ratio of the
// accessibility guidelines (WCAG 2), from 1:1 for equal colours to 21:1 for
// black on white. Cues and bars are meant to reach 3:1 against what they
// are drawn on, texts 4.5:1.
#pragma once

#include "palette.hpp"

namespace kelmocut::window {

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double relativeLuminance(Colour colour);

// (lighter + 0.05) / (darker + 0.05) of the two luminances; the order of
// the arguments does not matter.
double contrastRatio(Colour a, Colour b);

// The contrast the focus and selection cues and the bars' used part reach
// at least against what they are drawn on.
inline constexpr double cueContrast = 3.0;

}  // namespace kelmocut::window
