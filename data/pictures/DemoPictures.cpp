// Draws the article pictures that the demo catalogue names (column "Picture"
// of every source in articles/) into one folder: simple schematic drawings of
// our own, one shape per kind of article, so the planner's parts list and the
// report show a picture where the data name one. Shapes only, no text: the
// files do not depend on the fonts of the building machine.
//
//   demo_pictures <data source folder> <output folder>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "data/builder/CsvTable.h"

namespace {

namespace fs = std::filesystem;

enum class Shape { Rail, Hook, Bolt, Bracket, Sheet, Clamp, Small };

Shape ShapeOf(const std::string& source) {
  static const std::map<std::string, Shape> shapes = {
      {"rail", Shape::Rail},         {"baserail", Shape::Rail},       {"telescoperail", Shape::Rail},
      {"railsplice", Shape::Clamp},  {"railcap", Shape::Small},        {"railfastener", Shape::Clamp},
      {"roofhook", Shape::Hook},     {"hangerbolt", Shape::Bolt},      {"woodscrew", Shape::Bolt},
      {"nut", Shape::Small},         {"adapter", Shape::Bracket},      {"bracket", Shape::Bracket},
      {"moduleclamp", Shape::Clamp}, {"moduleendclamp", Shape::Clamp}, {"quarnblech", Shape::Sheet},
      {"sogsicherung", Shape::Sheet}, {"slippingprotection", Shape::Sheet}, {"pavrock", Shape::Small},
      {"gummi", Shape::Small}};
  auto found = shapes.find(source);
  return found == shapes.end() ? Shape::Small : found->second;
}

// A tone of the metal that differs a little from picture to picture.
QColor Tone(const std::string& name) {
  const size_t hash = std::hash<std::string>{}(name);
  return QColor::fromHsv(200 + static_cast<int>(hash % 30), 25 + static_cast<int>(hash / 30 % 40),
                         150 + static_cast<int>(hash / 1200 % 60));
}

void Draw(QPainter& p, Shape shape, const QColor& metal) {
  p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(metal);
  switch (shape) {
    case Shape::Rail: {
      // A rail in perspective with its open profile at the front.
      QPainterPath body;
      body.moveTo(60, 200);
      body.lineTo(320, 80);
      body.lineTo(360, 100);
      body.lineTo(100, 220);
      body.closeSubpath();
      p.drawPath(body);
      QPainterPath profile;
      profile.moveTo(40, 190);
      profile.lineTo(100, 190);
      profile.lineTo(100, 260);
      profile.lineTo(80, 260);
      profile.lineTo(80, 250);
      profile.lineTo(60, 250);
      profile.lineTo(60, 260);
      profile.lineTo(40, 260);
      profile.closeSubpath();
      p.drawPath(profile);
      break;
    }
    case Shape::Hook: {
      // The base plate and the arm that reaches over the tile.
      p.drawRect(60, 220, 150, 30);
      QPainterPath arm;
      arm.moveTo(180, 220);
      arm.cubicTo(200, 120, 300, 110, 330, 90);
      arm.lineTo(340, 120);
      arm.cubicTo(300, 140, 230, 150, 210, 220);
      arm.closeSubpath();
      p.drawPath(arm);
      break;
    }
    case Shape::Bolt: {
      p.drawRect(80, 130, 250, 40);
      p.drawRect(40, 115, 40, 70);
      for (int x = 200; x < 330; x += 14) p.drawLine(x, 130, x + 8, 170);
      break;
    }
    case Shape::Bracket: {
      QPainterPath angle;
      angle.moveTo(80, 240);
      angle.lineTo(320, 240);
      angle.lineTo(320, 210);
      angle.lineTo(130, 210);
      angle.lineTo(130, 60);
      angle.lineTo(80, 60);
      angle.closeSubpath();
      p.drawPath(angle);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(230, 225), 9, 9);
      p.drawEllipse(QPointF(105, 110), 9, 9);
      break;
    }
    case Shape::Sheet: {
      QPainterPath sheet;
      sheet.moveTo(50, 220);
      sheet.lineTo(120, 90);
      sheet.lineTo(360, 90);
      sheet.lineTo(300, 220);
      sheet.closeSubpath();
      p.drawPath(sheet);
      for (int x = 130; x < 330; x += 50) p.drawLine(x, 100, x - 50, 212);
      break;
    }
    case Shape::Clamp: {
      QPainterPath clamp;
      clamp.moveTo(100, 110);
      clamp.lineTo(300, 110);
      clamp.lineTo(300, 140);
      clamp.lineTo(220, 140);
      clamp.lineTo(220, 230);
      clamp.lineTo(180, 230);
      clamp.lineTo(180, 140);
      clamp.lineTo(100, 140);
      clamp.closeSubpath();
      p.drawPath(clamp);
      break;
    }
    case Shape::Small:
      p.drawEllipse(QPointF(200, 150), 90, 90);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(200, 150), 35, 35);
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: demo_pictures <data source folder> <output folder>\n");
    return 2;
  }
  const fs::path sources = fs::path(argv[1]) / "articles";
  const fs::path output = argv[2];
  std::error_code error;
  fs::create_directories(output, error);
  if (error) {
    std::fprintf(stderr, "demo_pictures: cannot create %s: %s\n", output.c_str(), error.message().c_str());
    return 1;
  }
  std::map<std::string, Shape> pictures;  // file name -> shape of the first source naming it
  try {
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(sources))
      if (entry.path().extension() == ".csv") files.insert(entry.path());
    for (const fs::path& file : files) {
      const productdata::CsvTable table = productdata::ReadCsvFile(file.string(), file.filename().string());
      const int column = table.ColumnIndex("Picture");
      if (column < 0) continue;
      for (const productdata::CsvRow& row : table.rows) {
        const std::string& name = row.fields[static_cast<size_t>(column)];
        // Only plain file names become pictures: the planner reads no other.
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) continue;
        pictures.emplace(name, ShapeOf(file.stem().string()));
      }
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "demo_pictures: %s\n", failure.what());
    return 1;
  }
  for (const auto& [name, shape] : pictures) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, shape, Tone(name));
    painter.end();
    const fs::path target = output / name;
    if (!image.save(QString::fromStdString(target.string()), "PNG")) {
      std::fprintf(stderr, "demo_pictures: cannot write %s\n", target.c_str());
      return 1;
    }
  }
  return 0;
}
