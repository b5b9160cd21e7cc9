/*
 * Builds the house page whose fixing section offers three kinds of fixing and edits the spacing,
 * count and cross-section of the members. BuildFixing creates the named widgets, and the
 * constructor hands them to Build of the base class. Clicks and entered texts go straight to
 * page_, which decides what is stored; the form keeps no copy of the values. Widgets are looked up
 * again by object name, here and in the tests, so a renamed widget must be renamed there too.
 */
#include "planner/ui/house/HausParameterForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PanelWithBevel.h"
#include "statics/model/HausParameterList_const.h"

namespace planner::ui {

// The base class is constructed before page_, so at that moment it receives a reference to an
// object that does not exist yet. Work that uses the presenter belongs in the body, where page_ is
// complete.
THausParameterForm::THausParameterForm(MessageSink& messages, TextSource texts, QWidget* parent)
    : THausPageForm(page_, parent), page_(messages, std::move(texts)) {
  Build(BuildFixing());
  // The light settings of the preview: present, never shown.
  auto* light = new QToolButton(parentPanel_);
  light->setObjectName("BitBtn1");
  light->hide();
  connect(light, &QToolButton::clicked, this, [this] { page_.ShowLightSettings(); });
}

QWidget* THausParameterForm::BuildFixing() {
  auto* fixing = new QWidget();
  fixing->setObjectName("panelDachbefestigung");
  auto* column = new QVBoxLayout(fixing);
  column->setContentsMargins(0, 0, 0, 0);
  auto* header = new TPanelWithBevel(fixing);
  header->setObjectName("labDachbefestigung");
  column->addWidget(header);

  // The grouped fixing-kind buttons; the presenter decides which is down.
  auto* toolBar = new QWidget(fixing);
  toolBar->setObjectName("ToolBar1");
  auto* buttons = new QHBoxLayout(toolBar);
  buttons->setContentsMargins(0, 0, 0, 0);
  struct Kind {
    const char* name;
    int art;
  };
  for (const Kind& k : {Kind{"tbtnSparren", statics::kBefestigungSparren}, Kind{"tbtnPfetten", statics::kBefestigungPfetten},
                        Kind{"tbtnLatten", statics::kBefestigungLatten}}) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(k.name);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(80);
    // The click comes long after the list of kinds is gone, so the handler keeps its own copy of
    // the number.
    const int art = k.art;
    connect(button, &QToolButton::clicked, this, [this, art] {
      // Qt has already toggled the checkable button when clicked arrives. After a refusal the
      // screen would disagree with the house until ShowState sets the buttons again.
      if (!page_.ChooseBefestigungsart(art)) ShowState();  // the stored kind stays down
    });
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  column->addWidget(toolBar);

  auto* panel = new QWidget(fixing);
  panel->setObjectName("panelSparrenAbstand");
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  auto label = [panel](const char* name) {
    auto* l = new QLabel(panel);
    l->setObjectName(name);
    return l;
  };
  grid->addWidget(label("labSparrenAbstand"), 0, 0);
  // Spacing and count span columns 1 to 3, the width that the third row divides into breadth, "x"
  // and height.
  grid->addWidget(AddEdit(panel, "editSparrenabstand",
                          [this](const std::string& t) { page_.MemberEntered(HausMember::Abstand, t); }),
                  0, 1, 1, 3);
  grid->addWidget(label("labSparrenAnzahl"), 1, 0);
  grid->addWidget(AddEdit(panel, "editSparrenanzahl", [this](const std::string& t) { page_.CountEntered(t); }), 1,
                  1, 1, 3);
  grid->addWidget(label("labSparrenmasse"), 2, 0);
  grid->addWidget(AddEdit(panel, "editSparrenBreite",
                          [this](const std::string& t) { page_.MemberEntered(HausMember::Breite, t); }),
                  2, 1);
  grid->addWidget(new QLabel("x", panel), 2, 2);
  grid->addWidget(AddEdit(panel, "editSparrenHoehe",
                          [this](const std::string& t) { page_.MemberEntered(HausMember::Hoehe, t); }),
                  2, 3);
  // The lookup result is used unchecked, so both names must match those passed to AddEdit above.
  for (const char* name : {"editSparrenBreite", "editSparrenHoehe"}) {
    panel->findChild<QWidget*>(name)->setMinimumWidth(60);
  }
  column->addWidget(panel);
  return fixing;
}

}  // namespace planner::ui
