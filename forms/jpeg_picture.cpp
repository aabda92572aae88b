#include "jpeg_picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <atomic>
#include <stdexcept>

namespace forms {
namespace {

std::atomic<int> g_decodeCount{0};

QSize headerSize(const QByteArray& bytes) {
    QByteArray copy = bytes;  // shares the data
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return reader.size();
}

}  // namespace

JpegPicture::JpegPicture(QString name, QByteArray jpegBytes)
    : m_data(std::make_shared<Data>(Data{std::move(name), std::move(jpegBytes), {}, {}})) {
    m_data->size = headerSize(m_data->bytes);
}

JpegPicture JpegPicture::fromResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Das Bild " + path.toStdString() + " fehlt im Programm");
    return JpegPicture(path, file.readAll());
}

const QString& JpegPicture::name() const {
    static const QString none;
    return m_data ? m_data->name : none;
}

QSize JpegPicture::size() const { return m_data ? m_data->size : QSize(); }

bool JpegPicture::isDecoded() const { return m_data && !m_data->image.isNull(); }

const QImage& JpegPicture::image() const {
    if (!m_data) throw std::runtime_error("Kein Bild geladen");
    if (m_data->image.isNull()) {
        QImage decoded;
        if (!decoded.loadFromData(m_data->bytes, "jpeg"))
            throw std::runtime_error("Das Bild " + m_data->name.toStdString() +
                                     " ist beschädigt und kann nicht angezeigt werden");
        ++g_decodeCount;
        m_data->image = decoded.convertToFormat(QImage::Format_RGB32);
    }
    return m_data->image;
}

int JpegPicture::decodeCount() { return g_decodeCount.load(); }

}  // namespace forms
