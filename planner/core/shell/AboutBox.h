#pragma once
// The About box's content (TAboutFormVX): the maker's address block and web
// address, the open-source libraries the planner contains with where their
// source can be obtained, the licence heading and the version line, all from
// the dictionary in the current language.

#include <optional>
#include <string>
#include <vector>

namespace planner {

struct AboutBoxTexts {
  std::string caption;                     // "Information"
  std::string customerHeader;              // the maker's name
  std::vector<std::string> customerLines;  // firm name, street, postcode and town
  std::string website;                     // the maker's web address as the dictionary gives it
  std::string generalHeader;               // "Allgemein"
  std::vector<std::string> generalLines;   // "This program contains:" and one line per library
  std::string licenceHeader;               // "Lizenztext"
  std::string version;                     // "Version: 1.0.0.1"
  std::string close;                       // "Schliessen"
};

// `versionText` is the planner library's version ("1.0.0.1", may be empty).
AboutBoxTexts AboutBoxContent(const std::string& versionText);

// The address a click on the logo or the web address opens: "http://" and the
// dictionary's text, or the text itself when it names http or https. Only an
// address with a plain host name (letters, digits, hyphens and dots) and at
// most a simple path is accepted, because the text may come from the network:
// nothing with a user, a port, a query or another scheme is handed on.
std::optional<std::string> WebsiteAddress(const std::string& text);

}  // namespace planner
