#pragma once
// The printed report of one project: its inputs (project, chosen
// configuration, units, language, views, progress window, price list), the
// report date, the outline of the PDF export, the twelve row arrays with the
// data pipelines that serve them, and the component state that the section
// builders decide and the layout on the user-interface side prints.
//
// The print preview creates one module, binds its inputs and runs
// VX_ReportBeforePrint before every print run. Qt-free: pictures are plain
// ReportImage pixels, formulas are markup rendered on the UI side.

#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "planner/core/report/ReportArtikelTexte.h"
#include "planner/core/report/ReportComponentState.h"
#include "planner/core/report/ReportDrawing.h"
#include "planner/core/report/ReportPipeline.h"
#include "planner/core/report/ReportProgress.h"
#include "planner/core/report/ReportRecords.h"
#include "platform/Variant.h"

class TProjectData;
class TUniversalObject;

namespace planner {
class MessageSink;
class TPreisListe;
namespace views {
class THausAnsicht;
class TKonstruktionsAnsichtNeu;
}  // namespace views
namespace planning {
class TDachAnsicht;
}  // namespace planning
}  // namespace planner

namespace planner::report {

// Pipeline names of the layout.
inline constexpr const char* kPipelineProjektdata = "ppJITPipeline_Projektdata";
inline constexpr const char* kPipelineAuftraggeber = "ppJITPipeline_Auftraggeber";
inline constexpr const char* kPipelineAufsteller = "ppJITPipeline_Aufsteller";
inline constexpr const char* kPipelineHausmasse = "ppJITPipeline_Hausmasse";
inline constexpr const char* kPipelineDachmasse = "ppJITPipeline_Dachmasse";
inline constexpr const char* kPipelineBemessungshinweise = "ppJITPipeline_Bemessungshinweise";
inline constexpr const char* kPipelineDachbereiche = "ppJITPipeline_Dachbereiche";
inline constexpr const char* kPipelineTragsicherheit = "ppJITPipeline_Tragsicherheit";
inline constexpr const char* kPipelineStatikBefestiger = "ppJITPipeline_StatikBefestiger";
inline constexpr const char* kPipelineStatikSchienenspannung = "ppJITPipeline_StatikSchienenspannung";
inline constexpr const char* kPipelineStatikSchienendurchbiegung = "ppJITPipeline_StatikSchienendurchbiegung";
inline constexpr const char* kPipelineStatikKragarm = "ppJITPipeline_StatikKragarm";
inline constexpr const char* kPipelineStueckliste = "ppJITPipeline_Stueckliste";

// The construction child report and its bands (heights in the component
// state's `height` map under these names; the layout's values when missing).
inline constexpr const char* kKonstruktionReport = "ppChildReport12";
inline constexpr const char* kKonstruktionHeaderBand = "ppChildReport12.HeaderBand";
inline constexpr const char* kKonstruktionFooterBand = "ppChildReport12.FooterBand";

// The text event of a label, memo or system variable: the handler gets the
// component and the text about to print (the layout caption) and may replace
// it; headings also set tag 1 and add an outline entry.
struct TextEvent {
  std::string component;
  std::string text;
  int page = 0;       // absolute number of the page being generated
  double top = 0;     // the component's top (mm of its report)
  int tag = 0;        // 1 marks a heading for the PDF outline
  bool red = false;   // font colour red
};

// One text drawn by the PDF export (for the outline positions).
struct DrawnText {
  std::string text;
  int tag = 0;    // the tag of the drawn label (1: heading)
  int page = 0;   // absolute page number
  double y = 0;   // where the export draws it on that page
};

class TDataModule_Report {
 public:
  using Clock = std::chrono::system_clock;

  // The report date is `now` (the moment the preview opened).
  explicit TDataModule_Report(MessageSink& messages, Clock::time_point now = Clock::now());
  virtual ~TDataModule_Report();
  TDataModule_Report(const TDataModule_Report&) = delete;
  TDataModule_Report& operator=(const TDataModule_Report&) = delete;

  // ---- Binding (the preview, in this order) ----------------------------------------------
  // Stores both and chooses the first configuration whose flag 10069 is set.
  void SetProject(TProjectData* project, uint8_t measurementSystem);
  void SetHausAnsicht(views::THausAnsicht* view) { hausAnsicht_ = view; }
  // Goes into the slot of its class: TDachAnsicht line 0, TDachAnsichtLumora 1, TDachAnsichtVorn 2.
  void SetDachAnsicht(planning::TDachAnsicht* view);
  void SetKonstruktionsAnsicht(views::TKonstruktionsAnsichtNeu* view) { konstruktionsAnsicht_ = view; }
  void SetProgress(ReportProgress* progress) { progress_ = progress; }
  void SetLanguage(uint8_t language) { language_ = language; }
  void SetPreisListe(const TPreisListe* preise) { preise_ = preise; }
  // The parts list's descriptions in the report's language (none: as calculated); borrowed.
  void SetArtikelTexte(const ArtikelTexte* texte) { artikelTexte_ = texte; }
  void SetDrawingServices(ReportDrawingServices services) { drawing_ = std::move(services); }

  // ---- Inputs ------------------------------------------------------------------------------
  TProjectData* Project() const { return project_; }
  TUniversalObject* Konfiguration() const { return konfiguration_; }
  uint8_t MeasurementSystem() const { return measurementSystem_; }
  uint8_t Language() const { return language_; }
  views::THausAnsicht* HausAnsicht() const { return hausAnsicht_; }
  planning::TDachAnsicht* DachAnsicht(int productLine) const;
  views::TKonstruktionsAnsichtNeu* KonstruktionsAnsicht() const { return konstruktionsAnsicht_; }
  ReportProgress* Progress() const { return progress_; }
  const TPreisListe* PreisListe() const { return preise_; }
  const ReportDrawingServices& DrawingServices() const { return drawing_; }
  // At least one entry in the price list.
  bool HasPrices() const;
  MessageSink& Messages() const { return messages_; }
  Clock::time_point ReportDate() const { return reportDate_; }

  // ---- Data --------------------------------------------------------------------------------
  const ReportRows& Rows() const { return rows_; }
  ReportRows& Rows() { return rows_; }
  const ComponentState& State() const { return state_; }
  ComponentState& State() { return state_; }
  const TTOCArray& TOC() const { return toc_; }
  TTOCArray& TOC() { return toc_; }
  // The pipeline of that name, nil when the layout has none.
  TJITPipeline* Pipeline(const std::string& name);
  const std::vector<std::unique_ptr<TJITPipeline>>& Pipelines() const { return pipelines_; }
  // Takes a builder's result: its rows replace the arrays it rebuilt (and set
  // their pipelines' record counts), its state entries replace those here.
  void Apply(ReportPatch&& patch);

  // ---- Print flow --------------------------------------------------------------------------
  // Runs before every print run of the report: rebuilds rows, pictures and
  // visibility from the inputs. False when a builder failed (reported to the
  // message sink; the report should not be printed).
  bool VX_ReportBeforePrint();

  // ---- Section builders: each builds a patch from the inputs only -------------------------
  // Virtual so that a print run can be tried with builders that fail or that
  // stand in for the drawings.
  // Worker threads (they must only read the inputs):
  virtual void BuildProjektDaten(ReportPatch& out) const;        // project, customer, installer rows
  virtual void LoadKonfigurationBilder(ReportPatch& out) const;  // pictures of fastener and rail
  virtual void SetZahlenFormate(ReportPatch& out) const;         // weight formats, parts-list section
  // Calling thread:
  virtual void RenderKonstruktionsBilder(ReportPatch& out);  // construction drawings
  virtual void BuildLastFormeln(ReportPatch& out);           // loads, roof zones, combinations, notes
  virtual void ZoomDachansicht(ReportPatch& out);            // roof view drawing
  virtual void BuildBefestigerStatik(ReportPatch& out);      // statics pages, foreign wind
  virtual void BuildDachDaten(ReportPatch& out);             // roof and house tables, house drawing
  virtual void RenderHausBild(ReportPatch& out);             // the house drawing (called by BuildDachDaten)

  // ---- Field texts ---------------------------------------------------------------------------
  // The text event of a component: true when the module has a handler for it
  // (it may then have changed the event's text, tag and colour; headings add
  // to the outline).
  bool OnGetText(TextEvent& event);

  // ---- Pipelines' value-of-field handlers (current record of each pipeline) ------------------
  platform::Variant ppJITPipeline_ProjektdataGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_AuftraggeberGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_AufstellerGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_HausmasseGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_DachmasseGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_BemessungshinweiseGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_DachbereicheGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_TragsicherheitGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_StatikBefestigerGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_StatikSchienenspannungGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_StatikSchienendurchbiegungGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_StatikKragarmGetFieldValue(const std::string& field);
  platform::Variant ppJITPipeline_StuecklisteGetFieldValue(const std::string& field);

  // ---- Outline and PDF export ----------------------------------------------------------------
  // Appends an entry unless one with the same page, top and title exists.
  void AddTOCEntry(int page, int top, const std::string& title, int parent);
  // From the end: the index of the first entry whose parent equals `parent`; -1 when none.
  int FindLastTOCEntry(int parent) const;
  // Before a PDF export starts: the export's input resolution (the screen's)
  // and images as 24-bit JPEG of quality 50.
  struct PdfExportSettings {
    int resolutionX = 96;
    int resolutionY = 96;
    int pixelFormatBits = 24;
    bool jpeg = true;
    int jpegQuality = 50;
  };
  PdfExportSettings gtpdfngn1BeforeBeginDoc(int screenDpiX, int screenDpiY);
  // Every text the PDF export draws: a heading (tag 1) moves the entry of its
  // own drawing (same page and title) to `y`.
  void gtrbxprtntrfc1DrawText(const DrawnText& drawn);
  // Before the PDF is closed: the outline items in list order.
  struct OutlineItem {
    std::string title;
    int parent = -1;
    int page = 0;
    double top = 0;
    bool operator==(const OutlineItem&) const = default;
  };
  std::vector<OutlineItem> gtpdfngn1BeforeEndDoc() const;

  // ---- Construction pages --------------------------------------------------------------------
  // Start of a construction page: the child report's paper from the project's
  // construction paper size, its boxes and pictures fitted to it (into `state`).
  void ppChildReport12StartPage(ComponentState& state) const;

 private:
  void CreatePipelines();
  // Shows why a print run ended (an error message with the builder's text).
  void ReportFailure(const std::exception_ptr& error) const;
  // Drawing helpers (ReportBilder.cpp).
  void ProcessMessages() const;
  ImagePixels ImageSize(const std::string& image, const ComponentState& sized) const;
  // `marginMm` of white paper stays around the drawing inside its image.
  void RenderInto(cad::TCAD_Document& document, const std::string& image, const ComponentState& sized,
                  ReportPatch& out, double marginMm = 0) const;

  MessageSink& messages_;
  Clock::time_point reportDate_;
  TProjectData* project_ = nullptr;
  TUniversalObject* konfiguration_ = nullptr;
  uint8_t measurementSystem_ = 0;
  uint8_t language_ = 0;
  views::THausAnsicht* hausAnsicht_ = nullptr;
  planning::TDachAnsicht* dachAnsicht_[3] = {nullptr, nullptr, nullptr};
  views::TKonstruktionsAnsichtNeu* konstruktionsAnsicht_ = nullptr;
  ReportProgress* progress_ = nullptr;
  const TPreisListe* preise_ = nullptr;
  const ArtikelTexte* artikelTexte_ = nullptr;
  ReportDrawingServices drawing_;

  ReportRows rows_;
  ComponentState state_;
  TTOCArray toc_;
  std::vector<std::unique_ptr<TJITPipeline>> pipelines_;
  // Drawings of each heading (page, title) seen by the running PDF export.
  std::map<std::pair<int, std::string>, int> drawnHeadings_;
};

// round((3 + k) x 12.5) with halves to even: the progress after the k-th
// calling-thread builder (k = 1 ... 5).
int ProgressAfterBuilder(int k);

}  // namespace planner::report
