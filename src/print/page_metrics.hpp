// The measures of the printed page, in tenths of a point (1/720 inch) or in
// tenths of a millimetre, turned into the printer's pixels per axis. They
// are in one place so that the page's look is tuned here alone.
#pragma once

#include <cstdint>

namespace kelmocut::print::metrics {

// The least white border around the content, from the sheet's edge: wider
// than any printer's unprintable strip, and room for a binder's holes on
// the left.
inline constexpr std::int32_t sideMarginTenthsMm = 150;
inline constexpr std::int32_t topMarginTenthsMm = 120;

// A line of text is 1.4 times its character height: the descenders of one
// line and the capitals of the next never touch.
inline constexpr std::int32_t lineSpacingPercent = 140;
// The two lines of labels inside a drawn bar stand closer: they are short
// and centred, and a lower bar leaves more entries to a page.
inline constexpr std::int32_t labelSpacingPercent = 120;

// The space between the heading's rule and the content, between sections
// and between two entries of the cut list.
inline constexpr std::int32_t sectionGapTenthsPt = 100;
inline constexpr std::int32_t entryGapTenthsPt = 60;
// The gap between an entry's texts and its drawn bar.
inline constexpr std::int32_t drawingGapTenthsPt = 30;

// Rules and frames: the heading's rule and the totals' frames are clearly
// drawn; the lines of the parts list are hairlines so that they guide the
// eye without crowding the texts.
inline constexpr std::int32_t ruleTenthsPt = 10;
inline constexpr std::int32_t frameTenthsPt = 6;
inline constexpr std::int32_t hairlineTenthsPt = 3;

// The drawn bar holds two lines of labels (a piece's name over its length)
// with a little air above and below.
inline constexpr std::int32_t barPaddingTenthsPt = 20;
// Space kept between a label and the sides of its piece.
inline constexpr std::int32_t labelPaddingTenthsPt = 15;
// The offcut's hatching: lines 2 mm apart, thin enough that the offcut's
// length stays readable on its white ground in the middle.
inline constexpr std::int32_t hatchSpacingTenthsMm = 20;
inline constexpr std::int32_t hatchTenthsPt = 4;

// Inside a totals card: the space between its frame and its texts.
inline constexpr std::int32_t cardPaddingTenthsPt = 40;

// The parts list's columns, in percent of the content's width: name,
// length and quantity (the numbers right-aligned in theirs).
inline constexpr std::int32_t nameColumnPercent = 60;
inline constexpr std::int32_t lengthColumnPercent = 20;

}  // namespace kelmocut::print::metrics
