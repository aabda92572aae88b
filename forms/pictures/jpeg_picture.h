#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "shown_pixels.h"

namespace forms {

// A built-in JPEG picture, decoded once when it is first asked for and reused after that.
// Copies share the encoded bytes and the decoded image.
class JpegPicture {
  public:
    JpegPicture() = default;
    JpegPicture(QString name, QByteArray jpegBytes);

    // The picture stored as a Qt resource, looked up when it is first needed. Where its decoded
    // pixels are stored beside it (in the folder's file of shown pixels) it is shown from them,
    // undecoded and uncopied: as its image when they hold all of it, else as its pieces.
    static JpegPicture fromResource(const QString& path);

    // The pixel size, read from the stored pixels or the JPEG header, without decoding; empty
    // when unreadable or missing.
    QSize size() const;
    bool isDecoded() const;
    // Whether a worker thread decodes it, or has, for image() to take (see decodeAhead).
    bool isDecodingAhead() const;
    // The decoded image; throws std::runtime_error when the picture is missing or its bytes do
    // not decode.
    const QImage& image() const;
    // The parts of a picture stored as decoded pixels where that is not all of it (none
    // otherwise): what can be shown of it without a decode.
    const std::vector<PicturePiece>& pieces() const;

    // How many pictures were decoded in this process (a counter for tests and benchmarks).
    static int decodeCount();

    // Decodes the pictures one after another on a worker thread, while the caller goes on with
    // other work; image() then takes a picture's result (waiting for it where needed) instead of
    // decoding it itself.
    static void decodeAhead(const std::vector<JpegPicture>& pictures);

  private:
    struct Data {
        QString name;
        QByteArray bytes;
        QString resource;  // where it is stored, for a built-in picture
        bool pixelsLookedUp = false;
        bool bytesLookedUp = false;
        bool missing = false;  // no such resource
        std::optional<QSize> size;
        QImage image;
        std::vector<PicturePiece> pieces;
        std::shared_future<QImage> ahead;  // the worker's result, until image() takes it
    };
    // Looks up the stored pixels, once.
    void lookUpPixels() const;
    // The JPEG's bytes, looked up once; empty when missing.
    const QByteArray& jpegBytes() const;
    std::shared_ptr<Data> m_data;
};

}  // namespace forms
