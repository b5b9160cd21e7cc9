#pragma once
// The technical construction drawing in a page: the view drawn into a
// borderless CAD form that fills the host control.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"

namespace planner::views {

std::unique_ptr<TKonstruktionsAnsichtNeu> CreateKonstruktionsAnsichtNeu(TUniversalObject* house,
                                                                        TUniversalObject* planning,
                                                                        TUniversalList* konfigurationen,
                                                                        QWidget* parent,
                                                                        const cad::TGLMaterialLibrary* materials,
                                                                        std::uint8_t produktlinie);

}  // namespace planner::views
