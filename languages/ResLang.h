#pragma once
// The five text tables compiled into the library (sources generated from
// languages/tables at build time). Each fill routine adds every pair of its
// language to a dictionary; the raw rows are there for checks of the tables.

#include <cstdint>
#include <span>
#include <string_view>

namespace languages {

class TLangList;

struct TextRow {
  int32_t id;
  std::string_view text;
};

void FillLangList_DEU(TLangList& list);
void FillLangList_ENG(TLangList& list);
void FillLangList_FRA(TLangList& list);
void FillLangList_ESP(TLangList& list);
void FillLangList_ITA(TLangList& list);

// The rows of each table in the order of its file.
std::span<const TextRow> TextTable_DEU();
std::span<const TextRow> TextTable_ENG();
std::span<const TextRow> TextTable_FRA();
std::span<const TextRow> TextTable_ESP();
std::span<const TextRow> TextTable_ITA();

}  // namespace languages
