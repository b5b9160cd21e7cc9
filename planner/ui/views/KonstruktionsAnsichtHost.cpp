/*
 * Creates the two construction views, each with a CADFormHost of its own, so that the embedded
 * form is already laid out and shown in the parent when the view's constructor starts.
 */
#include "planner/ui/views/KonstruktionsAnsichtHost.h"

#include "planner/ui/views/CADFormHost.h"

namespace planner::views {

std::unique_ptr<TKonstruktionsAnsichtNeu> CreateKonstruktionsAnsichtNeu(TUniversalObject* house,
                                                                        TUniversalObject* planning,
                                                                        TUniversalList* konfigurationen,
                                                                        QWidget* parent,
                                                                        const cad::TGLMaterialLibrary* materials,
                                                                        std::uint8_t produktlinie) {
  // The bool before produktlinie is fixed at false here, whereas the other factory takes its bool
  // from the caller.
  return std::make_unique<TKonstruktionsAnsichtNeu>(house, planning, konfigurationen,
                                                    std::make_unique<CADFormHost>(parent), materials, false,
                                                    produktlinie);
}

// A second call with the same parent adds another form to the existing layout, so an earlier view
// should be destroyed first.
std::unique_ptr<TKonstruktionsAnsicht> CreateKonstruktionsAnsicht(TUniversalObject* house, TUniversalObject* planning,
                                                                  TUniversalList* konfigurationen, QWidget* parent,
                                                                  const cad::TGLMaterialLibrary* materials, bool flag) {
  return std::make_unique<TKonstruktionsAnsicht>(house, planning, konfigurationen,
                                                 std::make_unique<CADFormHost>(parent), materials, flag);
}

}  // namespace planner::views
