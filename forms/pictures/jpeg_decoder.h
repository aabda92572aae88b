#pragma once

#include <QByteArray>
#include <QImage>

namespace forms {

// Decodes JPEG bytes with libjpeg into an RGB32 image; a null image when they do not decode.
QImage decodeJpeg(const QByteArray& bytes);

}  // namespace forms
