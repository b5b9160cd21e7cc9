// Build tool: paints the planner's zone-map and terrain pictures and writes
// them, each as a zlib stream of a BMP file, into one C++ source
// that the planner library compiles in.
//
// The pictures are schematic: a legend of the zones of a load map, clearly
// marked as such, and section sketches of a hill and a cliff with their
// dimensions. They show no geography; the maker's maps are not part of this
// system.
//
// Usage: zonemapgen <output.cpp>

#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

// The label is a plain pointer that is not copied; the table in main passes string literals, which
// live as long as the program.
struct Zone {
  const char* label;
  QColor colour;
};

// One legend picture: its pixel size, heading and zones from top to bottom. PaintMap derives every
// measure from width and height, so a new entry needs no layout values of its own.
struct MapPicture {
  const char* name;  // resource name (upper case)
  int width;
  int height;
  const char* title;
  std::vector<Zone> zones;
  const char* prefix = "Zone ";  // before each zone's label
};

// Light to dark: more load, darker colour.
std::vector<QColor> Ramp(int count, QColor light, QColor dark) {
  std::vector<QColor> colours;
  for (int i = 0; i < count; ++i) {
    // The first colour is exactly light and the last exactly dark. A single zone takes light,
    // which also avoids dividing by zero. Five steps from (225, 240, 255) to (40, 90, 190) give t
    // = 0.25 for the second, hence (178, 202, 238) after truncation.
    const double t = count == 1 ? 0.0 : static_cast<double>(i) / (count - 1);
    colours.emplace_back(static_cast<int>(light.red() + t * (dark.red() - light.red())),
                         static_cast<int>(light.green() + t * (dark.green() - light.green())),
                         static_cast<int>(light.blue() + t * (dark.blue() - light.blue())));
  }
  return colours;
}

// Colours follow the order of the labels, so these must be listed from the lightest to the
// heaviest load.
std::vector<Zone> Zones(std::initializer_list<const char*> labels, QColor light, QColor dark) {
  const std::vector<QColor> colours = Ramp(static_cast<int>(labels.size()), light, dark);
  std::vector<Zone> zones;
  int i = 0;
  for (const char* label : labels) zones.push_back({label, colours[static_cast<size_t>(i++)]});
  return zones;
}

// Sizes are in pixels rather than points, so text keeps its proportion to the picture whatever the
// screen resolution.
QFont Font(int pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Stacks title, subtitle and one band per zone, with all sizes in whole pixels taken from the
// image. The map needs at least one zone, since the band height is divided by their number.
void PaintMap(QImage& image, const MapPicture& map) {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(image.rect(), Qt::white);
  const int w = image.width();
  const int h = image.height();
  const int margin = w / 20;
  const int titleSize = std::max(18, w / 28);
  p.setPen(Qt::black);
  p.setFont(Font(titleSize, true));
  p.drawText(QRect(margin, margin / 2, w - 2 * margin, titleSize * 2), Qt::AlignCenter, QString::fromUtf8(map.title));
  p.setFont(Font(titleSize * 2 / 3));
  p.setPen(QColor(120, 120, 120));
  // Starts two title sizes below the title's top and is one and a half high; the bands start at
  // four, which leaves half a title size of space.
  p.drawText(QRect(margin, margin / 2 + titleSize * 2, w - 2 * margin, titleSize * 3 / 2), Qt::AlignCenter,
             QString::fromUtf8("Schematische Darstellung \u2013 keine Landkarte"));

  // One band per zone, labelled, with the zone's colour as in a legend.
  const int top = margin / 2 + titleSize * 4;
  const int bottom = h - margin;
  const int count = static_cast<int>(map.zones.size());
  const int gap = std::max(4, h / 200);
  // For 1182 x 1566 with 5 zones: margin 59, title size 42, top 197, bottom 1507, gap 7, so the
  // band is (1310 - 28) / 5 = 256 high. The swatch is then limited to 1182 / 5 = 236 wide.
  const int band = (bottom - top - gap * (count - 1)) / count;
  const int swatch = std::min(band, w / 5);
  // Bounded by the band height as well, so that many zones shrink the text; with bands of 256 and
  // title size 42 the result is 31.
  p.setFont(Font(std::min(band / 3, titleSize * 3 / 4)));
  for (int i = 0; i < count; ++i) {
    const Zone& zone = map.zones[static_cast<size_t>(i)];
    const QRect row(margin, top + i * (band + gap), w - 2 * margin, band);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(zone.colour);
    p.drawRoundedRect(QRect(row.left(), row.top(), swatch, row.height()), 8, 8);
    // Without this the frame drawn next would be filled with the zone's colour across the whole
    // row.
    p.setBrush(Qt::NoBrush);
    p.drawRect(row);
    p.setPen(Qt::black);
    // The text begins half a margin right of the swatch and wraps, which the long coast and island
    // labels need.
    p.drawText(row.adjusted(swatch + margin / 2, 0, -margin / 2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               QString::fromUtf8(map.prefix) + QString::fromUtf8(zone.label));
  }
}

// Arrow along a line with a head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const QPointF d = to - from;
  const double len = std::hypot(d.x(), d.y());
  // Both ends in one point give no direction, and the division below would fail.
  if (len <= 0) return;
  const QPointF u(d.x() / len, d.y() / len);
  const QPointF n(-u.y(), u.x());
  const double s = 18;
  QPolygonF head;
  // With u along the line and n across it, the head is 18 long and 18 wide. An arrow ending at
  // (260, 60) and pointing right gets its other corners at (242, 69) and (242, 51).
  head << to << to - u * s + n * s / 2 << to - u * s - n * s / 2;
  p.setBrush(p.pen().color());
  p.drawPolygon(head);
  // Leaves the painter without a brush, so a caller that wants a filled shape after an arrow has
  // to set its brush again.
  p.setBrush(Qt::NoBrush);
}

// Two arrows from the middle outwards make one line with a head at either end. The text is centred
// on textAt in a box of 200 x 60, so the caller decides on which side of the line it stands.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& text, QPointF textAt) {
  Arrow(p, (a + b) / 2, a);
  Arrow(p, (a + b) / 2, b);
  p.drawText(QRectF(textAt.x() - 100, textAt.y() - 30, 200, 60), Qt::AlignCenter, text);
}

// Draws either sketch with shared proportions: horizontal places are mostly fractions of the
// width, vertical ones fixed pixels. At the height of 497 used in main, the ground lies at 427 and
// the crest at 90.
void PaintTerrain(QImage& image, bool cliff) {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(image.rect(), Qt::white);
  const double w = image.width();
  const double h = image.height();
  const double ground = h - 70;
  const double crestX = w * 0.5;
  const double crestY = 90;
  QPainterPath terrain;
  terrain.moveTo(0, ground);
  terrain.lineTo(w * 0.12, ground);
  if (cliff) {
    // The control points lie level with the foot and the crest, so the slope leaves the ground and
    // meets the plateau without a kink.
    terrain.cubicTo(w * 0.28, ground, w * 0.36, crestY, crestX, crestY);
    terrain.lineTo(w, crestY);
    terrain.lineTo(w, h);
  } else {
    terrain.cubicTo(w * 0.28, ground, w * 0.38, crestY, crestX, crestY);
    // The lee side mirrors the windward one about the crest: 0.38 and 0.28 become 0.62 and 0.72,
    // and the foot at 0.12 becomes 0.88.
    terrain.cubicTo(w * 0.62, crestY, w * 0.72, ground, w * 0.88, ground);
    terrain.lineTo(w, ground);
    terrain.lineTo(w, h);
  }
  // Runs along the bottom edge so that the closed shape fills as solid earth below the surface
  // line.
  terrain.lineTo(0, h);
  terrain.closeSubpath();
  p.setPen(QPen(QColor(90, 70, 40), 3));
  p.setBrush(QColor(214, 196, 150));
  p.drawPath(terrain);

  p.setFont(Font(30, true));
  p.setPen(QPen(QColor(20, 20, 120), 3));
  // Wind from the left.
  Arrow(p, QPointF(40, 60), QPointF(260, 60));
  p.drawText(QRectF(40, 0, 220, 50), Qt::AlignCenter, QStringLiteral("Wind"));
  // H: height of the crest above the ground.
  Dimension(p, QPointF(w * 0.06, ground), QPointF(w * 0.06, crestY), QStringLiteral("H"),
            QPointF(w * 0.06 + 40, (ground + crestY) / 2));
  // Lu: the windward slope.
  Dimension(p, QPointF(w * 0.12, ground + 35), QPointF(crestX, ground + 35), QStringLiteral("Lu"),
            QPointF((w * 0.12 + crestX) / 2, ground + 5));
  // Only the hill has a lee slope to measure; behind the cliff's edge the ground stays at crest
  // height.
  if (!cliff) {
    Dimension(p, QPointF(crestX, ground + 35), QPointF(w * 0.88, ground + 35), QStringLiteral("Ld"),
              QPointF((crestX + w * 0.88) / 2, ground + 5));
  }
  // x: the building's distance from the crest, x- upwind and x+ downwind.
  const double houseX = cliff ? crestX + w * 0.12 : crestX + w * 0.08;
  // The cliff's plateau is level, so the house stands at crest height; past the hill's crest the
  // ground falls, so it is set 22 pixels lower.
  const double houseBase = cliff ? crestY : crestY + 22;
  p.setPen(QPen(Qt::black, 3));
  p.setBrush(QColor(200, 60, 50));
  p.drawRect(QRectF(houseX - 40, houseBase - 70, 80, 70));
  p.setBrush(Qt::NoBrush);
  Dimension(p, QPointF(crestX, crestY - 50), QPointF(houseX, crestY - 50), QStringLiteral("x"),
            QPointF((crestX + houseX) / 2, crestY - 80));
  // Measures the house from its base to its top, 70 pixels, 20 to the right of its wall.
  Dimension(p, QPointF(houseX + 60, houseBase), QPointF(houseX + 60, houseBase - 70), QStringLiteral("z"),
            QPointF(houseX + 100, houseBase - 35));
  // The directions of x, away from the crest on either side.
  p.setPen(QPen(QColor(20, 20, 120), 3));
  // Both arrows start 260 pixels from the crest. The house centre is at most 223 away (0.12 of the
  // cliff's 1859), so they keep clear of the x dimension at the same height.
  Arrow(p, QPointF(crestX - 260, 40), QPointF(crestX - 420, 40));
  p.drawText(QRectF(crestX - 490, 20, 60, 40), Qt::AlignCenter, QStringLiteral("x\u2212"));
  Arrow(p, QPointF(crestX + 260, 40), QPointF(crestX + 420, 40));
  p.drawText(QRectF(crestX + 430, 20, 60, 40), Qt::AlignCenter, QStringLiteral("x+"));
  p.setFont(Font(22));
  p.setPen(QColor(120, 120, 120));
  p.drawText(QRectF(w - 520, 10, 500, 40), Qt::AlignRight | Qt::AlignVCenter,
             cliff ? QStringLiteral("Klippe / Sprung (schematisch)") : QStringLiteral("Kuppe / Kamm (schematisch)"));
}

// Produces a complete BMP file in memory, headers included, because LoadZResPicture decodes the
// unpacked bytes as a file and learns the picture's size from them.
QByteArray BitmapFile(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
  return bytes;
}

// The size variable goes in as the buffer's capacity, the worst case from compressBound, and comes
// back as the real length, to which the array is then cut. An empty result means failure; main
// tests for it.
QByteArray Deflate(const QByteArray& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  QByteArray packed(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(static_cast<qsizetype>(size));
  return packed;
}

void WriteArray(QTextStream& out, const char* symbol, const QByteArray& bytes) {
  out << "const unsigned char " << symbol << "[] = {";
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (i % 24 == 0) out << "\n  ";
    // The first cast keeps a byte such as 0xFF at 255 where char is signed; the second makes the
    // stream write it as a number.
    out << static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << ',';
  }
  out << "\n};\n";
}

}  // namespace

// Paints and packs all pictures before opening the output, then writes the arrays followed by the
// table that refers to them. Returns 2 for a wrong argument count and 1 when the file cannot be
// opened or a picture could not be packed.
int main(int argc, char** argv) {
  // Drawing text with QPainter needs a running QGuiApplication for its fonts.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zonemapgen <output.cpp>\n");
    return 2;
  }
  // The names are the keys for LoadZResPicture, so renaming one here requires the same change
  // where a page asks for it.
  const std::vector<MapPicture> maps = {
      {"MAPSLZ", 1182, 1566, "Schneelastzonen Deutschland",
       Zones({"1", "1a", "2", "2a", "3"}, QColor(225, 240, 255), QColor(40, 90, 190))},
      {"MAPWLZ", 1148, 1505, "Windlastzonen Deutschland",
       Zones({"1 - Binnenland", "2 - Binnenland", "2 - Küste und Inseln der Ostsee", "3 - Binnenland",
              "3 - Küste und Inseln der Ostsee", "4 - Binnenland", "4 - Küste der Nord- und Ostsee und Ostseeinseln",
              "4 - Inseln der Nordsee"},
             QColor(230, 250, 225), QColor(30, 120, 60))},
      {"MAPSLZFRA", 1001, 983, "Schneelastregionen Frankreich",
       Zones({"A1", "A2", "B1", "B2", "C1", "C2", "D", "E"}, QColor(225, 240, 255), QColor(40, 90, 190))},
      {"MAPWLZFRA", 1264, 1328, "Windlastregionen Frankreich",
       Zones({"1", "2", "3", "4", "Guadeloupe", "Guyane", "Martinique", "Réunion"}, QColor(230, 250, 225),
             QColor(30, 120, 60))},
      {"MAPSLZESP", 1259, 793, "Schneelastzonen Spanien",
       Zones({"1", "2", "3", "4", "5", "6", "7"}, QColor(225, 240, 255), QColor(40, 90, 190))},
      {"MAPWLZESP", 793, 536, "Windlastzonen Spanien", Zones({"A", "B", "C"}, QColor(230, 250, 225), QColor(30, 120, 60))},
      {"MAPSLZAUT", 1500, 800, "Schneelastzonen Österreich",
       Zones({"2*", "2", "3", "4"}, QColor(225, 240, 255), QColor(40, 90, 190))},
      {"MAPSLZITA", 1400, 1696, "Schneelastzonen Italien",
       Zones({"1a", "1b", "2", "3"}, QColor(225, 240, 255), QColor(40, 90, 190))},
      {"MAPWLZITA", 1945, 2111, "Windlastzonen Italien",
       Zones({"1", "2", "3", "4", "5", "6", "7", "8", "9"}, QColor(230, 250, 225), QColor(30, 120, 60))},
      {"MAPSLZUK", 1000, 1400, "Schneelastzonen Vereinigtes Königreich",
       Zones({"1", "2", "3", "4", "5", "6"}, QColor(225, 240, 255), QColor(40, 90, 190))},
      {"MAPWLZUK", 1000, 1400, "Basiswindgeschwindigkeit Vereinigtes Königreich",
       Zones({"21 m/s", "22 m/s", "23 m/s", "24 m/s", "25 m/s", "26 m/s", "27 m/s", "28 m/s", "29 m/s", "30 m/s"},
             QColor(230, 250, 225), QColor(30, 120, 60)),
       "vmap "},
      {"MAPSLZAU", 1300, 1100, "Schneelastregionen Australien",
       Zones({"AN", "AC", "AS", "AT"}, QColor(225, 240, 255), QColor(40, 90, 190)), "Region "},
      {"MAPWLZAU", 1300, 1100, "Windregionen Australien",
       Zones({"A", "W", "B", "C", "D"}, QColor(230, 250, 225), QColor(30, 120, 60)), "Region "},
      {"MAPWLZUSA", 1600, 1000, "Basiswindgeschwindigkeit USA",
       Zones({"95 mph", "105 mph", "115 mph", "130 mph", "140 mph", "150 mph", "160 mph", "170 mph", "180 mph"},
             QColor(230, 250, 225), QColor(30, 120, 60)),
       "V = "},
      {"MAPSLZUSA", 1600, 1000, "Grundschneelast USA",
       Zones({"0 psf", "5 psf", "10 psf", "20 psf", "30 psf", "40 psf", "50 psf", "60 psf", "Einzelfallstudie"},
             QColor(225, 240, 255), QColor(40, 90, 190)),
       "pg = "},
  };
  // The position in the list matters: it becomes the number in kResource0, kResource1 and so on,
  // which ties the table to the arrays.
  struct Entry {
    QString name;
    QByteArray packed;
  };
  std::vector<Entry> entries;
  for (const MapPicture& map : maps) {
    QImage image(map.width, map.height, QImage::Format_RGB32);
    PaintMap(image, map);
    entries.push_back({QString::fromLatin1(map.name), Deflate(BitmapFile(image))});
  }
  // The hill is painted first, then the cliff; the widths differ, but the height is the same
  // because PaintTerrain's vertical layout is in fixed pixels.
  for (const bool cliff : {false, true}) {
    QImage image(cliff ? 1859 : 1976, 497, QImage::Format_RGB32);
    PaintTerrain(image, cliff);
    entries.push_back({cliff ? QStringLiteral("EXLAGEKLIPPE") : QStringLiteral("EXLAGEKUPPE"),
                       Deflate(BitmapFile(image))});
  }

  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  QTextStream out(&file);
  out << "// Generated by zonemapgen: the compressed picture resources of the planner.\n"
         "#include \"planner/ui/siteloads/ZResPicture.h\"\n\nnamespace planner::ui {\n\nnamespace {\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    // Earlier arrays may already have been written at this point, so the build must go by the exit
    // code and not by the presence of the file.
    if (entries[i].packed.isEmpty()) return 1;
    WriteArray(out, ("kResource" + std::to_string(i)).c_str(), entries[i].packed);
  }
  // The table is a static local because ZResources returns only a span on it, which has to stay
  // valid after the call.
  out << "}  // namespace\n\nstd::span<const ZResource> ZResources() {\n  static const ZResource kResources[] = {\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    // sizeof yields the length of the packed stream, as the arrays hold one unsigned char per
    // byte.
    out << "      {\"" << entries[i].name << "\", kResource" << i << ", sizeof(kResource" << i << ")},\n";
  }
  out << "  };\n  return kResources;\n}\n\n}  // namespace planner::ui\n";
  return out.status() == QTextStream::Ok ? 0 : 1;
}
