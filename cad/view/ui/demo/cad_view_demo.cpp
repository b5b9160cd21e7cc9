// Shows a small roof drawing in the CAD form: the roof's outline and ridge,
// a field of modules (one group picked) and two rails, with scroll bars and
// all zoom buttons. With "--screenshot FILE" it saves a picture of the window
// after the first frames and quits.

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstring>
#include <string>

#include "cad/core/CADDocument.h"
#include "cad/core/CADLine.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"

namespace {

// The line lands in whichever entity group is current, so callers choose the group and
// CurrentColor first.
void Line(cad::TCAD_Document& doc, const cad::TPoint3D& a, const cad::TPoint3D& b, std::uint8_t width = 1) {
  doc.CurrentEntityGroup()->Entities()->AddLine(width, false, 1.0, cad::ZAxis3D, 0.0, a, b)->SetLighting(false);
}

void Rectangle(cad::TCAD_Document& doc, double x0, double y0, double x1, double y1) {
  Line(doc, {x0, y0, 0}, {x1, y0, 0});
  Line(doc, {x1, y0, 0}, {x1, y1, 0});
  Line(doc, {x1, y1, 0}, {x0, y1, 0});
  Line(doc, {x0, y1, 0}, {x0, y0, 0});
}

// The order of calls matters: the lines drawn after an AddGroup or AddEntityGroup are meant for
// that group.
void BuildRoof(cad::TCAD_Document& doc) {
  auto* groups = doc.CurrentModel()->Children();
  groups->AddGroup("Dach");
  doc.CurrentColor = 7;
  Rectangle(doc, 0, 0, 10000, 6000);
  Line(doc, {0, 6000, 0}, {10000, 6000, 0}, 3);
  groups->AddGroup("Schienen");
  doc.CurrentColor = 8;
  Line(doc, {600, 1500, 0}, {9400, 1500, 0}, 2);
  Line(doc, {600, 4000, 0}, {9400, 4000, 0}, 2);
  groups->AddGroup("Module");
  doc.CurrentColor = 5;
  std::int32_t picked = 0;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 8; ++col) {
      doc.CurrentGroup()->Children()->AddEntityGroup("Modul " + std::to_string(row * 8 + col + 1));
      // Modules are 1000 x 1700 with gaps of 50 between columns and 800 between rows. Row 1,
      // column 3 is "Modul 12", from (3950, 3200) to (4950, 4900); the last column ends at 9150,
      // inside the 10000 wide roof.
      const double x = 800 + col * 1050.0;
      const double y = 700 + row * 2500.0;
      Rectangle(doc, x, y, x + 1000, y + 1700);
      // The id is taken now, while this module's group is still the current one.
      if (row == 1 && col == 3) picked = doc.CurrentEntityGroup()->Id();
    }
  doc.Snap().SetHighlightMode(cad::kHighlightPickedAndDim);
  doc.Snap().Picked().Add(picked);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string screenshot;
  // An option without a file name after it is ignored; if it is repeated, the last one counts.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];

  cad::TCADMainForm form;
  form.resize(700, 460);
  form.CreateDocument(true, cad::kAllZoomButtons);
  cad::TCAD_Document& doc = *form.Document();
  form.ViewWidget()->View().BeginUpdate();
  BuildRoof(doc);
  form.ViewWidget()->View().EndUpdate();
  doc.Snap().SetPickMode(1);
  form.show();
  // Comes after BuildRoof and show, so there is a drawing to fit and a shown window to fit it
  // into.
  form.Interaction()->ZoomAll();
  if (!screenshot.empty()) {
    // The captured references stay valid because main waits in exec until the event loop ends. A
    // picture that cannot be saved gives exit code 1.
    QTimer::singleShot(800, &form, [&form, &screenshot]() {
      const bool saved = form.grab().save(QString::fromStdString(screenshot), "PNG");
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return app.exec();
}
