#pragma once
// TCADMainForm: the window in which one CAD document is shown. A single
// panel, CADViewPanel, fills it; CreateDocument makes the document, the view
// on that panel and their link, and gives the document its defaults. The
// planner's views embed one borderless form each and draw through its document.

#include <QWidget>

#include <functional>
#include <memory>

namespace cad {

class TCAD_Document;
class TCAD_Interaction;
class TCADViewWidget;

class TCADMainForm : public QWidget {
  Q_OBJECT
 public:
  explicit TCADMainForm(QWidget* parent = nullptr);
  // The document goes before its view.
  ~TCADMainForm() override;

  // Document (when there is none), view on CADViewPanel, defaults of a reset;
  // then the view shows the zoom buttons of the bit set, a white background
  // and the scroll bars when asked. The planner's views pass false and 0.
  void CreateDocument(bool showScrollBars, std::int32_t zoomButtons);

  // None before CreateDocument.
  TCAD_Document* Document() const { return document_.get(); }
  TCADViewWidget* ViewWidget() const { return viewWidget_; }
  TCAD_Interaction* Interaction() const { return link_.get(); }
  QWidget* CADViewPanel() const { return panel_; }

  // Fired when the form is closed.
  std::function<void(TCADMainForm* sender)> OnCloseNotify;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* panel_;
  TCADViewWidget* viewWidget_ = nullptr;
  std::unique_ptr<TCAD_Document> document_;
  std::unique_ptr<TCAD_Interaction> link_;
};

}  // namespace cad
