/*
 * Shows two stacked CAD pages, a technical drawing and an older view, and leaves the decisions to
 * page_. Most buttons and menu entries end in Run, which hands an action name to page_ and then
 * lets ShowControls copy the resulting states onto the widgets. Widgets and actions are found by
 * object name, so the tables here, the names page_ knows and the caption keys have to agree. The
 * CAD views exist only after Initialize, and the older one only for product lines up to 2; the
 * zoom and rotate handlers do nothing while their view is null.
 */
#include "planner/ui/results/KonstruktionsForm.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/results/KonstruktionsAnsichtSchalter.h"
#include "planner/ui/views/KonstruktionsAnsichtHost.h"
#include "planner/ui/views/ViewMaterials.h"

namespace planner::ui {

namespace {

// The object name is more than a label: Button() finds the button by it, and UpdateCaptions uses
// it as the key for the tooltip.
QToolButton* NewButton(const char* name, const char* text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  return button;
}

// A button of the older view's left toolbar and the action it runs.
struct AltButton {
  const char* button;
  const char* action;  // none: the button does its own work
  const char* text;
  const char* menu;  // right-click menu, or none
};
// The order here is the order in the toolbar from top to bottom. The two rows without an action,
// tbtnTechnischeZeichnung and ToolButton1, are wired by name after the loop in BuildAltePage.
constexpr AltButton kAltButtons[] = {
    {"tbtnTechnischeZeichnung", nullptr, "TZ", nullptr},
    {"btnShowPanels", "actShowModule", "Mod", nullptr},
    {"btnShowBlecheHinten", "actShowFeldBleche", "BlH", nullptr},
    {"btnShowBlecheOben", "actShowObenBleche", "BlO", nullptr},
    {"btnShowBlecheUnten", "actShowUntenBleche", "BlU", nullptr},
    {"btnShowBlecheSeiten", "actShowSeitenBleche", "BlS", nullptr},
    {"btnShowRails", "actShowRails", "Sch", nullptr},
    {"btnShowXRails", "actShowXRails", "KS", nullptr},
    {"btnShowBrackets", "actShowBrackets", "Hak", "PopupMenuBefestiger"},
    {"btnShowPavrocks", "actShowPavrocks", "Pav", "PopupMenuPavrock"},
    {"btnShowClamps", "actShowClamps", "Hal", "PopupMenuHalter"},
    {"btnShowBereiche", "actShowBereiche", "Ber", nullptr},
    {"btnShowVerbinder", "actShowVerbinder", "Verb", nullptr},
    {"ToolButton1", nullptr, "Mark", nullptr},
    {"ToolButton6", "actShowAdapterMassketten", "Adap", nullptr},
};

struct Popup {
  const char* menu;
  std::vector<const char*> actions;
};
// An action may stand in several menus: actMarkAllHalter is in PopupMenuHalter and
// PopupMenuMarkierung. Both show the same QAction, so its text and visibility change in both at
// once.
const Popup kPopups[] = {
    {"PopupMenuBefestiger", {"actMarkAllBefestiger", "actZoomBefestiger"}},
    {"PopupMenuPavrock", {"actMarkAllPavrocks", "actZoomPavrock"}},
    {"PopupMenuHalter", {"actMarkAllHalter", "actZoomHalter"}},
    {"PopupMenuMarkierung",
     {"actMarkAllBefestiger", "actMarkAllHalter", "actMarkAllVerbinder", "actMarkAllPavrocks",
      "actMarkAllRutschsicherung"}},
};

// Actions whose text is a caption (menu items); the others get their text as a hint.
bool HasCaption(const QString& name) { return name.startsWith("actMark") || name.startsWith("actZoom"); }

}  // namespace

// Builds the widgets only. The CAD panels stay empty until Initialize creates the views inside
// them.
TKonstruktionsansichtForm::TKonstruktionsansichtForm(TextSource texts, QWidget* parent)
    : QWidget(parent), page_(std::move(texts)) {
  setObjectName("parentPanel");
  timerBtn_ = new QTimer(this);
  timerBtn_->setObjectName("timerBtn");
  // At 10 ms a held rotate button gives at most about 100 ticks a second, and each tick turns the
  // camera by a fixed step. Changing the interval therefore changes the rotation speed.
  timerBtn_->setInterval(10);
  connect(timerBtn_, &QTimer::timeout, this, [this] { RotateTick(); });

  pcGrafiken_ = new QStackedWidget;
  pcGrafiken_->setObjectName("pcGrafiken");
  // The order matters: the new page becomes index 0 and the older one index 1, and
  // AlteAnsichtAktiv and the two Zeige methods use these numbers.
  pcGrafiken_->addWidget(BuildNeuePage());
  pcGrafiken_->addWidget(BuildAltePage());
  pcGrafiken_->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pcGrafiken_);
}

QWidget* TKonstruktionsansichtForm::BuildNeuePage() {
  auto* page = new QWidget(this);
  page->setObjectName("tsNeueGrafik");
  sidePanel_ = new QWidget(page);
  sidePanel_->setObjectName("pnlTZSteuerung");
  auto* sideLayout = new QVBoxLayout(sidePanel_);
  QToolButton* dachansicht = NewButton("tbtnDachansicht", "Alt", sidePanel_);
  sideLayout->addWidget(dachansicht);
  connect(dachansicht, &QToolButton::clicked, this, [this] { ZeigeDachansicht(); });
  QToolButton* side1 = NewButton("tbtnSeite1", "1", sidePanel_);
  QToolButton* side2 = NewButton("tbtnSeite2", "2", sidePanel_);
  // Auto-exclusive buttons with the same parent form one group, so checking one side releases the
  // other. The button above them is not auto-exclusive and stays out of the group.
  for (QToolButton* side : {side1, side2}) {
    side->setCheckable(true);
    side->setAutoExclusive(true);
    side->setMinimumSize(32, 32);
    sideLayout->addWidget(side);
  }
  sideLayout->addStretch();
  // The side buttons call Run directly; no QAction exists for these two names, so Action() would
  // return null for them.
  connect(side1, &QToolButton::clicked, this, [this] { Run("actShowSeite1"); });
  connect(side2, &QToolButton::clicked, this, [this] { Run("actShowSeite2"); });

  cadPanel_ = new QWidget(page);
  cadPanel_->setObjectName("pnlCAD_KonstruktionNeu");
  auto* bottom = new QHBoxLayout;
  QToolButton* all = NewButton("btnTZZoomAlles", "[ ]", page);
  QToolButton* in = NewButton("btnTZZoomIn", "+", page);
  QToolButton* out = NewButton("btnTZZoomOut", "-", page);
  for (QToolButton* button : {all, in, out}) bottom->addWidget(button);
  bottom->addStretch();
  connect(all, &QToolButton::clicked, this, [this] { ZoomAlles(); });
  // Before Initialize there is no drawing, and the click does nothing.
  connect(in, &QToolButton::clicked, this, [this] {
    if (drawing_) drawing_->Interaction().ZoomIn();
  });
  connect(out, &QToolButton::clicked, this, [this] {
    if (drawing_) drawing_->Interaction().ZoomOut();
  });

  auto* middle = new QHBoxLayout;
  middle->addWidget(sidePanel_);
  middle->addWidget(cadPanel_, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(middle, 1);
  layout->addLayout(bottom);
  return page;
}

// The order of building matters: menus and their actions come first, because the toolbar looks up
// its context menus by name and the zoom-to buttons reuse menu actions.
QWidget* TKonstruktionsansichtForm::BuildAltePage() {
  // Parented at once: the buttons are looked up by name while the page is built.
  auto* page = new QWidget(this);
  page->setObjectName("tsAlteGrafik");

  // The actions run the page's decisions; buttons and menus only trigger them.
  auto action = [this](const char* name) {
    // Reusing an action by name keeps one object per name. With two of the same name, Action()
    // would return just one, and ShowControls would leave the other one's visibility stale.
    if (QAction* existing = Action(name)) return existing;
    auto* a = new QAction(QString::fromLatin1(name), this);
    a->setObjectName(name);
    // The lambda keeps only the pointer to the name. That works because the names passed in are
    // string literals, which live as long as the program.
    connect(a, &QAction::triggered, this, [this, name] { Run(name); });
    return a;
  };
  for (const Popup& popup : kPopups) {
    auto* menu = new QMenu(this);
    menu->setObjectName(popup.menu);
    for (const char* name : popup.actions) menu->addAction(action(name));
  }

  auto* toolbar = new QWidget(page);
  toolbar->setObjectName("toolbarCadSteuerung");
  auto* toolLayout = new QVBoxLayout(toolbar);
  toolLayout->setSpacing(2);
  for (const AltButton& entry : kAltButtons) {
    QToolButton* button = NewButton(entry.button, entry.text, toolbar);
    button->setMinimumSize(40, 28);
    toolLayout->addWidget(button);
    if (entry.action != nullptr) {
      QAction* a = action(entry.action);
      // Qt flips a checkable button before it emits clicked. The action then runs and ShowControls
      // sets the check from page_, so the page's state wins over the flip.
      button->setCheckable(true);
      connect(button, &QToolButton::clicked, a, &QAction::trigger);
    }
    if (entry.menu != nullptr) {
      // The menu name must occur in kPopups, since the pointer found here is used unchecked when
      // the menu is requested.
      QMenu* menu = Menu(entry.menu);
      button->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(button, &QToolButton::customContextMenuRequested, this,
              [button, menu](const QPoint& pos) { menu->popup(button->mapToGlobal(pos)); });
    }
  }
  toolLayout->addStretch();
  // With InstantPopup a press opens the menu at once, so this button needs no click handler.
  Button("ToolButton1")->setMenu(Menu("PopupMenuMarkierung"));
  Button("ToolButton1")->setPopupMode(QToolButton::InstantPopup);
  connect(Button("tbtnTechnischeZeichnung"), &QToolButton::clicked, this, [this] { ZeigeTechnischeZeichnung(); });

  altPanel_ = new QWidget(page);
  altPanel_->setObjectName("panel_Cad_Konstruktion");

  auto* bottomBar = new QWidget(page);
  bottomBar->setObjectName("panel_CadControls_Hausansicht");
  auto* bottom = new QHBoxLayout(bottomBar);
  bottom->setContentsMargins(0, 0, 0, 0);
  // The loop creates the buttons before the connects below look them up by name.
  const std::pair<const char*, const char*> buttons[] = {
      {"btnZoomAll", "[ ]"},      {"btnZoomIn", "+"},       {"btnZoomOut", "-"},    {"btnZoomHaken", "Z Hak"},
      {"btnZoomHalter", "Z Hal"}, {"btnZoomPavrock", "Z Pav"}, {"btnRotXUp", "^"}, {"btnRotXDown", "v"}};
  for (const auto& [name, text] : buttons) bottom->addWidget(NewButton(name, text, bottomBar));
  auto* footer = new QWidget(bottomBar);
  footer->setObjectName("panelFooter");
  auto* footerLayout = new QHBoxLayout(footer);
  labelFooter_ = new QLabel;
  labelFooter_->setObjectName("labelFooter");
  footerLayout->addWidget(labelFooter_);
  bottom->addWidget(footer, 1);
  labelKoords_ = new QLabel("X: 0 / Y: 0");
  labelKoords_->setObjectName("labelKoords");
  // Reserving the width of a long sample text keeps the footer beside it from shifting as the
  // coordinates gain digits.
  labelKoords_->setMinimumWidth(labelKoords_->fontMetrics().horizontalAdvance("X: 0000,00 / Y: 0000,00"));
  bottom->addWidget(labelKoords_);
  connect(Button("btnZoomAll"), &QToolButton::clicked, this, [this] { ZoomAllesAlt(); });
  connect(Button("btnZoomIn"), &QToolButton::clicked, this, [this] {
    if (alt_) alt_->Interaction().ZoomIn();
  });
  connect(Button("btnZoomOut"), &QToolButton::clicked, this, [this] {
    if (alt_) alt_->Interaction().ZoomOut();
  });
  // This is the same action as in the button's pop-up menu, so both ways run the same code.
  connect(Button("btnZoomHaken"), &QToolButton::clicked, action("actZoomBefestiger"), &QAction::trigger);
  connect(Button("btnZoomHalter"), &QToolButton::clicked, action("actZoomHalter"), &QAction::trigger);
  connect(Button("btnZoomPavrock"), &QToolButton::clicked, action("actZoomPavrock"), &QAction::trigger);
  // Held rotate buttons turn the view on every timer tick until released.
  for (const char* name : {"btnRotXUp", "btnRotXDown"}) {
    // One timer serves both buttons; the tag property tells RotateTick which of them is held.
    QToolButton* button = Button(name);
    connect(button, &QToolButton::pressed, this, [this, button] {
      button->setProperty("tag", 1);
      timerBtn_->start();
    });
    connect(button, &QToolButton::released, this, [this, button] {
      button->setProperty("tag", 0);
      timerBtn_->stop();
    });
  }

  auto* middle = new QHBoxLayout;
  middle->addWidget(toolbar);
  middle->addWidget(altPanel_, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(middle, 1);
  layout->addWidget(bottomBar);
  return page;
}

// The switches were built on references to the views, so each goes before its view. The views go
// while their host panels and the material library, handed to them as a plain pointer, still
// exist: members and child widgets are destroyed only after this body.
TKonstruktionsansichtForm::~TKonstruktionsansichtForm() {
  timerBtn_->stop();
  altSchalter_.reset();
  alt_.reset();
  schalter_.reset();
  drawing_.reset();
}

// Searches all levels below the form and returns null for an unknown name. ShowControls and
// UpdateCaptions use the result unchecked, so a button renamed while building must be renamed in
// the tables too.
QToolButton* TKonstruktionsansichtForm::Button(const char* name) const { return findChild<QToolButton*>(name); }
QAction* TKonstruktionsansichtForm::Action(const char* name) const { return findChild<QAction*>(name); }
QMenu* TKonstruktionsansichtForm::Menu(const char* name) const { return findChild<QMenu*>(name); }
bool TKonstruktionsansichtForm::AlteAnsichtAktiv() const { return pcGrafiken_->currentIndex() == 1; }

// Creates the views for a product line and connects them to the page. It can be called again; the
// earlier views are then replaced.
void TKonstruktionsansichtForm::Initialize(TUniversalObject* haus, TUniversalObject* planung,
                                           TUniversalList* konfigurationen, uint8_t productLine) {
  haus_ = haus;
  materials_ = views::CreateViewMaterialLibrary();
  altSchalter_.reset();
  alt_.reset();
  if (productLine <= 2) {
    alt_ = views::CreateKonstruktionsAnsicht(haus, planung, konfigurationen, altPanel_, materials_.get(),
                                             productLine == 1 || productLine == 2);
    altSchalter_ = std::make_unique<KonstruktionsAnsichtAltSchalter>(*alt_);
    // The callback reads the footer text from the view itself and ignores its argument.
    alt_->OnUpdateFooter = [this](void*) { labelFooter_->setText(QString::fromStdString(alt_->FFooterText)); };
    alt_->OnUpdateKoords = [this](void*, double x, double y) {
      labelKoords_->setText(QString::fromStdString(KoordinatenText(haus_, x, y)));
    };
  }
  drawing_ = views::CreateKonstruktionsAnsichtNeu(haus, planung, konfigurationen, cadPanel_, materials_.get(),
                                                  productLine);
  schalter_ = std::make_unique<KonstruktionsAnsichtSchalter>(*drawing_);
  // New views know nothing of an edit set earlier, so the remembered one is passed on again.
  // SetFloatEdit may thus be called before or after Initialize.
  SetFloatEdit(floatEdit_);
  // Comes after both switches are built, because the page gets plain pointers to them. The last
  // one is null for product lines above 2.
  page_.Initialize(haus, planung, konfigurationen, productLine, schalter_.get(), altSchalter_.get());
  sidePanel_->setVisible(page_.SideToolbarVisible());
  UpdateCaptions();
  ShowControls();
}

void TKonstruktionsansichtForm::SetFloatEdit(views::IFloatEdit* edit) {
  floatEdit_ = edit;
  if (drawing_) drawing_->SetFloatEdit(edit);
  if (alt_) alt_->SetFloatEdit(edit);
}

// Both views and the page get the new list before the refresh, so none of them works from the old
// one. The form does not own the list.
void TKonstruktionsansichtForm::RefreshKonstruktion(TUniversalList* konfigurationen) {
  if (drawing_) drawing_->FKonfigurationen = konfigurationen;
  if (alt_) alt_->FKonfigurationen = konfigurationen;
  page_.SetKonfigurationen(konfigurationen);
  page_.RefreshKonstruktion();
  ShowControls();
}

void TKonstruktionsansichtForm::SetUnitSystem(uint8_t system) {
  page_.SetUnitSystem(system);
  ShowControls();
}

// Captions are matched by object name, and a widget without an entry keeps what it has. The
// actions are updated before the toolbar buttons, which copy their tooltip from them.
void TKonstruktionsansichtForm::UpdateCaptions() {
  const std::map<std::string, std::string> captions = page_.Captions();
  for (QToolButton* button : findChildren<QToolButton*>()) {
    auto it = captions.find(button->objectName().toStdString());
    if (it == captions.end()) continue;
    button->setToolTip(QString::fromStdString(it->second));
  }
  for (QAction* a : findChildren<QAction*>()) {
    const QString name = a->objectName();
    auto it = captions.find(name.toStdString());
    if (it == captions.end()) continue;
    const QString text = QString::fromStdString(it->second);
    a->setToolTip(text);
    // The other actions keep their object name as text; they appear in no menu, so it is not shown
    // as a menu entry.
    if (HasCaption(name)) a->setText(text);
  }
  // A button that runs an action shows the action's hint.
  for (const AltButton& entry : kAltButtons) {
    if (entry.action == nullptr) continue;
    if (QAction* a = Action(entry.action)) Button(entry.button)->setToolTip(a->toolTip());
  }
  // The zoom-to buttons keep their hint and show no caption.
  for (const char* name : {"btnZoomHaken", "btnZoomHalter", "btnZoomPavrock"}) Button(name)->setText({});
}

// One action may change the state of several controls, so all of them are refreshed after it
// rather than just the one clicked.
void TKonstruktionsansichtForm::Run(const char* action) {
  page_.Execute(action);
  ShowControls();
}

// Copies the page's states to the widgets. setChecked does not emit clicked, the signal the
// handlers listen to, so this does not lead back into Run.
void TKonstruktionsansichtForm::ShowControls() {
  // Qt refuses to uncheck the checked button of an exclusive group. Going from side 1 to side 2
  // works because checking side 2 in the next line releases side 1.
  Button("tbtnSeite1")->setChecked(page_.Control("actShowSeite1").down);
  Button("tbtnSeite2")->setChecked(page_.Control("actShowSeite2").down);
  Button("tbtnDachansicht")->setVisible(page_.Control("tbtnDachansicht").visible);
  for (const AltButton& entry : kAltButtons) {
    QToolButton* button = Button(entry.button);
    const KonstruktionsControl& own = page_.Control(entry.button);
    const KonstruktionsControl* action = entry.action != nullptr ? &page_.Control(entry.action) : nullptr;
    // A button shows only if its own control and its action's control are both visible, whereas
    // its enabled state follows its own control alone. With own visible and the action not, it is
    // hidden.
    button->setVisible(own.visible && (action == nullptr || action->visible));
    button->setEnabled(own.enabled);
    // Show buttons keep their own down state; the chain buttons show their action's check.
    if (button->isCheckable()) button->setChecked(own.down || (action != nullptr && action->down));
  }
  for (const char* name : {"btnZoomHaken", "btnZoomHalter", "btnZoomPavrock"}) {
    const KonstruktionsControl& control = page_.Control(name);
    Button(name)->setVisible(control.visible);
    Button(name)->setEnabled(control.enabled);
  }
  // An action in two menus is set twice with the same answer.
  for (const Popup& popup : kPopups)
    for (const char* name : popup.actions) Action(name)->setVisible(page_.Control(name).visible);
}

// Events run in between may include a pending resize of the panel, for instance after a page
// switch; the second ZoomAll then fits the drawing to the new size.
void TKonstruktionsansichtForm::ZoomAlles() {
  if (!drawing_) return;
  drawing_->Interaction().ZoomAll();
  QApplication::processEvents();
  drawing_->Interaction().ZoomAll();
  drawing_->View().ZoomByFactor(0.98);
}

void TKonstruktionsansichtForm::ZoomAllesAlt() {
  if (!alt_) return;
  alt_->Interaction().ZoomAll();
  QApplication::processEvents();
  alt_->ZoomKonstruktion();
}

// The page is switched first, so that the zoom works on a panel that is shown and can take its
// real size.
void TKonstruktionsansichtForm::ZeigeTechnischeZeichnung() {
  pcGrafiken_->setCurrentIndex(0);
  ZoomAlles();
}

// Without an older view the page still changes, but ZoomAllesAlt returns at once and the panel
// stays empty.
void TKonstruktionsansichtForm::ZeigeDachansicht() {
  pcGrafiken_->setCurrentIndex(1);
  ZoomAllesAlt();
}

// A button that was never pressed has no tag, which reads as 0. Holding btnRotXUp for 500 ms gives
// at most about 50 ticks of -1.0 each, some -50 in total.
void TKonstruktionsansichtForm::RotateTick() {
  if (!alt_) return;
  if (Button("btnRotXUp")->property("tag").toInt() == 1) alt_->View().RotateCamera(0, -1.0);
  if (Button("btnRotXDown")->property("tag").toInt() == 1) alt_->View().RotateCamera(0, 1.0);
}

}  // namespace planner::ui
