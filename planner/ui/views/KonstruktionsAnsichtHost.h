#pragma once
// The construction views in a page: each view drawn into a borderless CAD
// form that fills its host control.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "planner/core/drawing/KonstruktionsAnsicht.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"

namespace planner::views {

std::unique_ptr<TKonstruktionsAnsichtNeu> CreateKonstruktionsAnsichtNeu(TUniversalObject* house,
                                                                        TUniversalObject* planning,
                                                                        TUniversalList* konfigurationen,
                                                                        QWidget* parent,
                                                                        const cad::TGLMaterialLibrary* materials,
                                                                        std::uint8_t produktlinie);

// The older construction view; Flag is true for product lines 1 and 2.
std::unique_ptr<TKonstruktionsAnsicht> CreateKonstruktionsAnsicht(TUniversalObject* house, TUniversalObject* planning,
                                                                  TUniversalList* konfigurationen, QWidget* parent,
                                                                  const cad::TGLMaterialLibrary* materials, bool flag);

}  // namespace planner::views
