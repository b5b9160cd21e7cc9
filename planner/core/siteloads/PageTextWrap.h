#pragma once
// Breaking the texts of the load pages into lines: the balloon hints of the
// info icons (lines of about 50 characters) and the captions of the picker
// buttons (lines of at most 40 characters), which decide how tall the
// buttons are. Lengths count characters, not UTF-8 bytes.

#include <string>
#include <vector>

namespace planner {

// Cuts lines off the text while the rest is longer than 50 characters; a line
// ends with the first blank at or after the 50th character (the blank stays
// at its end). `cutWithoutBlank`: a rest without such a blank becomes one
// line of its own and the rest is empty; otherwise it stays the rest. Answers
// the lines followed by the rest.
std::vector<std::string> CutHintLines(const std::string& text, bool cutWithoutBlank);

// The hint of the UK, Australian and US pages: the lines, the rest and one
// empty line, each followed by CR LF.
std::string UmbrechenHinweis(const std::string& text);

// How many lines the caption takes when wrapped at `width` characters,
// breaking after blanks, tabs and hyphens. A stretch without a break
// character stays on its line, however long; a break at the very end opens
// no further line.
int ButtonZeilen(const std::string& caption, int width = 40);

}  // namespace planner
