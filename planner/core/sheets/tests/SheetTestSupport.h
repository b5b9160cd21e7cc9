#pragma once
// Helpers of the workbook tests: hand-built .xlsx containers, the XML parts of
// a written workbook, and LibreOffice's reading of a workbook as CSV.

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace sheettest {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/roofplan-sheets-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

using Parts = std::vector<std::pair<std::string, std::string>>;

// A zip container of the parts, deflated.
inline std::vector<uint8_t> MakeZip(const Parts& parts) {
  TempFolder folder;
  const std::string path = folder / "book.xlsx";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : parts) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
  }
  zip_close(archive);
  return ReadBytes(path);
}

inline const char* kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
inline const char* kWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
    R"(<sheet name="Preise" sheetId="1" r:id="rId1"/><sheet name="Zweites" sheetId="2" r:id="rId2"/></sheets></workbook>)";
inline const char* kWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";

// A workbook whose first sheet holds `sheetData` (the inner XML of <sheetData>)
// and whose shared strings are `shared` (the inner XML of <sst>).
inline std::vector<uint8_t> MakeWorkbook(const std::string& sheetData, const std::string& shared = {}) {
  const std::string sheet =
      R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
      sheetData + "</sheetData></worksheet>";
  const std::string sst =
      R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
      shared + "</sst>";
  const std::string second =
      R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
      R"(<row r="3"><c r="B3" t="inlineStr"><is><t>FALSCH</t></is></c></row></sheetData></worksheet>)";
  return MakeZip({{"_rels/.rels", kRootRels},
                  {"xl/workbook.xml", kWorkbook},
                  {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                  {"xl/worksheets/sheet1.xml", sheet},
                  {"xl/worksheets/sheet2.xml", second},
                  {"xl/sharedStrings.xml", sst}});
}

// One part of a zip file as text; empty when it is missing.
inline std::string ReadPart(const std::string& zipPath, const std::string& name) {
  int error = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return {};
  std::string out;
  if (zip_file_t* file = zip_fopen(archive, name.c_str(), 0)) {
    char chunk[4096];
    zip_int64_t got = 0;
    while ((got = zip_fread(file, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(got));
    zip_fclose(file);
  }
  zip_discard(archive);
  return out;
}

#ifdef ROOFPLAN_SOFFICE_PATH
// Converts the files with LibreOffice headless, with a profile folder of its
// own, in `outFolder`; true when it ran. Workbooks become UTF-8 CSV with the
// cells as shown (number formats applied); CSV files (UTF-8) become workbooks.
inline bool SofficeConvert(const std::vector<std::string>& files, bool toCsv, const fs::path& outFolder,
                           const fs::path& profile) {
  const std::string csvFilter = "Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true";
  std::string command = std::string("'") + ROOFPLAN_SOFFICE_PATH + "' --headless --norestore -env:UserInstallation=file://" +
                        profile.string() +
                        (toCsv ? " --convert-to 'csv:" + csvFilter + "'"
                               : " --infilter='" + csvFilter + "' --convert-to 'xlsx:Calc MS Excel 2007 XML'") +
                        " --outdir '" + outFolder.string() + "'";
  for (const std::string& file : files) command += " '" + file + "'";
  command += " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Prints the workbooks to PDF with LibreOffice headless in `outFolder`.
inline bool SofficePrintToPdf(const std::vector<std::string>& files, const fs::path& outFolder,
                              const fs::path& profile) {
  std::string command = std::string("'") + ROOFPLAN_SOFFICE_PATH +
                        "' --headless --norestore -env:UserInstallation=file://" + profile.string() +
                        " --convert-to pdf --outdir '" + outFolder.string() + "'";
  for (const std::string& file : files) command += " '" + file + "'";
  command += " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}
#endif

// The page objects of a PDF whose page tree is not compressed (as LibreOffice
// writes it), with their media boxes.
inline std::vector<std::string> PdfPageBoxes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string pdf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> boxes;
  for (size_t at = pdf.find("/Type/Page"); at != std::string::npos; at = pdf.find("/Type/Page", at + 1)) {
    if (pdf.compare(at, 11, "/Type/Pages") == 0) continue;
    const size_t end = pdf.find(">>", at);
    const size_t box = pdf.find("/MediaBox", at);
    boxes.push_back(box < end ? pdf.substr(box, pdf.find(']', box) - box + 1) : std::string("(inherited)"));
  }
  return boxes;
}

// The lines of a text file.
inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace sheettest
