#include "jpeg_picture.h"

#include <QHash>
#include <QResource>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include "jpeg_decoder.h"
#include "memory_residency.h"

namespace forms {
namespace {

std::atomic<int> g_decodeCount{0};

// The size in the JPEG frame header (any SOFn marker), found by walking the marker segments.
QSize headerSize(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) return {};
    for (qsizetype at = 2; at + 4 <= size;) {
        if (b[at] != 0xFF) return {};
        const unsigned char marker = b[at + 1];
        const qsizetype length = (b[at + 2] << 8) | b[at + 3];
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > size) return {};
            return QSize((b[at + 7] << 8) | b[at + 8], (b[at + 5] << 8) | b[at + 6]);
        }
        at += 2 + length;
    }
    return {};
}

// The file of shown pixels in a folder of resources, looked up once (on the GUI thread). Where its
// pages are not in memory yet (a program just started from a slow USB stick), reading them would
// take far longer than decoding the JPEGs they come from, a tenth of their size: then there are
// none, and the pictures are decoded.
QByteArrayView shownPixelsOfFolder(const QString& folder) {
    static QHash<QString, QByteArrayView> files;
    const auto known = files.constFind(folder);
    if (known != files.cend()) return *known;
    const QResource file(folder + QLatin1String(kShownPixelsFile));
    QByteArrayView bytes;
    if (file.isValid() && file.compressionAlgorithm() == QResource::NoCompression)
        bytes = QByteArrayView(file.data(), static_cast<qsizetype>(file.size()));
    if (!mostlyInMemory(bytes)) bytes = {};
    files.insert(folder, bytes);
    return bytes;
}

}  // namespace

JpegPicture::JpegPicture(QString name, QByteArray jpegBytes) : m_data(std::make_shared<Data>()) {
    m_data->name = std::move(name);
    m_data->bytes = std::move(jpegBytes);
}

JpegPicture JpegPicture::fromResource(const QString& path) {
    JpegPicture picture(path, {});
    picture.m_data->resource = path;
    return picture;
}

void JpegPicture::lookUpPixels() const {
    if (m_data->pixelsLookedUp) return;
    m_data->pixelsLookedUp = true;
    if (m_data->resource.isEmpty()) return;
    const qsizetype folderEnd = m_data->resource.lastIndexOf('/') + 1;
    const QByteArrayView pixels = findShownPixels(shownPixelsOfFolder(m_data->resource.left(folderEnd)),
                                                  QStringView(m_data->resource).sliced(folderEnd));
    ShownPixels shown = readShownPixels(reinterpret_cast<const uchar*>(pixels.data()), pixels.size());
    if (shown.pieces.empty()) return;
    m_data->size = shown.pictureSize;
    if (shown.pieces.size() == 1 && shown.pieces[0].rect == QRect(QPoint(0, 0), shown.pictureSize))
        m_data->image = shown.pieces[0].image;
    else
        m_data->pieces = std::move(shown.pieces);
}

const QByteArray& JpegPicture::jpegBytes() const {
    if (!m_data->bytesLookedUp) {
        m_data->bytesLookedUp = true;
        if (!m_data->resource.isEmpty()) {
            // The bytes stay where the resource keeps them; nothing is copied.
            const QResource resource(m_data->resource);
            if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
                m_data->missing = true;
            else
                m_data->bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                        static_cast<qsizetype>(resource.size()));
        }
    }
    return m_data->bytes;
}

QSize JpegPicture::size() const {
    if (!m_data) return {};
    lookUpPixels();
    // Read when first asked for: a picture nobody measures keeps its bytes untouched.
    if (!m_data->size) m_data->size = headerSize(jpegBytes());
    return *m_data->size;
}

bool JpegPicture::isDecoded() const { return m_data && !m_data->image.isNull(); }

bool JpegPicture::isDecodingAhead() const { return m_data && m_data->ahead.valid(); }

const std::vector<PicturePiece>& JpegPicture::pieces() const {
    static const std::vector<PicturePiece> none;
    if (!m_data) return none;
    lookUpPixels();
    return m_data->pieces;
}

const QImage& JpegPicture::image() const {
    if (!m_data) throw std::runtime_error("Kein Bild geladen");
    lookUpPixels();
    if (m_data->image.isNull()) {
        const QByteArray& bytes = jpegBytes();
        if (m_data->missing)
            throw std::runtime_error("Das Bild " + m_data->name.toStdString() + " fehlt im Programm");
        QImage decoded = m_data->ahead.valid() ? m_data->ahead.get() : decodeJpeg(bytes);
        m_data->ahead = {};
        if (decoded.isNull())
            throw std::runtime_error("Das Bild " + m_data->name.toStdString() +
                                     " ist beschädigt und kann nicht angezeigt werden");
        ++g_decodeCount;
        m_data->image = std::move(decoded);
    }
    return m_data->image;
}

int JpegPicture::decodeCount() { return g_decodeCount.load(); }

void JpegPicture::decodeAhead(const std::vector<JpegPicture>& pictures) {
    std::vector<std::pair<QByteArray, std::promise<QImage>>> work;
    for (const JpegPicture& picture : pictures) {
        if (!picture.m_data) continue;
        picture.lookUpPixels();
        // Built in decoded, whole or in the pieces that can be seen, or on its way already.
        if (!picture.m_data->image.isNull() || !picture.m_data->pieces.empty() ||
            picture.m_data->ahead.valid())
            continue;
        const QByteArray& bytes = picture.jpegBytes();
        if (picture.m_data->missing) continue;  // image() reports it
        work.emplace_back(bytes, std::promise<QImage>());
        picture.m_data->ahead = work.back().second.get_future().share();
    }
    if (work.empty()) return;
    std::thread([work = std::move(work)]() mutable {
        for (auto& [bytes, result] : work) {
            try {
                result.set_value(decodeJpeg(bytes));
            } catch (...) {
                result.set_exception(std::current_exception());  // raised where the image is asked for
            }
        }
    }).detach();
}

}  // namespace forms
