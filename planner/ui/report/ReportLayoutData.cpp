/*
 * Builds the whole report layout in code: small builder functions fill engine structs, section
 * functions combine those into regions and tables, and VX_Report() puts the sections into one
 * definition with the page header and footer. Nothing here reads project data. Components carry
 * names, field names and pipeline names as strings, mostly with empty texts and pictures, and the
 * binding step later attaches state, data and text handlers through those names. A renamed
 * component therefore loses its link without a compile error. HandlerComponent() is the one lookup
 * beside the layout and tells which component's handler serves a given component. Positions and
 * sizes are in millimetres and count from the enclosing region or band.
 */
#include "planner/ui/report/ReportLayoutData.h"

#include <map>

#include "planner/ui/shell/ShellPictures.h"

namespace planner::report {

namespace e = roofplan::report;

namespace {

// ---- Type faces -----------------------------------------------------------------------------
e::FontSpec calibri(double pt) { return e::FontSpec{QStringLiteral("Calibri"), pt, false}; }
e::FontSpec arial(double pt) { return e::FontSpec{QStringLiteral("Arial"), pt, false}; }

// ---- Building blocks --------------------------------------------------------------------------
e::Label label(const char* name, double x, double y, e::FontSpec font = calibri(10), double width = 0,
               e::Align align = e::Align::Left, const char* caption = "") {
  // Most callers leave the caption empty, because the text arrives through the module's handlers
  // at binding time. Only fixed words such as "Seite", "von" or "minCpe" are passed in. The name
  // is the key for that binding and must stay unique and unchanged.
  e::Label l;
  l.name = QString::fromLatin1(name);
  l.x = x;
  l.y = y;
  l.font = font;
  l.width = width;
  l.align = align;
  l.text = QString::fromUtf8(caption);
  return l;
}

// A box heading (12 pt), bookmarked under the section headline printed before it.
e::Label heading(const char* name, double x = 5, double y = 5) {
  e::Label l = label(name, x, y, calibri(12));
  l.outline = e::OutlineLevel::BoxHeading;
  return l;
}

// Used instead of a label where the text may need several lines within a given width. The height
// stays at the struct's default unless the caller sets it, as konfiguration() does for its first
// value, and no text is set here.
e::Memo memo(const char* name, double x, double y, double width, e::FontSpec font = calibri(10)) {
  e::Memo m;
  m.name = QString::fromLatin1(name);
  m.x = x;
  m.y = y;
  m.width = width;
  m.font = font;
  return m;
}

// The size is a box to fit into, not the size of the picture: keepAspect scales the picture
// without distorting it. A wider box therefore lets long formula pictures print larger. The
// picture itself stays empty here, except that header() sets the logo afterwards.
e::Image image(const char* name, double x, double y, double width, double height) {
  e::Image i;
  i.name = QString::fromLatin1(name);
  i.x = x;
  i.y = y;
  i.width = width;
  i.height = height;
  i.keepAspect = true;
  return i;
}

// Only the vertical position and the weight are given; x and width keep the struct's defaults. The
// weight is in points, unlike the position.
e::Line line(const char* name, double y, double weight) {
  e::Line l;
  l.name = QString::fromLatin1(name);
  l.y = y;
  l.weightPt = weight;
  return l;
}

// Takes no y, so the fields of one table share the same row of its detail band and differ only in
// x. fieldName has to match a field of the pipeline named by the surrounding table, while name is
// the component's own key for state and handlers.
e::DataField field(const char* name, const char* fieldName, double x, double width,
                   e::FieldKind kind = e::FieldKind::Text, e::FontSpec font = calibri(10),
                   e::Align align = e::Align::Left, const char* format = "") {
  e::DataField f;
  f.name = QString::fromLatin1(name);
  f.field = QString::fromLatin1(fieldName);
  f.x = x;
  f.width = width;
  f.kind = kind;
  f.font = font;
  f.align = align;
  // Formats are decoded as UTF-8 because the parts list's price format contains a euro sign. Read
  // as Latin-1, its three bytes would turn into three wrong characters.
  f.displayFormat = QString::fromUtf8(format);
  return f;
}

// Heads go into the title band and columns into the detail band, which repeats per data row. The
// link to the data is the pipeline name alone, so the table knows nothing of the source until
// binding. A titleHeight of 0 with no heads gives a table that starts directly with its rows.
e::SubReport table(const char* name, const char* pipeline, double y, double titleHeight, double rowHeight,
                   std::vector<e::Component> heads, std::vector<e::Component> columns) {
  e::SubReport t;
  t.name = QString::fromLatin1(name);
  t.pipeline = QString::fromLatin1(pipeline);
  t.y = y;
  t.title.height = titleHeight;
  t.title.components = std::move(heads);
  t.detail.height = rowHeight;
  t.detail.components = std::move(columns);
  return t;
}

// A two-column table of captions and values.
e::SubReport twoColumns(const char* name, const char* pipeline, double y, const char* labelField,
                        const char* valueField, double valueX, double valueWidth, e::FieldKind valueKind) {
  // Both columns sit in rows 5 mm high without a head line. With FieldKind::Memo for the value,
  // long entries can wrap; the caption is a plain text field of 50.8 mm that ends at 58.8, just
  // before the value columns used here (60.061 or 60.854).
  return table(name, pipeline, y, 0, 5, {},
               {field(labelField, "Bezeichner", 8, 50.8), field(valueField, "Wert", valueX, valueWidth, valueKind)});
}

// The usual container of a section. Callers that need a fixed height, a position or a follows link
// set it on the returned region before they hand it on, since the component and region lists take
// copies.
e::Region box(const char* name, std::vector<e::Component> components, double bottomOffset = 5, bool outlined = true) {
  e::Region r;
  r.name = QString::fromLatin1(name);
  r.components = std::move(components);
  r.bottomOffset = bottomOffset;
  r.outlined = outlined;
  return r;
}

// A break is an empty region that asks for a new page before itself. Outline and bottom offset are
// switched off so that it leaves no frame or gap. Placed last in a section, it moves whatever
// comes next to a fresh page. It has a name so that its visibility can be switched like that of
// other components.
e::Region pageBreak(const char* name, bool visible = true) {
  e::Region r;
  r.name = QString::fromLatin1(name);
  r.pageBreakBefore = true;
  r.outlined = false;
  r.bottomOffset = 0;
  r.visible = visible;
  return r;
}

// A caption and its value, optionally with a formula picture between them:
// the picture 9.26 x 5.027 at imageX, the value then at valueX.
void row(std::vector<e::Component>& into, const char* caption, const char* value, double y, double valueX,
         const char* formula = nullptr, double imageX = 67.998, bool captionMemo = false, double captionX = 8,
         double captionWidth = 48.948) {
  // captionWidth has an effect only for a memo caption, because the label branch does not pass it
  // on. Set captionMemo for captions that may wrap. The caption is added first, then the picture
  // and the value; a null formula or value is simply left out.
  if (captionMemo) {
    into.push_back(memo(caption, captionX, y, captionWidth));
  } else {
    into.push_back(label(caption, captionX, y));
  }
  if (formula) into.push_back(image(formula, imageX, y, 9.26, 5.027));
  if (value) {
    // The value runs to x = 170 wherever it starts: at valueX 80.169 it is 89.831 wide, at 139.7
    // it is 30.3 wide. A valueX of 170 or more would leave no width. With the default imageX the
    // picture ends at 77.258, so values beside a picture start right of that.
    e::Memo v = memo(value, valueX, y, 170 - valueX);
    into.push_back(v);
  }
}

e::Section section(const char* name, const char* headline, std::vector<e::Region> regions,
                   double titleHeight = 13.229) {
  // headline is the name of the headline label, not its text, which comes from a handler like the
  // others. A null headline leaves the title band empty but keeps its height. Otherwise the
  // headline label is the first title component, and konstruktion() relies on that.
  e::Section s;
  s.name = QString::fromLatin1(name);
  s.title.height = titleHeight;
  if (headline) {
    e::Label h = label(headline, 5, 3.44, calibri(14));
    h.outline = e::OutlineLevel::Headline;
    s.title.components.push_back(h);
  }
  s.regions = std::move(regions);
  return s;
}

// ---- Page header and footer (the construction pages have twins of their own) ----------------
struct FrameNames {
  // Component names for one page frame, so that header() can build the general header and the
  // construction section's twin with equal geometry. Callers fill the struct by position, and
  // since the members share one type the compiler cannot notice two swapped names.
  const char* region;
  const char* projectCaption;
  const char* projectName;
  const char* dateCaption;
  const char* date;
  const char* line;
  const char* logo;
};

// height is the band's own height, while the region in it is 20 in both uses: 22.225 leaves a
// small gap below the general header, 20.108 almost none on the construction pages.
e::Band header(const FrameNames& n, double height) {
  e::Band band;
  band.height = height;
  // Scaled to the box width of 52.917, a 540 x 117 picture is about 11.47 high. Drawn from the top
  // of the box at 2.646 it ends near 14.11, just above the line at 14.816, although the box itself
  // reaches down to 17.198.
  e::Image logo = image(n.logo, 119.592, 2.646, 52.917, 14.552);
  logo.anchor = e::Anchor::Right;
  // The program's logo, stored with the layout. Its proportions keep it above
  // the header line that crosses the lower part of its box.
  logo.picture = ui::Banner(540, 117).toImage();
  // The component list takes a copy of logo, so its anchor and picture have to be set before this
  // statement. Changes to the variable afterwards would not reach the page.
  e::Region region = box(n.region,
                         {label(n.projectCaption, 2, 5.027), label(n.projectName, 35.983, 5.027),
                          label(n.dateCaption, 2, 10.848), label(n.date, 35.983, 10.848), line(n.line, 14.816, 1), logo},
                         0, false);
  region.height = 20;
  band.components.push_back(e::Nested<e::Region>(region));
  return band;
}

// As with FrameNames, the values are given by position and must keep this order. page, pageNumber,
// of and pageCount are the parts of one printed phrase such as "Seite 3 von 12", from left to
// right.
struct FooterNames {
  const char* region;
  const char* line;
  const char* authorCaption;
  const char* author;
  const char* page;
  const char* pageNumber;
  const char* of;
  const char* pageCount;
  const char* version;
};

// The left half holds the author's caption and name, the right half the page count with the
// version below. The labels of the right half are anchored right so that they stay together at
// that edge.
e::Band footer(const FooterNames& n) {
  e::Band band;
  band.height = 15.081;
  auto right = [](e::Label l) {
    l.anchor = e::Anchor::Right;
    return l;
  };
  // The page numbers have room for three digits between their neighbours.
  e::Label number = right(label(n.pageNumber, 152.4, 3.44, calibri(10), 5.292, e::Align::Right));
  // The page number and page count are supplied by the engine rather than by a text handler. The
  // boxes are chained closely: the number spans 152.4 to 157.692, "von" goes on to 167.746, and
  // the count runs from 168.2 to 175. Widening one means moving its neighbours. Both variables
  // must be set before the list below copies the labels.
  number.variable = e::SystemVariable::PageNumber;
  e::Label count = right(label(n.pageCount, 168.2, 3.44, calibri(10), 6.8, e::Align::Right));
  count.variable = e::SystemVariable::PageCount;
  e::Region region = box(n.region,
                         {line(n.line, 0, 0.75), label(n.authorCaption, 2, 3.5, calibri(10), 45.773),
                          label(n.author, 2, 8.5, calibri(10), 45.773),
                          right(label(n.page, 135.732, 3.44, calibri(10), 16.14, e::Align::Right, "Seite")), number,
                          right(label(n.of, 157.692, 3.44, calibri(10), 10.054, e::Align::Center, "von")), count,
                          right(label(n.version, 154.983, 8.467, calibri(10), 20.017, e::Align::Right))},
                         0, false);
  region.height = 15;
  band.components.push_back(e::Nested<e::Region>(region));
  return band;
}

// ---- Sections ---------------------------------------------------------------------------------
e::Section projektInfos() {
  // The three boxes have the same form: a heading and a caption/value table starting at 13, each
  // over its own pipeline. The values are memos because entries such as addresses can take several
  // lines. The installer box is made in a lambda called on the spot, since its visible flag has to
  // change before the region is copied into the list.
  return section(
      "SubReport_ProjektInfos", "labelProjektInfoHeadLine",
      {box("RegionProjekt", {heading("labelProjektDatenHeadLine"),
                             e::Nested<e::SubReport>(twoColumns("SubReport_ProjektDaten", "ppJITPipeline_Projektdata", 13,
                                                                "ppDBText2", "ppDBMemo1", 60.061, 110.067,
                                                                e::FieldKind::Memo))}),
       box("RegionAuftraggeber", {heading("labelAuftraggeberHeadLine"),
                                  e::Nested<e::SubReport>(twoColumns("SubReport_Auftraggeber", "ppJITPipeline_Auftraggeber",
                                                                     13, "ppDBText4", "ppDBMemo2", 60.061, 110.067,
                                                                     e::FieldKind::Memo))}),
       [] {
         e::Region r = box("RegionAufsteller", {heading("labelAufstellerHeadLine"),
                                                e::Nested<e::SubReport>(twoColumns(
                                                    "SubReport_Aufsteller", "ppJITPipeline_Aufsteller", 13, "ppDBText6",
                                                    "ppDBMemo3", 60.061, 110.067, e::FieldKind::Memo))},
                           5, false);
         r.visible = false;  // the installer box never prints
         return r;
       }(),
       pageBreak("PageBreakProjektInfos")});
}

// Location, house dimensions, roof dimensions and a picture, in this order, then a page break. The
// two location rows have no formula picture, so their values can start at 60.854, in line with the
// house table below them.
e::Section hausParameter() {
  std::vector<e::Component> standort{heading("labelStandOrt")};
  row(standort, "labelGelaendehoehe2", "editGelaendehoehe2", 10.583, 60.854);
  row(standort, "labelPLZ", "editPLZ", 15.61, 60.854);
  e::Region haus = box("RegionHausEinstellungen",
                       {heading("labelHausEinstellungen"),
                        e::Nested<e::SubReport>(twoColumns("SubReport_Haus", "ppJITPipeline_Hausmasse", 13, "ppDBText26",
                                                           "ppDBText27", 60.854, 108, e::FieldKind::Text))},
                       3);
  // Each data row holds two caption/value pairs side by side: Bezeichner with Wert and Bezeichner2
  // with Wert2. The pipeline must therefore deliver two entries per row, and an odd number of
  // entries leaves a right half to be filled with blanks there.
  e::Region dach = box("RegionHausMasse",
                       {heading("labelHausMasse"),
                        e::Nested<e::SubReport>(table("SubReport_HausMasse", "ppJITPipeline_Dachmasse", 13, 0, 5, {},
                                                      {field("ppDBText28", "Bezeichner", 7.938, 46.831),
                                                       field("ppDBText29", "Wert", 56.092, 27.252),
                                                       field("ppDBText30", "Bezeichner2", 91.281, 47.096),
                                                       field("ppDBText50", "Wert2", 139.436, 27.252)}))});
  // PlannerDrawingServices() finds this image by name and passes its width and height on as the
  // size for the drawing. Changing these numbers also changes the size the drawing is requested
  // in, and renaming the image drops its entry from that table.
  e::Region grafik = box("RegionHausGrafik", {image("ImageHausAnsicht", 11.642, 0, 149.225, 96.044)}, 5, false);
  // The region gets a set height and stretch is turned off, so this number decides the space taken
  // on the page and not the image box of 96.044.
  grafik.height = 88.636;
  grafik.stretch = false;
  return section("SubReport_HausParameter", "labelHausParameterHeadLine",
                 {box("RegionStandort", standort), haus, dach, grafik, pageBreak("PageBreakHausParameter")});
}

// The largest section: each load box is first collected in a vector of its own and the boxes are
// joined at the end. Rows are mostly 5.027 apart (10.583, 15.61, 20.637 and so on), which is also
// the height of the formula pictures, so the pictures of neighbouring rows touch but do not
// overlap.
e::Section lastParameter() {
  // The first row has no formula picture and lets its value start at 67.733. The other rows place
  // a picture at 67.998 and move the value to 80.169 to clear it.
  std::vector<e::Component> schnee{heading("labelSchneelast")};
  row(schnee, "labelSchneelastZone", "editSchneelastZone", 10.583, 67.733);
  row(schnee, "labelSchneelastAufdemBoden", "editSchneelastAufdemBoden", 15.61, 80.169, "imageSk");
  row(schnee, "labelSchneeFormbeiwert", "editSchneeFormbeiwert", 20.637, 80.169, "imageM1");
  row(schnee, "labelDachwinkelAbminderung", "editDachwinkelAbminderung", 25.664, 80.169, "imageDi");
  row(schnee, "labelSchneeLastSi", "editSchneelast", 30.691, 80.169, "imageSi", 67.998, true);

  // The wind box: the terrain category stretches, the foreign wind pages and
  // the gust pressure with the roof-zone table follow it.
  std::vector<e::Component> wind{heading("labelWindlast")};
  // Below the terrain category nothing in this box has a fixed place. The chain runs from
  // editGelaendekategorie to SubReport_AuslandWind, RegionWindlast2 and RegionBoeengeschwErgebnis,
  // each naming the one above in follows. A link is a plain string, so renaming one element means
  // renaming it in its follower too.
  row(wind, "labelWindlastZone", "editWindlastZone", 10.583, 67.998);
  wind.push_back(label("labelGelaendekategorie", 8, 15.61));
  e::Memo kategorie = memo("editGelaendekategorie", 67.998, 15.61, 102.394);
  wind.push_back(kategorie);
  e::SubReport ausland;
  ausland.name = "SubReport_AuslandWind";
  ausland.y = 21;
  ausland.follows = "editGelaendekategorie";
  // The French derivation, one row per quantity: its symbol, its formula or
  // value ("Rechts") and, where it is worked out, the result ("Ergebnis"),
  // under the names the statics builder fills.
  std::vector<e::Component> frankreich;
  // The flag says whether the row gets a third picture for a worked-out result. Each base name
  // also yields the names of its other pictures by adding "Rechts" and, where flagged, "Ergebnis",
  // so the spelling, including upper and lower case, carries over to all of them.
  const std::pair<const char*, bool> frenchRows[] = {
      {"pimgWindAuslandFrankreichCdir", false}, {"pimgWindAuslandFrankreichCseason", false},
      {"pimgWindAuslandFrankreichVb0", false},  {"pimgWindAuslandFrankreichVb", true},
      {"pimgWindAuslandFrankreichC0", false},   {"pimgWindAuslandFrankreichz0", false},
      {"pimgWindAuslandFrankreichz0II", false}, {"pimgWindAuslandFrankreichkr", true},
      {"pimgWindAuslandFrankreichcr", true},    {"pimgWindauslandFrankreichvm", true},
      {"pimgWindAuslandFrankreichkl", false},   {"pimgWindAuslandFrankreichlv", true},
      {"pimgWindAuslandFrankreichqp", true}};
  double fy = 2;
  // The rows are 5.5 apart for pictures 5.027 high: the first at 2, the thirteenth at 68. The
  // three columns end at 21.938, 75 and 100, each just before the next one starts. The joined
  // names are temporaries that live until the end of their statement, which is enough because
  // image() copies the name into a QString.
  for (const auto& [name, worked] : frenchRows) {
    frankreich.push_back(image(name, 7.938, fy, 14, 5.027));
    frankreich.push_back(image((QByteArray(name) + "Rechts").constData(), 23, fy, 52, 5.027));
    if (worked) frankreich.push_back(image((QByteArray(name) + "Ergebnis").constData(), 76, fy, 24, 5.027));
    fy += 5.5;
  }
  e::Region fr = box("RegionAuslandWindFrankreich", frankreich, 0, false);
  // This region and the Italian one have no components here; they hold a named place in the chain.
  // Each follows the region before it, so the three stack from top to bottom in the order France,
  // Spain, Italy.
  e::Region es = box("RegionAuslandWindSpanien", {}, 0, false);
  es.follows = "RegionAuslandWindFrankreich";
  e::Region it = box("RegionAuslandWindItalien", {}, 0, false);
  it.follows = "RegionAuslandWindSpanien";
  ausland.detail.components = {e::Nested<e::Region>(fr), e::Nested<e::Region>(es), e::Nested<e::Region>(it)};
  wind.push_back(e::Nested<e::SubReport>(ausland));

  // Collected for a nested region, so y starts again at 0: the gust pressure row is at the top,
  // the table heading at 7 and the table at 13. Only the minCpe and maxCpe heads carry fixed text;
  // the other heads are filled by handlers.
  std::vector<e::Component> wind2;
  row(wind2, "labelBoeengeschwindigkeitsdruck", "editQ", 0, 80.169, "imageQ", 67.998, true);
  e::Label zonen = heading("labelDachbereiche", 5, 7);
  wind2.push_back(zonen);
  const e::FontSpec head = calibri(10);
  wind2.push_back(e::Nested<e::SubReport>(
      table("SubReport_Dachbereiche", "ppJITPipeline_Dachbereiche", 13, 6, 6,
            {label("ppLabel1", 7.938, 0.5, head), label("ppLabel2", 63.5, 0.5, head, 0, e::Align::Left, "minCpe"),
             label("ppLabel3", 85.99, 0.5, head, 0, e::Align::Left, "maxCpe"), label("ppLabel4", 108.479, 0.5, head),
             label("ppLabel5", 140.229, 0.5, head)},
            {field("ppDBText8", "Bereich", 7.938, 53.446), field("ppDBText9", "minCpe", 63.5, 20.638),
             field("ppDBText10", "maxCpe", 85.99, 20.638), field("ppDBText11", "Winddruck", 108.479, 29.898),
             field("ppDBText12", "WindSog", 140.229, 29.898)})));
  e::Region windlast2 = box("RegionWindlast2", wind2, 0, false);
  // 27 is the position for the case that nothing above has grown. The follows link moves the
  // region down when the part before it becomes taller.
  windlast2.y = 27;
  windlast2.follows = "SubReport_AuslandWind";
  wind.push_back(e::Nested<e::Region>(windlast2));
  // An empty region with an explicit place and size. Its y of 30 lies only 3 below the start of
  // RegionWindlast2, whose table alone begins 13 further down, so it depends on the follows link
  // to come out beneath that table.
  e::Region ergebnis = box("RegionBoeengeschwErgebnis", {}, 0, false);
  ergebnis.x = 4.763;
  ergebnis.y = 30;
  ergebnis.width = 167.746;
  ergebnis.height = 7.408;
  ergebnis.follows = "RegionWindlast2";
  wind.push_back(e::Nested<e::Region>(ergebnis));

  // The formula pictures stand far to the right here, from 109.802 to 119.062, which leaves the
  // captions more than 100 mm. The values then start at 121.973. The first row has no picture and
  // places its value right behind the caption.
  std::vector<e::Component> exponiert{heading("labelExponierteLage")};
  row(exponiert, "labelArtDerExponiertenLage", "editArtDerExponiertenLage", 10.583, 58.473);
  row(exponiert, "labelHoeheDesHuegels", "editHoeheDesHuegels", 15.61, 121.973, "imageH", 109.802);
  row(exponiert, "labelLaengeDerLuvSeite", "editLaengeDerLuvSeite", 20.637, 121.973, "imageLu", 109.802);
  row(exponiert, "labelLaengeDerLeeSeite", "editLaengeDerLeeSeite", 25.664, 121.973, "imageLe", 109.802);
  row(exponiert, "labelHorizontalerAbstand", "editHorizontalerAbstand", 30.691, 121.973, "imageX", 109.802);
  row(exponiert, "labelTopographiebeiwert", "editTopographiebeiwert", 35.718, 121.973, "imageC0", 109.802, true);

  std::vector<e::Component> eigen{heading("labelEigenlast")};
  row(eigen, "labelModulFlaeche", "editModulFlaeche", 10.583, 82.55, "imageAm", 67.998, true);
  row(eigen, "labelModulGewicht", "editModulGewicht", 15.61, 82.55, "imageGm", 67.998, true);
  row(eigen, "labelModulLast", "editModulLast", 20.637, 82.55, "imageFm", 67.998, true);

  std::vector<e::Component> aussergew{heading("labelAussergewoehnlicheLast")};
  // The explanation may grow beyond its 9.26. At that height it ends at 19.843, just above the row
  // at 21 that follows it.
  e::Memo erklaerung = memo("MemoErklaerungNdTl", 7.938, 10.583, 149.225);
  erklaerung.height = 9.26;
  aussergew.push_back(erklaerung);
  // row() has no parameter for follows, so this row is built in a list of its own. Its caption,
  // picture and value each get the link before they are copied into the box; with one of them left
  // out, the row would tear apart when the explanation grows.
  std::vector<e::Component> adRow;
  row(adRow, "labelAussergewLast", "editAussergewLast", 21, 80.169, "imageAd", 67.998, true);
  for (auto& c : adRow) {
    std::visit(
        [](auto& v) {
          // The visitor is instantiated for every type a component can hold. The requires test
          // leaves out those without a follows member, which would otherwise not compile.
          if constexpr (requires { v.follows; }) v.follows = "MemoErklaerungNdTl";
        },
        c);
    aussergew.push_back(c);
  }

  std::vector<e::Component> kombi{heading("labelLastfallkombinationen")};
  // Each entry is caption, picture, value, while row() expects caption, value, picture. That is
  // why the loop passes f[2] before f[1].
  const char* factors[][3] = {
      {"labelTeilsicherheitsbeiwertStaendig", "imageGammaG", "editTeilsicherheitsbeiwertStaendig"},
      {"labelTeilsicherheitsbeiwertVeraenderlich1", "imageGammaQ1", "editTeilsicherheitsbeiwertVeraenderlich1"},
      {"labelTeilsicherheitsbeiwertVeraenderlichN", "imageGammaQn", "editTeilsicherheitsbeiwertVeraenderlichN"},
      {"labelTeilsicherheitsbeiwertAussergew", "imageGammaA", "editTeilsicherheitsbeiwertAussergew"},
      {"labelKombinationsbeiwertWind", "imagePsiW", "editKombinationsbeiwert0Wind"},
      {"labelKombinationsbeiwertSchneeNormal", "imagePsiS", "editKombinationsbeiwert0Schnee"},
      {"labelKombinationsbeiwertSchnee1000", "imagePsiS1000", "editKombinationsbeiwert0Schnee1000"}};
  // ky runs on through both loops. Seven factor rows of 5.027 take it from 10.583 to 45.772, where
  // the first combination is placed; the sixth is at 73.552. Adding a factor therefore moves the
  // combinations down without further changes.
  double ky = 10.583;
  for (const auto& f : factors) {
    row(kombi, f[0], f[2], ky, 139.7, f[1], 125.148, true, 8, 107.686);
    ky += 5.027;
  }
  // The captions are memos in spite of their "label" names. The numbers start at 1 because the
  // components are addressed as labelLK1 to labelLK6 elsewhere, as in HandlerComponent().
  for (int i = 1; i <= 6; ++i) {
    const QByteArray caption = "labelLK" + QByteArray::number(i);
    const QByteArray picture = "imageLK" + QByteArray::number(i);
    kombi.push_back(memo(caption.constData(), 7.408, ky, 13.494));
    // As wide as the box allows: the longest combinations print at full size.
    kombi.push_back(image(picture.constData(), 34.66, ky, 130, 5.027));
    ky += 5.556;
  }

  // The second form of the combinations, with seven entries in a subreport of its own. Its y
  // values count from the detail band, hence (i - 1) * 5.556, from 0 to 33.336. memoLK1 to memoLK6
  // share the handlers of labelLK1 to labelLK6, while memoLK7 has no entry in HandlerComponent()
  // and keeps its own.
  e::SubReport usa;
  usa.name = "SubReport_LastFallKombinationenUSA";
  usa.y = 10.583;
  for (int i = 1; i <= 7; ++i) {
    const QByteArray caption = "memoLK" + QByteArray::number(i);
    const QByteArray picture = "pimgLK" + QByteArray::number(i);
    usa.detail.components.push_back(memo(caption.constData(), 8.996, (i - 1) * 5.556, 26));
    usa.detail.components.push_back(image(picture.constData(), 36.248, (i - 1) * 5.556, 130, 5.027));
  }

  // The order of this list is the order of the boxes on the page. Both combination boxes belong to
  // the layout, and the visibility applied at binding decides what prints. The last table has
  // three head lines at 0.5, 5.5 and 10.5: the upper heads span four value columns, the middle
  // ones two and the lowest one each.
  return section(
      "SubReport_LastParameter", "labelLastParameterHeadLine",
      {box("RegionSchneelast", schnee), box("RegionWindLast", wind), box("RegionExponierteLage", exponiert),
       box("RegionEigenlast", eigen), box("RegionAussergewoehnlicheLast", aussergew),
       box("RegionLastfallkombinationen", kombi),
       box("RegionLastFallkombinationenUSA", {heading("plblLastFallkombinationen"), e::Nested<e::SubReport>(usa)}),
       box("RegionTragsicherheitswerte",
           {heading("labelTragsicherheitswerte"),
            e::Nested<e::SubReport>(table(
                "SubReportTragsicherheitswerte", "ppJITPipeline_Tragsicherheit", 13, 16.113, 10.054,
                {label("ppLabel6", 7.938, 0.5), label("labelTragsicherheitswert", 32.279, 0.5),
                 label("labelGebrauchstauglichkeitswert", 104.511, 0.5), label("ppLabel13", 32.279, 5.5),
                 label("ppLabel15", 67.733, 5.5), label("ppLabel14", 104.511, 5.5), label("ppLabel16", 139.436, 5.5),
                 label("ppLabel12", 32.279, 10.5), label("ppLabel17", 50.006, 10.5), label("ppLabel18", 67.733, 10.5),
                 label("ppLabel19", 85.461, 10.5), label("ppLabel20", 104.511, 10.5), label("ppLabel21", 121.973, 10.5),
                 label("ppLabel22", 139.436, 10.5), label("ppLabel23", 157.163, 10.5)},
                [] {
                  std::vector<e::Component> columns{field("ppDBText13", "Field1", 7.938, 22.49, e::FieldKind::Memo)};
                  // These positions repeat the x values of the lowest head line (ppLabel12 and
                  // ppLabel17 to ppLabel23). Heads and columns have to be moved together.
                  const double xs[] = {32.279, 50.006, 67.733, 85.461, 104.511, 121.973, 139.436, 157.163};
                  // Component and field numbers run with different offsets: i = 0 gives ppDBText14
                  // over Field2, and i = 7 gives ppDBText21 over Field9. Field1 is the row's
                  // caption and is added before the loop.
                  for (int i = 0; i < 8; ++i) {
                    const QByteArray name = "ppDBText" + QByteArray::number(14 + i);
                    const QByteArray f = "Field" + QByteArray::number(i + 2);
                    columns.push_back(field(name.constData(), f.constData(), xs[i], 16.933, e::FieldKind::Text,
                                            calibri(10), e::Align::Center));
                  }
                  return columns;
                }()))}),
       pageBreak("PageBreakLastParameter")});
}

e::Section planung() {
  // left and right are read with the same index, so entry i of both forms one line with two
  // caption/value pairs. They need equal lengths, and the loop bound of 6 has to match them.
  std::vector<e::Component> modul;
  const char* left[][2] = {{"labelModulHersteller", "editModulHersteller"}, {"labelModulTyp", "editModulTyp"},
                           {"labelModulLeistung", "editModulLeistung"},     {"labelModulAnzahl", "editModulanzahl"},
                           {"labelModulausrichtung", "editModulAusrichtung"},
                           {"labelSchienenAusrichtung", "editSchienenAusrichtung"}};
  const char* right[][2] = {{"labeModullLaenge", "editModulLaenge"},     {"labeModullBreite", "editModulBreite"},
                            {"labeModullHoehe", "editModulHoehe"},       {"labelModulgewicht2", "editModulgewicht2"},
                            {"labelAufbauFlaeche", "editAufbauFlaeche"}, {"labelGesamtleistung", "editGesamtleistung"}};
  // Each line of captions and values is a row of its own that follows the
  // row above, so a caption that wraps pushes the rows below it down.
  const double ys[] = {7.408, 12.7, 17.992, 23.283, 31.75, 38.1, 43.392};
  // ys has one entry more than there are rows, since each height is the distance to the next
  // start. Row 1 is 12.7 - 7.408 = 5.292 high; row 4 is 31.75 - 23.283 = 8.467 high, which sets
  // the last two rows apart. The final 43.392 is only the lower edge of row 6.
  for (int i = 0; i < 6; ++i) {
    e::Region line = box(("RegionModulZeile" + QByteArray::number(i + 1)).constData(),
                         {memo(left[i][0], 0, 0, 34), memo(left[i][1], 34.925, 0, 40), memo(right[i][0], 75.936, 0, 34),
                          memo(right[i][1], 110.861, 0, 55)},
                         0, false);
    line.x = 5.027;
    line.y = ys[i];
    line.height = ys[i + 1] - ys[i];
    // Names count from 1 and i from 0, so number i is the row above: for i = 1, RegionModulZeile2
    // follows RegionModulZeile1. The first row has nothing to follow.
    if (i > 0) line.follows = "RegionModulZeile" + QString::number(i);
    modul.push_back(e::Nested<e::Region>(line));
  }
  e::Region modulBox = box("RegionModulPlanung", modul);
  modulBox.height = 45;
  // The size of ImageDach is read by PlannerDrawingServices() as well, so it sets the dimensions
  // of the roof drawing and not just its place on the page.
  e::Region skizze = box("RegionPlanungSkizze", {image("ImageDach", 5, 5, 165, 120)}, 5, false);
  return section("SubReport_Planung", "labelPlanungHeadLine", {modulBox, skizze, pageBreak("PageBreakPlanung")});
}

e::Section konfiguration() {
  std::vector<e::Component> befestiger{heading("labelBefestiger", 4.763, 5.027)};
  const char* rows[][2] = {{"labelBefestigerName", "editBefestigerName"},
                           {"labelBefestigerMaxDruckSenk", "editBefestigerMaxDruckSenk"},
                           {"labelBefestigerMaxSogSenk", "editBefestigerMaxSogSenk"},
                           {"labelBefestigerMaxDruckPar", "editBefestigerMaxDruckPar"}};
  // y also marks the first row, the only one below 15. That row's value is 17.727 high to hold a
  // long name, and the step after it is 18.5 instead of 5.3, so the rows start at 14.288, 32.788,
  // 38.088 and 43.388. Moving the start to 15 or beyond would remove this special case.
  double y = 14.288;
  for (const auto& r : rows) {
    befestiger.push_back(memo(r[0], 4.763, y, 44.186));
    e::Memo value = memo(r[1], 51.858, y, 44.45);
    if (y < 15) value.height = 17.727;
    befestiger.push_back(value);
    y += y < 15 ? 18.5 : 5.3;
  }
  befestiger.push_back(image("imageBefestiger", 101.6, 14.288, 63.765, 29.369));

  // Same arrangement as the fastener box but with an even step of 5.3. The value column is
  // narrower and ends at 82.814, well before the picture at 101.335.
  std::vector<e::Component> schiene{heading("labelSchiene", 4.763, 5.027)};
  const char* rails[][2] = {{"labelSchienenName", "editSchienenName"},
                            {"labelSchienenTraegheitsmomentIz", "editSchienenTraegheitsmomentIz"},
                            {"labelSchienenTraegheitsmomentIy", "editSchienenTraegheitsmomentIy"},
                            {"labelSchienenWiderstandsmomentWz", "editSchienenWiderstandsmomentWz"},
                            {"labelSchienenWiderstandmomentWy", "editSchienenWiderstandsmomentWy"}};
  y = 14.288;
  for (const auto& r : rails) {
    schiene.push_back(memo(r[0], 4.763, y, 44.186));
    schiene.push_back(memo(r[1], 51.858, y, 30.956));
    y += 5.3;
  }
  schiene.push_back(image("imageSchiene", 101.335, 14.288, 63.765, 29.369));
  return section("SubReport_Konfiguration", "labelKonfigurationHeadLine",
                 {box("RegionBefestiger", befestiger), box("RegionSchiene", schiene), pageBreak("pgbrkStatik")});
}

// A statics table: "Bereich" and number columns; heads are formula pictures.
e::SubReport staticsTable(const char* name, const char* pipeline, const char* areaHead,
                          std::vector<std::pair<const char*, const char*>> columns, double y) {
  // The area heading and column are fixed, and the remaining columns come from pairs of field name
  // and head picture. Heads and fields are built side by side so that they share the same x.
  std::vector<e::Component> heads{label(areaHead, 2.91, 0.5, arial(10), 0, e::Align::Left, "Bereich")};
  std::vector<e::Component> fields{field((QByteArray(name) + "Bereich").constData(), "Bereich", 2.91, 35.983,
                                         e::FieldKind::Text, arial(10))};
  // The space from 41.275 to 175 is divided evenly: five columns get 26.745 each, seven about
  // 19.1. Each cell is 2 narrower than its column to keep a gap. The column list must not be
  // empty, as its size is the divisor.
  const double width = (175 - 41.275) / static_cast<double>(columns.size());
  double x = 41.275;
  for (const auto& [fieldName, headPicture] : columns) {
    // A null picture leaves the head of that column free, and the caller has to add its own, as
    // the fastener table does for "L" and "B".
    if (headPicture) heads.push_back(image(headPicture, x, 0.4, width - 2, 5));
    // The table's name goes in front of the field name because tables share field names: "Fpar"
    // occurs in the fastener table and in the deflection table. The components become
    // SubReport_StatikBefestigerDetailsFpar and SubReport_StatikSchienendurchbiegungFpar and stay
    // distinct.
    fields.push_back(field((QByteArray(name) + fieldName).constData(), fieldName, x, width - 2, e::FieldKind::Text,
                           arial(10), e::Align::Right, "#,0.000;-#,0.000"));
    x += width;
  }
  return table(name, pipeline, y, 5.821, 6.085, heads, fields);
}

e::Section statik() {
  // Places the two sides of a formula as separate pictures, the right one named after the left
  // with "Rechts" added. Symbols thus line up in one column and the expressions in the next,
  // however wide each picture is.
  auto pair = [](std::vector<e::Component>& into, const char* left, double x, double y, double leftWidth,
                 double rightX, double rightWidth) {
    into.push_back(image(left, x, y, leftWidth, 5.027));
    into.push_back(image((QByteArray(left) + "Rechts").constData(), rightX, y, rightWidth, 5.027));
  };
  std::vector<e::Component> bef{heading("plblBefestigerStatikHeader")};
  // The formulas take the room up to the next column, so the long ones keep a
  // readable size when they are scaled into their boxes.
  pair(bef, "pimgFDruckparallel", 4.763, 12, 19.315, 24.871, 67.792);
  pair(bef, "pimgFSogparallel", 4.763, 18, 19.315, 24.871, 67.792);
  pair(bef, "pimgFvorhparallel", 4.763, 24, 19.315, 24.871, 67.792);
  pair(bef, "pimgFvorhsenkDruck", 93.663, 12, 19.315, 113.771, 56.229);
  pair(bef, "pimgFvorhSenkSog", 93.663, 18, 19.315, 113.771, 56.229);
  // Starts at 31 because the last formula line above ends at 29.027. The deflection box has one
  // formula line less and starts its table at 25.
  e::SubReport befTable = staticsTable(
      "SubReport_StatikBefestigerDetails", "ppJITPipeline_StatikBefestiger", "plblBereich",
      {{"L", nullptr}, {"B", nullptr}, {"Fpar", "pimgStatikBefestigerFpar"},
       {"FsenkDruck", "pimgStatikBefestigerFsenkDruck"}, {"FsenkSog", "pimgStatikBefestigerFsenkSog"}},
      31);
  // The span and factor columns have text heads; "B" is also the font of the formula heads.
  const double befColumn = (175 - 41.275) / 5;
  // These heads repeat the column arithmetic of staticsTable(): befColumn divides by 5 because
  // this table has five columns. If a column is added or removed, that 5 has to change too, or the
  // text heads drift away from their columns. They are added to the title band before the table is
  // wrapped into the box.
  befTable.title.components.push_back(label("plblL", 41.275, 0.5, arial(10), befColumn - 2, e::Align::Right, "l [m]"));
  befTable.title.components.push_back(
      label("plblB", 41.275 + befColumn, 0.5, arial(10), befColumn - 2, e::Align::Right, "B"));
  bef.push_back(e::Nested<e::SubReport>(befTable));

  std::vector<e::Component> spannung{heading("plblSchienenStatikHeader")};
  pair(spannung, "pimgMB", 4.763, 12, 17.992, 22.754, 69.909);
  pair(spannung, "pimgM1", 93.663, 12, 17.992, 111.654, 58.346);
  pair(spannung, "pimgMMaxSenk", 4.763, 18, 17.992, 22.754, 69.909);
  pair(spannung, "pimgMMaxPar", 93.663, 18, 17.992, 111.654, 58.346);
  pair(spannung, "pimgSigVorh", 4.763, 24, 17.992, 22.754, 69.909);
  spannung.push_back(e::Nested<e::SubReport>(staticsTable(
      "SubReport_StatikSchienenspannung", "ppJITPipeline_StatikSchienenspannung", "plblStatikSchienenSpanungBereich",
      {{"M1Senk", "pimgSpannungM1senk"}, {"M1Par", "pimgSpannungM1par"}, {"MBSenk", "pimgSpannungMBsenk"},
       {"MBPar", "pimgSpannungMBpar"}, {"MMaxSenk", "pimgSpannungMmaxSenk"}, {"MMaxPar", "pimgSpannungMMaxPar"},
       {"SigVorh", "pimgSpannungSigVorh"}},
      31)));

  std::vector<e::Component> biegung{heading("plblSchienenStatikDurchbiegung")};
  pair(biegung, "pimgSchienenStatikDurchbiegungFZul", 4.763, 12, 17.992, 22.754, 69.909);
  pair(biegung, "pimgSchienenStatikDurchbiegungFSenk", 93.663, 12, 17.992, 111.654, 58.346);
  pair(biegung, "pimgSchienenStatikDurchbiegungFPar", 4.763, 18, 17.992, 22.754, 69.909);
  pair(biegung, "pimgSchienenStatikDurchbiegungFVorh", 93.663, 18, 17.992, 111.654, 58.346);
  biegung.push_back(e::Nested<e::SubReport>(staticsTable(
      "SubReport_StatikSchienendurchbiegung", "ppJITPipeline_StatikSchienendurchbiegung",
      "plblSchienendurchbiegungBereich",
      {{"Fsenk", "pimgStatikDurchbiegungFsenk"}, {"Fpar", "pimgStatikdurchbiegungFpar"},
       {"Fvorh", "pimgStatikDurchbiegungFvorh"}, {"Fzul", "pimgStatikDurchbiegungFzul"}},
      25)));

  std::vector<e::Component> kragarm{heading("plblKragarmStatik")};
  kragarm.push_back(e::Nested<e::SubReport>(staticsTable(
      "SubReport_KragarmStatik", "ppJITPipeline_StatikKragarm", "plblStatikKragarmBereich",
      {{"Lky", "pimgKragarmLky"}, {"Lkx", "pimgKragarmLkx"}, {"Lk", "pimgKragarmLk"}, {"Fvorh", "pimgKragarmFvorh"},
       {"Fzul", "pimgKragarmFzul"}},
      12)));
  // The formulas come after the table here, not before it. The table grows with its rows, so they
  // sit in a region of their own that follows SubReport_KragarmStatik. That region is added to the
  // finished box, which has to happen before the box is copied into the section.
  e::Region kragarmBox = box("RegionKragarmStatik", kragarm, 2);
  std::vector<e::Component> kragarmFormulas;
  double ky = 3;
  for (const char* name : {"pimgStatikKragarmLky", "pimgStatikKragarmLkx", "pimgStatikKragarmLk",
                           "pimgStatikKragarmFzul", "pimgStatikKragarmFvorh"}) {
    pair(kragarmFormulas, name, 4.763, ky, 17.992, 22.754, 140);
    ky += 6;
  }
  e::Region formulas = box("RegionKragarmFormeln", kragarmFormulas, 0, false);
  formulas.y = 20;
  formulas.follows = "SubReport_KragarmStatik";
  kragarmBox.components.push_back(e::Nested<e::Region>(formulas));

  // Unlike the sections before it, this one ends without a page break region, so the section after
  // it can continue on the same page.
  return section("SubReport_Statik", "plblStatikHeader",
                 {box("RegionBefestigerstatik", bef, 2), box("RegionSchienenStatik", spannung, 2),
                  box("RegionSchienenStatikDurchbiegung", biegung, 2), kragarmBox});
}

// Both tables here read ppJITPipeline_Dachbereiche, which also feeds the roof-zone table in the
// wind box. One pipeline has to offer the fields of all three, and a change to its rows shows in
// each of them.
e::Section auslastung() {
  const e::FontSpec a10 = arial(10);
  e::SubReport items = table(
      "SubReport_AuslastungsItems", "ppJITPipeline_Dachbereiche", 0, 9.525, 6,
      // Two head lines: the rail, cantilever and fastener groups over their columns.
      {label("ppLabel27", 2.646, 0.5, a10), label("labSchienewerte", 48.419, 0.5, a10),
       label("labKragarm", 96.838, 0.5, a10), label("labHaken", 147.109, 0.5, a10),
       label("labSpannung", 48.419, 5, a10), label("labDurchbiegung", 68.792, 5, a10),
       label("labKragarmDurchbiegung", 96.838, 5, a10), label("labKragarmLaenge", 126.471, 5, a10),
       label("labTragfaehigkeit", 147.109, 5, a10)},
      {field("ppDBText32", "Bereich", 2.646, 45.244, e::FieldKind::Text, a10),
       field("ppDBText33", "AuslastungSpannung", 48.419, 19.579, e::FieldKind::Text, a10),
       field("ppDBText31", "AuslastungDurchbiegung", 68.792, 26.988, e::FieldKind::Text, a10),
       field("ppDBText35", "KragarmDurchbiegung", 96.838, 28.575, e::FieldKind::Text, a10),
       field("ppDBText36", "KragarmLaenge", 126.471, 19.579, e::FieldKind::Text, a10),
       field("ppDBText37", "AuslastungBefestiger", 147.109, 26.723, e::FieldKind::Text, a10)});
  // The second form of the table, with a single head line and screw-related fields. In
  // HandlerComponent() its ppDBText42 is served by the handler of ppDBText31 from the first table.
  e::SubReport quarn = table(
      "SubReport_AuslastungsitemsQuarn", "ppJITPipeline_Dachbereiche", 0, 6, 6,
      {label("ppLabel28", 2.646, 0.5, a10), label("ppLabel30", 48.419, 0.5, a10), label("ppLabel33", 83.608, 0.5, a10),
       label("ppLabel35", 118.004, 0.5, a10)},
      {field("ppDBText43", "Bereich", 2.646, 45.244, e::FieldKind::Text, a10),
       field("ppDBText44", "AuslastungSchraubeAbscheren", 48.419, 33.338, e::FieldKind::Text, a10),
       field("ppDBText42", "AuslastungSchraubeHerausziehen", 83.608, 32.279, e::FieldKind::Text, a10),
       field("ppDBText46", "AuslastungSchraubeAbscherenUndHerausziehen", 118.004, 37.571, e::FieldKind::Text, a10)});
  // The result line stands in an unframed region after both tables, so it keeps its place below
  // whichever of them prints. Its label is centred in a box of 46.038.
  e::Region summary = box("RegionNachweisergebnis",
                          {label("labelNachweisergebnis", 61.913, 3.175, calibri(14), 46.038, e::Align::Center)}, 0,
                          false);
  summary.height = 12.171;
  return section("SubReport_Auslastung", "labNachweise",
                 {box("RegionAuslastungen", {e::Nested<e::SubReport>(items)}),
                  box("RegionAuslastungenQuarn", {e::Nested<e::SubReport>(quarn)}), summary},
                 11.113);
}

e::Section bemessungsgrundlagen() {
  // Each row of the pipeline is one hint, printed as a bulleted rich text over nearly the full
  // width. The bullet flag has to be set before the table's column list copies the field.
  e::DataField note = field("ppDBRichText1", "Hinweis", 0, 174.89, e::FieldKind::RichText, calibri(11));
  note.bulleted = true;
  e::SubReport notes = table("SubReport_Bemessungshinweise", "ppJITPipeline_Bemessungshinweise", 2.91, 0, 5, {}, {note});
  // The page break is part of the layout but starts invisible, so it has no effect unless its
  // visibility is switched on.
  return section("SubReport_Bemessungsgrundlagen", "labHinweise",
                 {box("RegionBemessungshinweise", {e::Nested<e::SubReport>(notes)}, 5, false),
                  pageBreak("PageBreakKonfiguration", false)});
}

// The only section with a header and footer of its own. It uses the same builders as the rest of
// the report but other component names, many of which HandlerComponent() leads back to the general
// ones so that both frames show the same texts.
e::Section konstruktion() {
  e::Section s = section(kKonstruktionSection, "plbl1", {}, 15.081);
  // Works because section() adds the headline as the first title component whenever it gets a
  // name. With a null headline the list would be empty and front() undefined; with another type in
  // first place std::get would throw.
  std::get<e::Label>(s.title.components.front()).x = 4.498;
  std::get<e::Label>(s.title.components.front()).y = 4.498;
  s.header = header({"ppRegion1", "ppLabel36", "ppLabel37", "ppLabel34", "ppSystemVariable1", "ppLine47", "ppImage1"},
                    20.108);
  s.footer = footer({"ppRegion2", "ppLine48", "ppLabel41", "ppLabel42", "ppLabel39", "ppSystemVariable2", "ppLabel38",
                     "ppSystemVariable5", "ppLabel40"});
  // This image and imageKonstruktionsansicht2 below are among those whose sizes
  // PlannerDrawingServices() collects by name, so their boxes determine the size of the offscreen
  // drawings.
  e::Region anleitung = box("RegionKonstruktionsanleitung",
                            {image("imageKonstruktionsansicht", 2.117, 1.852, 171.45, 116.946)});
  e::RichText legend;
  legend.name = "RichTextExplosionsLegende";
  legend.y = 8;
  legend.width = 164.571;
  legend.font = arial(10);
  e::Region anleitung1 = box("RegionKonstruktionsanleitung1", {label("ppLabel11", 5, 2, calibri(12)), legend});
  e::Region ansicht2 = box("RegionKonstruktionsansicht2", {image("imageKonstruktionsansicht2", 5, 2, 164.571, 165)}, 5,
                           false);
  // The first view has a page to itself, and the legend and the second view come after the break.
  // The closing break starts invisible. The list is assigned here because section() was called
  // without regions.
  s.regions = {anleitung, pageBreak("ppPageBreak1"), anleitung1, ansicht2, pageBreak("PageBreakKonstruktion", false)};
  return s;
}

e::Section stueckliste() {
  // The list exists twice over the same pipeline, with and without prices, each in its own region
  // so that visibility can choose between them. Both formats below have two parts split by a
  // semicolon, the second for negative values: three decimals for weights, two for prices.
  const e::FontSpec a8 = arial(8);
  const e::FontSpec head = calibri(9);
  const char* euro = "#,0.00 €;-#,0.00 €";
  const char* kg = "#,0.000 kg;-#,0.000 kg";
  // The article number column is as wide as the longest numbers of the
  // catalogue at 8 pt ("SF-DH-P110-10"); longer ones are fitted.
  e::DataField descText = field("ppDBText22", "Desc", 24, 38.5, e::FieldKind::Text, a8);
  descText.visible = false;  // the stretching memo shows the description
  e::SubReport priced = table(
      "SubReport_StuecklistenItems", "ppJITPipeline_Stueckliste", 0, 5, 5,
      {label("labelArtikelnummer", 1, 0.5, head), label("labelArtikelDesc", 24, 0.5, head),
       label("labelEinzelpreis", 63, 0.5, head), label("labelGewicht", 83, 0.5, head),
       label("labelAnzahl", 104, 0.5, head), label("plblLabelAnzahlAenderungMitPreis", 122, 0.5, head),
       label("plblAnzahlSumme", 138, 0.5, head), label("labelPreis", 155, 0.5, head)},
      {field("ppDBText21", "ItemNo", 1, 22, e::FieldKind::Text, a8), descText,
       field("ppDBMemoArtikelDesc", "Desc", 24, 38.5, e::FieldKind::Memo, a8),
       field("ppDBText24", "ItemPrice", 63, 17.5, e::FieldKind::Text, a8, e::Align::Right, euro),
       field("ppDBText23", "Weight", 83, 18, e::FieldKind::Text, a8, e::Align::Right, kg),
       field("ppDBText25", "Anzahl", 104, 15, e::FieldKind::Text, a8, e::Align::Right),
       field("ppDBText40", "JITPipeline_StuecklisteppAnzahlAenderung", 122, 15, e::FieldKind::Text, a8, e::Align::Right),
       field("ppDBText41", "JITPipeline_StuecklisteppFieldSumme", 138, 15, e::FieldKind::Text, a8, e::Align::Right),
       field("ppDBText49", "Price", 155, 18, e::FieldKind::Text, a8, e::Align::Right, euro)});
  // Builds a value calculated from one field of the parts list. The pipeline is fixed inside, so
  // the lambda suits only these two tables.
  auto calc = [&](const char* name, const char* fieldName, double x, double width, const char* format, double y) {
    e::Calc c;
    c.name = QString::fromLatin1(name);
    c.pipeline = QStringLiteral("ppJITPipeline_Stueckliste");
    c.field = QString::fromLatin1(fieldName);
    c.x = x;
    c.y = y;
    c.width = width;
    c.font = a8;
    c.align = e::Align::Right;
    c.displayFormat = QString::fromUtf8(format);
    return c;
  };
  // The first line shows the subtotal from the Price field, the second the discount caption and
  // amount. The amounts share x = 155.046 and width 18 with the price column above, so the figures
  // line up.
  e::Region rabatt = box("ppRegRabatt",
                         {label("ppLabelZwischensummeLabel", 1.058, 1, a8), calc("ppDBCalc1", "Price", 155.046, 18, euro, 1),
                          label("ppLabelRabattLabel", 103.981, 6.614, a8, 49.213, e::Align::Right),
                          label("ppLabelRabatt", 155.046, 6.614, a8, 18, e::Align::Right)},
                         0, false);
  rabatt.height = 10.848;
  // Hidden, because the label plblSumWeight at the same x, y and width prints the weight instead.
  // Making both visible would print one on top of the other.
  e::Calc weightSum = calc("ppDBCalc2", "ItemWeight", 83.079, 18, kg, 1);
  weightSum.visible = false;
  e::Region summe = box("ppRegSumme",
                        {label("labelSum", 1.058, 1, a8), weightSum,
                         label("plblSumWeight", 83.079, 1, a8, 18, e::Align::Right),
                         label("ppLabelPreisNachRabatt", 155.046, 1, a8, 18, e::Align::Right)},
                        0, false);
  // 11 is just below the discount region's height of 10.848, and the two together end at 18.408
  // within the band's 18.521. Through follows, the totals stay tied to ppRegRabatt instead of to a
  // fixed place.
  summe.y = 11;
  summe.height = 7.408;
  summe.follows = "ppRegRabatt";
  priced.summary.name = "ppSBandStueckliste";
  priced.summary.height = 18.521;
  priced.summary.components = {e::Nested<e::Region>(rabatt), e::Nested<e::Region>(summe)};

  e::SubReport plain = table(
      "SubReport_StuecklistenItems_ohnePreise", "ppJITPipeline_Stueckliste", 0, 5, 5,
      {label("ppLabel25", 1, 0.5, head), label("ppLabel26", 25, 0.5, head), label("ppLabel29", 86, 0.5, head),
       label("ppLabel31", 108, 0.5, head), label("plblLabelAnzahlAenderung", 127, 0.5, head),
       label("plblAnzahlSummeOhnePreis", 149, 0.5, head)},
      {field("ppDBText38", "ItemNo", 1, 23, e::FieldKind::Text, a8),
       field("ppDBMemo4", "Desc", 25, 60, e::FieldKind::Memo, a8),
       field("ppDBText39", "Weight", 86, 20.638, e::FieldKind::Text, a8, e::Align::Right, kg),
       field("ppDBText51", "Anzahl", 108, 17.727, e::FieldKind::Text, a8, e::Align::Right),
       field("ppDBText47", "JITPipeline_StuecklisteppAnzahlAenderung", 127, 20.108, e::FieldKind::Text, a8,
             e::Align::Right),
       field("ppDBText48", "JITPipeline_StuecklisteppFieldSumme", 149, 25, e::FieldKind::Text, a8, e::Align::Right)});
  // Without prices there is no discount part, so one line is enough. Here the calculated weight
  // itself is visible, placed under the weight column at x = 86.
  plain.summary.name = "ppSummaryBand3";
  plain.summary.height = 6;
  plain.summary.components = {label("ppLabel32", 1, 1, a8), calc("ppDBCalc4", "ItemWeight", 86, 20.638, kg, 1)};

  e::Region withPrices = box("RegionStueckliste", {e::Nested<e::SubReport>(priced)}, 5, false);
  e::Region withoutPrices = box("RegionStueckListeOhnePreise", {e::Nested<e::SubReport>(plain)}, 5, false);
  return section("SubReport_Stueckliste", "labelStueckliste", {withPrices, withoutPrices});
}

}  // namespace

// Each call builds a fresh definition and returns it by value, so a caller can change its copy for
// one run without affecting the next. The general header and footer are set here; konstruktion()
// brings its own.
e::ReportDefinition VX_Report() {
  e::ReportDefinition report;
  report.header = header({"Header", "labProjektbezeichnung", "editProjektbezeichnung", "labDatum", "editDatum",
                          "HeaderLine", "ImageLogo"},
                         22.225);
  report.footer = footer({"Footer", "ppLine1", "labelErsteller", "editErsteller", "labelSeite", "ppSystemVariable3",
                          "labelVon", "ppSystemVariable4", "labelVersion"});
  // The sections stand in the order in which they are to print. The page breaks at the end of
  // several of them rely on this order, as they separate a section from the one after it.
  report.sections = {projektInfos(), hausParameter(), lastParameter(), planung(),    konfiguration(),
                     statik(),       auslastung(),    bemessungsgrundlagen(), konstruktion(), stueckliste()};
  return report;
}

// Gives the name of the component whose handler supplies the text for the given one. Twins such as
// the construction frame or the list without prices thus need no handlers of their own.
QString HandlerComponent(const QString& component) {
  // Built once, at the first call. The key is the component being printed, the value the owner of
  // the handler. The general editDatum points to the construction header's ppSystemVariable1, the
  // reverse of the other header entries. If a key were entered twice, the map would silently keep
  // the first entry.
  static const std::map<QString, QString> shared = {
      {"ppLabel34", "labDatum"},
      {"ppLabel36", "labProjektbezeichnung"},
      {"ppLabel37", "editProjektbezeichnung"},
      {"editDatum", "ppSystemVariable1"},
      {"ppImage1", "ImageLogo"},
      {"ppLabel39", "labelSeite"},
      {"ppLabel38", "labelVon"},
      {"ppLabel40", "labelVersion"},
      {"ppLabel41", "labelErsteller"},
      {"ppLabel42", "editErsteller"},
      {"plblLastFallkombinationen", "labelLastfallkombinationen"},
      {"memoLK1", "labelLK1"},
      {"memoLK2", "labelLK2"},
      {"memoLK3", "labelLK3"},
      {"memoLK4", "labelLK4"},
      {"memoLK5", "labelLK5"},
      {"memoLK6", "labelLK6"},
      {"ppLabel25", "labelArtikelnummer"},
      {"ppLabel26", "labelArtikelDesc"},
      {"ppLabel29", "labelGewicht"},
      {"ppLabel31", "labelAnzahl"},
      {"plblLabelAnzahlAenderung", "plblLabelAnzahlAenderungMitPreis"},
      {"ppLabel32", "labelSum"},
      {"ppDBText42", "ppDBText31"},
      // The construction headline prints the construction caption (and bookmark).
      {"plbl1", "labelKonstruktion"},
  };
  // Only one step is looked up, so an entry must name the final owner and not another key. Names
  // without an entry come back unchanged and use their own handler. The comparison is exact,
  // including case.
  auto found = shared.find(component);
  return found == shared.end() ? component : found->second;
}

}  // namespace planner::report
