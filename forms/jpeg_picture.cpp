/*
 * Provides JPEG pictures whose size and pixels are worked out on demand and then kept. The state
 * sits behind a shared pointer, so const methods can fill it in. The pixels come from an image
 * built in beside the JPEG, from a decode started earlier by decodeAhead, or from a decode on the
 * spot in image().
 */
#include "jpeg_picture.h"

#include <QResource>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include "jpeg_decoder.h"

namespace forms {
namespace {

// Counts successful decodes when image() takes them up; built-in pixels and failures do not count.
std::atomic<int> g_decodeCount{0};

// The size in the JPEG frame header (any SOFn marker), found by walking the marker segments.
QSize headerSize(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    // A JPEG starts with the marker FF D8; segments follow from offset 2.
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) return {};
    for (qsizetype at = 2; at + 4 <= size;) {
        if (b[at] != 0xFF) return {};
        const unsigned char marker = b[at + 1];
        const qsizetype length = (b[at + 2] << 8) | b[at + 3];
        // C4, C8 and CC lie in the same range but are not frame headers.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > size) return {};
            // Height comes before width, each with its high byte first: 02 80 gives 640.
            return QSize((b[at + 7] << 8) | b[at + 8], (b[at + 5] << 8) | b[at + 6]);
        }
        // The length includes its own two bytes but not the two of the marker.
        at += 2 + length;
    }
    return {};
}

}  // namespace

JpegPicture::JpegPicture(QString name, QByteArray jpegBytes)
    : m_data(std::make_shared<Data>(Data{std::move(name), std::move(jpegBytes), {}, {}, {}})) {}

JpegPicture JpegPicture::fromResource(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        throw std::runtime_error("Das Bild " + path.toStdString() + " fehlt im Programm");
    // The bytes stay where the resource keeps them; nothing is copied.
    JpegPicture picture(path, QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                      static_cast<qsizetype>(resource.size())));
    // A picture whose decoded pixels are built in beside it is shown from them, undecoded and
    // uncopied.
    const QResource pixels(path + QStringLiteral(".pixels"));
    const QSize size = picture.size();
    // The pixels must match the JPEG's size at 4 bytes each: 640 by 480 needs exactly 1228800
    // bytes. Otherwise the picture is decoded as usual.
    if (pixels.isValid() && pixels.compressionAlgorithm() == QResource::NoCompression && !size.isEmpty() &&
        pixels.size() == qint64{size.width()} * size.height() * 4)
        picture.m_data->image = QImage(pixels.data(), size.width(), size.height(),
                                       qsizetype{size.width()} * 4, QImage::Format_RGB32);
    return picture;
}

QSize JpegPicture::size() const {
    if (!m_data) return {};
    // Read when first asked for: a picture nobody measures keeps its bytes untouched.
    if (!m_data->size) m_data->size = headerSize(m_data->bytes);
    return *m_data->size;
}

// Stays false after decodeAhead until image() has taken up the result.
bool JpegPicture::isDecoded() const { return m_data && !m_data->image.isNull(); }

const QImage& JpegPicture::image() const {
    if (!m_data) throw std::runtime_error("Kein Bild geladen");
    if (m_data->image.isNull()) {
        // Waits if the background decode is still running; an exception from it is raised here.
        QImage decoded = m_data->ahead.valid() ? m_data->ahead.get() : decodeJpeg(m_data->bytes);
        // Dropped once taken, so after a failed decode the next call decodes afresh.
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
        // Skips empty pictures, those already decoded and those already under way, including a
        // duplicate in the same list.
        if (!picture.m_data || !picture.m_data->image.isNull() || picture.m_data->ahead.valid()) continue;
        // The thread gets its own byte array and promise and never touches m_data, which therefore
        // needs no lock.
        work.emplace_back(picture.m_data->bytes, std::promise<QImage>());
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
