/*
 * Builds the house page variant that describes roof battens by spacing, breadth and height,
 * without fixing-kind buttons or a member count. BuildFixing assembles the section and the
 * constructor passes it to Build of the base class. Each edit forwards its text to BattenEntered
 * of page_ together with the dimension it stands for.
 */
#include "planner/ui/house/HausParameterForm_Lumora.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PanelWithBevel.h"

namespace planner::ui {

// page_ is constructed after the base class, which therefore gets a reference to a presenter not
// yet alive. Build has to wait for the body.
THausParameterForm_Lumora::THausParameterForm_Lumora(MessageSink& messages, TextSource texts, QWidget* parent)
    : THausPageForm(page_, parent), page_(messages, std::move(texts)) {
  Build(BuildFixing());
}

QWidget* THausParameterForm_Lumora::BuildFixing() {
  auto* fixing = new QWidget();
  fixing->setObjectName("panelDachlatten");
  auto* column = new QVBoxLayout(fixing);
  column->setContentsMargins(0, 0, 0, 0);
  auto* header = new TPanelWithBevel(fixing);
  header->setObjectName("labDachlatten");
  column->addWidget(header);
  auto* panel = new QWidget(fixing);
  panel->setObjectName("panelSparrenAbstand");
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  // Labels get a name but no text here.
  auto label = [panel](const char* name) {
    auto* l = new QLabel(panel);
    l->setObjectName(name);
    return l;
  };
  grid->addWidget(label("labLattenAbstand"), 0, 0);
  grid->addWidget(AddEdit(panel, "editLattenabstand",
                          [this](const std::string& t) { page_.BattenEntered(HausLatte::Abstand, t); }),
                  0, 1, 1, 3);
  grid->addWidget(label("labLattenmasse"), 1, 0);
  grid->addWidget(AddEdit(panel, "editLattenBreite",
                          [this](const std::string& t) { page_.BattenEntered(HausLatte::Breite, t); }),
                  1, 1);
  grid->addWidget(new QLabel("x", panel), 1, 2);
  grid->addWidget(AddEdit(panel, "editLattenHoehe",
                          [this](const std::string& t) { page_.BattenEntered(HausLatte::Hoehe, t); }),
                  1, 3);
  // Both names must equal those given to AddEdit, as the found pointer is used without a check.
  for (const char* name : {"editLattenBreite", "editLattenHoehe"}) {
    panel->findChild<QWidget*>(name)->setMinimumWidth(60);
  }
  column->addWidget(panel);
  return fixing;
}

}  // namespace planner::ui
