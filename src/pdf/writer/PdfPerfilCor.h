#pragma once

#include <QByteArray>

namespace pdf {

// The ICC display profile of sRGB that a PDF/A document names as its output intent.
QByteArray SrgbProfile();

} // namespace pdf
