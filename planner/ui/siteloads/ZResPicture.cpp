/*
 * Finds a compiled-in picture by name, unpacks its zlib stream in memory and decodes the result as
 * a BMP, turning each detected failure into an EZResError.
 */
#include "planner/ui/siteloads/ZResPicture.h"

#include <zlib.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>

namespace planner::ui {

namespace {

// A bitmap of the sizes in use unpacks to a few megabytes; more is no picture.
constexpr size_t kMaxUnpacked = size_t{64} << 20;

// Unpacks in chunks of 65536 bytes until the stream reports its end; any other outcome raises an
// error after inflateEnd has released the zlib state.
QByteArray Inflate(const ZResource& resource) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw EZResError("zlib kann nicht starten");
  stream.next_in = const_cast<Bytef*>(resource.data);
  stream.avail_in = static_cast<uInt>(resource.size);
  QByteArray out;
  char chunk[1 << 16];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof(chunk);
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(chunk, static_cast<qsizetype>(sizeof(chunk) - stream.avail_out));
    if (static_cast<size_t>(out.size()) > kMaxUnpacked) status = Z_DATA_ERROR;
    // Input used up with room left in the chunk means a truncated stream. A full chunk may still
    // have output pending, so the loop goes on.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_BUF_ERROR;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) {
    throw EZResError("Die Bildressource " + std::string(resource.name) + " ist beschädigt.");
  }
  return out;
}

}  // namespace

void LoadZResPicture(const QString& name, QImage& picture) {
  for (const ZResource& resource : ZResources()) {
    if (name.compare(QLatin1String(resource.name), Qt::CaseInsensitive) != 0) continue;
    QImage loaded;
    if (!loaded.loadFromData(Inflate(resource), "BMP")) {
      throw EZResError("Die Bildressource " + std::string(resource.name) + " ist kein lesbares Bild.");
    }
    // Assigned only after decoding succeeded, which keeps the caller's picture intact on failure.
    picture = std::move(loaded);
    return;
  }
  throw EZResError("Die Ressource " + name.toStdString() + " wurde nicht gefunden.");
}

}  // namespace planner::ui
