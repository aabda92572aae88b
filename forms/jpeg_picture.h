#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace forms {

// A built-in JPEG picture, decoded once when it is first asked for and reused after that.
// Copies share the encoded bytes and the decoded image.
class JpegPicture {
  public:
    JpegPicture() = default;
    JpegPicture(QString name, QByteArray jpegBytes);

    // The picture stored as a Qt resource; throws when there is no such resource.
    static JpegPicture fromResource(const QString& path);

    // The pixel size read from the JPEG header, without decoding; empty when unreadable.
    QSize size() const;
    bool isDecoded() const;
    // The decoded image; throws std::runtime_error when the bytes do not decode.
    const QImage& image() const;

    // How many pictures were decoded in this process (a counter for tests and benchmarks).
    static int decodeCount();

  private:
    struct Data {
        QString name;
        QByteArray bytes;
        QSize size;
        QImage image;
    };
    std::shared_ptr<Data> m_data;
};

}  // namespace forms
