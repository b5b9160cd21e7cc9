#pragma once
// THausAnsicht: the 3-D preview of the building on the house page. It shows
// the building body, the roof faces or the roof structure, the light and the
// house dimension chains (width, length, height, the overhangs and the verge
// length). Hovering a chain names it with its value in metres; clicking one
// opens the main window's float edit over it; the page's focused edit
// highlights its chain. It never changes the house itself: the float edit's
// exit handlers do.

#include <cstdint>
#include <memory>
#include <string>

#include "planner/core/house/HausPage.h"
#include "planner/core/views/FloatEdit.h"
#include "planner/core/views/GebaeudeAnsicht.h"

namespace planner::views {

// Tags of the house chains.
inline constexpr std::int32_t kMassketteBreite = 3;
inline constexpr std::int32_t kMassketteLaenge = 4;
inline constexpr std::int32_t kMassketteHoehe = 5;
inline constexpr std::int32_t kMassketteUeberhangOrt = 10;
inline constexpr std::int32_t kMassketteUeberhangFirst = 11;
inline constexpr std::int32_t kMassketteUeberhangTraufe = 12;
inline constexpr std::int32_t kMassketteOrtganglaenge = 30;

class THausAnsicht : public TGebaeudeAnsicht, public HausVorschau {
 public:
  // FloatEdit: the main window's shared float edit (none: clicks open nothing).
  THausAnsicht(TUniversalObject* houseObject, std::unique_ptr<ViewHost> host,
               const cad::TGLMaterialLibrary* materialLibrary, IFloatEdit* floatEdit = nullptr);

  void SetFloatEdit(IFloatEdit* edit) { floatEdit_ = edit; }

  // -1: full redraw; any other mode only fits the camera depth again.
  void UpdateView(int mode);
  void Redraw();
  void DrawMassketten();
  // Highlights a chain with its lines (3 to 5, 10 to 12); -1 clears.
  void MarkMasskette(int tag) override;
  void ShowMasskettenEditor(int tag);
  // The pick callback: a picked chain is selected with its lines and edited.
  void OnMasskettenClick(void* sender);
  // The hint for the objects under a viewer pixel; empty and false when there are none.
  bool HintAt(std::int32_t x, std::int32_t y, std::string& hint);

  // Document mouse handlers.
  void OnMouseMove(void* sender, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnMouseDown(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnMouseUp(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y);

  // ---- HausVorschau
  void SetEinheitenSystem(std::uint8_t system) override { FEinheitensystem = system; }
  void UpdateView() override { UpdateView(-1); }
  void ShowDach(bool visible) override { ShowGroup("Dach", visible); }
  void ShowDachkonstruktion(bool visible) override { ShowGroup("Dachkonstruktion", visible); }
  void RotatePlus() override;
  void RotateMinus() override;
  void ZoomAll() override;
  void ZoomIn() override;
  void ZoomOut() override;
  void ShowLightDebugForm() override { TGebaeudeAnsicht::ShowLightDebugForm(); }

  // The house value a chain measures, mm; nothing for other tags.
  static bool MassketteWertMm(TUniversalObject* house, int tag, double& mm);

 private:
  IFloatEdit* floatEdit_;
};

}  // namespace planner::views
