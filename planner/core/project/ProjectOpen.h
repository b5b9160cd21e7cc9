#pragma once
// The planner's road from a project file to a project it may open: the
// store's load into a fresh project, then the check that the list is a whole
// project. A refused file changes nothing the planner holds; the store or
// this check has told the user why.

#include <memory>
#include <string>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/MessageSink.h"

namespace planner {

// The loaded project, or nothing when the file was refused. `cannotOpen` is
// the heading of the refusal in the planner's language, the file named in it.
std::unique_ptr<TProjectData> LoadProjectForOpen(const std::string& path, MessageSink& messages,
                                                 const std::string& cannotOpen);

}  // namespace planner
