#pragma once
// The plain text of a rich-text (RTF) document, for showing the licence
// text: paragraphs and line breaks become line ends, "\'hh" characters are
// read in Windows-1252 and "\uN" as Unicode; font, colour and style tables,
// pictures and other destinations are left out. Never fails: unknown control
// words are skipped.

#include <string>

namespace setupcenter {

std::string RtfToPlainText(const std::string& rtf);

}  // namespace setupcenter
