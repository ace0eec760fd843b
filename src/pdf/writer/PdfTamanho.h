#pragma once

// The size of something placed on a page (a picture, an imported page) from the size asked for:
// a width or height of 0 follows the natural proportions, both 0 take the natural size, in user
// units of scale points.
namespace pdf {

inline void FitPlacedSize(float &width, float &height, float naturalWidth, float naturalHeight, float scale)
{
    if (width == 0 && height == 0) {
        width = naturalWidth / scale;
        height = naturalHeight / scale;
    } else if (width == 0) {
        width = height * naturalWidth / naturalHeight;
    } else if (height == 0) {
        height = width * naturalHeight / naturalWidth;
    }
}

} // namespace pdf
