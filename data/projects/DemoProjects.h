#pragma once
// The demo projects, one per product line, as a planner would have entered
// them: a German site with its snow and wind loads from the postcode list, a
// house whose roof the line builds on, a catalogue module (maker, type and
// power), the line's parameter choices (Quarn adapters and covers, Vorn
// sheets) and module fields laid out by the planning chain on the engine's
// construction steps. Opened in the planner, "Berechnen" calculates them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TProjectData;

namespace demoprojects {

class EDemoProject : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DemoProjectFile {
  uint8_t productLine;
  std::string fileName;  // with the line's project extension
};

// The three projects: Pendix, Quarn, Vorn.
const std::vector<DemoProjectFile>& DemoProjectFiles();

// Builds the project of a product line from the product data files of
// `dataFolder` (the demo catalogue). Raises EDemoProject when an article or
// the postcode is missing or when planning shows a message.
std::unique_ptr<TProjectData> BuildDemoProject(uint8_t productLine, const std::filesystem::path& dataFolder);

}  // namespace demoprojects
