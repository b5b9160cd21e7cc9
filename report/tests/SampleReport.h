/*
 * Builds the report definition that the layout tests share. Small builders make a heading label, a
 * box with its heading and a section with its title band; sampleReport adds header and footer and
 * assembles the sections from them. The tests pick sections and regions by index and repeat these
 * sizes, so order and numbers are part of what they expect.
 */
#pragma once

// A small report with the page frame of the planner's printout: header with
// project line, footer with "Seite n von m", three sections (the second on
// A3 paper) and boxes whose headings go into the outline.

#include "report/ReportDefinition.h"

namespace roofplan::report::testing {

// The y offset depends on the level, and the tests add the same 3.44 or 5 mm to the top of the
// band or box.
inline Label heading(const QString& name, const QString& text, OutlineLevel level, double size) {
  Label label;
  label.name = name;
  label.x = 5;
  label.y = level == OutlineLevel::Headline ? 3.44 : 5;
  label.font.pointSize = size;
  label.text = text;
  label.outline = level;
  return label;
}

inline Region box(const QString& name, const QString& title, double height) {
  Region region;
  region.name = name;
  region.components.push_back(heading(name + "Heading", title, OutlineLevel::BoxHeading, 12));
  Image spacer;  // stands for the box's content
  spacer.name = name + "Content";
  // Nothing sets the region's height directly; the spacer's lower edge gives it. For a height of
  // 40 the spacer reaches from 39 to 40.
  spacer.y = height - 1;
  spacer.width = 1;
  spacer.height = 1;
  region.components.push_back(spacer);
  return region;
}

inline Section section(const QString& name, const QString& headline) {
  Section section;
  section.name = name;
  section.title.height = 13.229;
  section.title.components.push_back(heading(name + "Headline", headline, OutlineLevel::Headline, 14));
  return section;
}

inline ReportDefinition sampleReport() {
  ReportDefinition report;
  report.header.height = 22.225;
  Label project;
  project.name = "labProjektbezeichnung";
  project.x = 2;
  project.y = 5.027;
  report.header.components.push_back(project);
  report.header.components.push_back(Line{"HeaderLine", 0, 14.816, 0, 1.0});
  // Handlers are keyed by the label's name, so renaming the label means changing this key as well.
  report.textHandlers["labProjektbezeichnung"] = [](const Label&, const PageInfo&) {
    return QStringLiteral("Projekt: Halle Süd – Ωmega");
  };

  report.footer.height = 15.081;
  report.footer.components.push_back(Line{"ppLine1", 0, 0, 0, 0.75});
  Label author;
  author.name = "editErsteller";
  author.x = 2;
  author.y = 8.5;
  author.text = "Dachdeckerei Muster";
  report.footer.components.push_back(author);
  Label seite;
  seite.name = "labelSeite";
  seite.x = 135.732;
  // The four labels of the page count share this y and so form one line. "Seite" ends at 135.732 +
  // 16.14 = 151.872, just before the number at 152.
  seite.y = 3.44;
  seite.width = 16.14;
  seite.align = Align::Right;
  seite.text = "Seite";
  report.footer.components.push_back(seite);
  Label number;
  number.name = "ppSystemVariable3";
  number.x = 152.0;
  number.y = 3.44;
  number.width = 5;
  number.align = Align::Right;
  number.variable = SystemVariable::PageNumber;
  report.footer.components.push_back(number);
  Label von = seite;
  von.name = "labelVon";
  von.x = 157.692;
  von.width = 10.054;
  von.align = Align::Center;
  von.text = "von";
  report.footer.components.push_back(von);
  // Takes over y, width and alignment from the page number; name, x and variable have to be set
  // anew.
  Label count = number;
  count.name = "ppSystemVariable4";
  count.x = 167.0;
  count.variable = SystemVariable::PageCount;
  report.footer.components.push_back(count);

  // Body height on A4: 297 - 15 - 10 - 22.225 - 15.081 = 234.694.
  Section project1 = section("Projekt", "Projektdaten");
  project1.regions.push_back(box("RegionKunde", "Kunde", 40));
  project1.regions.push_back(box("RegionAufsteller", "Aufsteller", 40));
  project1.regions.push_back(box("RegionGebaeude", "Gebäude", 150));  // does not fit: next page
  report.sections.push_back(project1);

  Section construction = section("Konstruktion", "Konstruktion");
  // Only this section sets its own paper, which forces a page break before it and another after
  // it.
  PageSetup a3;
  a3.paperWidth = 297;
  a3.paperHeight = 420;
  construction.pageSetup = a3;
  construction.regions.push_back(box("RegionKonstruktionsanleitung", "Hinweise", 30));
  report.sections.push_back(construction);

  Section parts = section("Stueckliste", "Stückliste");
  parts.regions.push_back(box("RegionStueckliste", "Hinweise", 30));
  report.sections.push_back(parts);
  return report;
}

}  // namespace roofplan::report::testing
