#include "planner/ui/results/KonstruktionsForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CADInteraction.h"
#include "planner/core/results/KonstruktionsAnsichtSchalter.h"
#include "planner/ui/views/KonstruktionsAnsichtHost.h"
#include "planner/ui/views/ViewMaterials.h"

namespace planner::ui {

namespace {
QToolButton* NewButton(const char* name, const char* text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  return button;
}
}  // namespace

TKonstruktionsansichtForm::TKonstruktionsansichtForm(TextSource texts, QWidget* parent)
    : QWidget(parent), page_(std::move(texts)) {
  setObjectName("parentPanel");
  sidePanel_ = new QWidget;
  sidePanel_->setObjectName("pnlTZSteuerung");
  auto* sideLayout = new QVBoxLayout(sidePanel_);
  QToolButton* side1 = NewButton("tbtnSeite1", "1", sidePanel_);
  QToolButton* side2 = NewButton("tbtnSeite2", "2", sidePanel_);
  for (QToolButton* side : {side1, side2}) {
    side->setCheckable(true);
    side->setAutoExclusive(true);
    side->setMinimumSize(32, 32);
    sideLayout->addWidget(side);
  }
  sideLayout->addStretch();
  connect(side1, &QToolButton::clicked, this, [this] {
    page_.Execute("actShowSeite1");
    ShowControls();
  });
  connect(side2, &QToolButton::clicked, this, [this] {
    page_.Execute("actShowSeite2");
    ShowControls();
  });

  cadPanel_ = new QWidget;
  cadPanel_->setObjectName("pnlCAD_KonstruktionNeu");
  auto* bottom = new QHBoxLayout;
  QToolButton* all = NewButton("btnTZZoomAlles", "[ ]", this);
  QToolButton* in = NewButton("btnTZZoomIn", "+", this);
  QToolButton* out = NewButton("btnTZZoomOut", "-", this);
  for (QToolButton* button : {all, in, out}) bottom->addWidget(button);
  bottom->addStretch();
  connect(all, &QToolButton::clicked, this, [this] { ZoomAlles(); });
  connect(in, &QToolButton::clicked, this, [this] {
    if (drawing_) drawing_->Interaction().ZoomIn();
  });
  connect(out, &QToolButton::clicked, this, [this] {
    if (drawing_) drawing_->Interaction().ZoomOut();
  });

  auto* middle = new QHBoxLayout;
  middle->addWidget(sidePanel_);
  middle->addWidget(cadPanel_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(middle, 1);
  layout->addLayout(bottom);
}

TKonstruktionsansichtForm::~TKonstruktionsansichtForm() {
  schalter_.reset();
  drawing_.reset();
}

QToolButton* TKonstruktionsansichtForm::Button(const char* name) const { return findChild<QToolButton*>(name); }

void TKonstruktionsansichtForm::Initialize(TUniversalObject* haus, TUniversalObject* planung,
                                           TUniversalList* konfigurationen, uint8_t productLine) {
  materials_ = views::CreateViewMaterialLibrary();
  drawing_ = views::CreateKonstruktionsAnsichtNeu(haus, planung, konfigurationen, cadPanel_, materials_.get(),
                                                  productLine);
  schalter_ = std::make_unique<KonstruktionsAnsichtSchalter>(*drawing_);
  // The older view is reached by nothing that draws; the page runs without it.
  page_.Initialize(haus, planung, konfigurationen, productLine, schalter_.get(), nullptr);
  sidePanel_->setVisible(page_.SideToolbarVisible());
  UpdateCaptions();
  ShowControls();
}

void TKonstruktionsansichtForm::RefreshKonstruktion(TUniversalList* konfigurationen) {
  if (drawing_) drawing_->FKonfigurationen = konfigurationen;
  page_.SetKonfigurationen(konfigurationen);
  page_.RefreshKonstruktion();
  ShowControls();
}

void TKonstruktionsansichtForm::SetUnitSystem(uint8_t system) {
  page_.SetUnitSystem(system);
  ShowControls();
}

void TKonstruktionsansichtForm::UpdateCaptions() {
  const std::map<std::string, std::string> captions = page_.Captions();
  for (QToolButton* button : findChildren<QToolButton*>()) {
    auto it = captions.find(button->objectName().toStdString());
    if (it != captions.end()) button->setToolTip(QString::fromStdString(it->second));
  }
}

void TKonstruktionsansichtForm::ShowControls() {
  Button("tbtnSeite1")->setChecked(page_.Control("actShowSeite1").down);
  Button("tbtnSeite2")->setChecked(page_.Control("actShowSeite2").down);
}

void TKonstruktionsansichtForm::ZoomAlles() {
  if (!drawing_) return;
  drawing_->Interaction().ZoomAll();
  QApplication::processEvents();
  drawing_->Interaction().ZoomAll();
}

}  // namespace planner::ui
