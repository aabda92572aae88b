#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace forms {

// A built-in JPEG picture, decoded once when it is first asked for and reused after that.
// Copies share the encoded bytes and the decoded image.
class JpegPicture {
  public:
    JpegPicture() = default;
    JpegPicture(QString name, QByteArray jpegBytes);

    // The picture stored as a Qt resource, shown from its decoded pixels where they are stored
    // beside it (<path>.pixels); throws when there is no such resource.
    static JpegPicture fromResource(const QString& path);

    // The pixel size read from the JPEG header, without decoding; empty when unreadable.
    QSize size() const;
    bool isDecoded() const;
    // The decoded image; throws std::runtime_error when the bytes do not decode.
    const QImage& image() const;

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
        std::optional<QSize> size;
        QImage image;
        std::shared_future<QImage> ahead;  // the worker's result, until image() takes it
    };
    std::shared_ptr<Data> m_data;
};

}  // namespace forms
