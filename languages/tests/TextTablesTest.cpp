// The five compiled text tables: ids, the rows every translation must keep as
// they are, and the markup (accelerators, placeholders, blanks) that callers
// rely on in every language.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "languages/LangList.h"
#include "languages/ResLang.h"

namespace languages {
namespace {

// Ties the two ways to reach a language together: the raw rows and the routine that fills a
// dictionary from them.
struct Table {
  const char* code;
  std::span<const TextRow> (*rows)();
  void (*fill)(TLangList&);
};

// The list is built on the first call and lives until the program ends, so references and pointers
// to its elements stay valid in the tests.
const std::vector<Table>& AllTables() {
  static const std::vector<Table> tables = {
      {"DEU", TextTable_DEU, FillLangList_DEU}, {"ENG", TextTable_ENG, FillLangList_ENG},
      {"FRA", TextTable_FRA, FillLangList_FRA}, {"ESP", TextTable_ESP, FillLangList_ESP},
      {"ITA", TextTable_ITA, FillLangList_ITA},
  };
  return tables;
}

const Table& TableOf(const std::string& code) {
  for (const Table& t : AllTables()) {
    if (code == t.code) return t;
  }
  // An unknown code ends the test with an exception instead of letting it go on with a wrong
  // table.
  throw std::out_of_range(code);
}

// For a repeated id emplace keeps the first text and drops the later one silently. Checks for
// repeated ids therefore have to use the raw rows.
std::map<int32_t, std::string> AsMap(const Table& table) {
  std::map<int32_t, std::string> map;
  for (const TextRow& row : table.rows()) map.emplace(row.id, std::string(row.text));
  return map;
}

// The tables that are compared against German. The pointers lead into the static list of
// AllTables.
std::vector<const Table*> Translations() {
  std::vector<const Table*> result;
  for (const Table& t : AllTables()) {
    // The conversion to std::string makes this a comparison of characters; two plain char pointers
    // would be compared by address.
    if (std::string(t.code) != "DEU") result.push_back(&t);
  }
  return result;
}

// Counts occurrences that don't overlap by going on behind each match. The part must not be empty,
// since the position would then never advance.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size())) ++n;
  return n;
}

// A text made only of blanks counts in full, here and in TrailingBlanks.
size_t LeadingBlanks(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '); }
size_t TrailingBlanks(const std::string& s) {
  // For "Roof  " the size is 6 and the last other character is at 3, so 6 - 3 - 1 gives 2 blanks.
  const size_t last = s.find_last_not_of(' ');
  return last == std::string::npos ? s.size() : s.size() - last - 1;
}

// The letter after the one "&" of a caption, lower-cased (ASCII only).
char AcceleratorOf(const std::string& caption) {
  // In "A&lle Ja" the mark is at 1 and the result is 'l'. The result is 0 without a mark or with
  // one at the very end. It works on bytes, so a letter outside ASCII gives the first byte of its
  // UTF-8 form.
  const size_t pos = caption.find('&');
  if (pos == std::string::npos || pos + 1 >= caption.size()) return 0;
  const char c = caption[pos + 1];
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

TEST(TextTablesTest, EveryTableHoldsTheSameNineHundredNinetyTwoIds) {
  // German is the reference: its ids define what the other tables have to contain.
  const auto german = AsMap(TableOf("DEU"));
  ASSERT_EQ(993u, german.size());
  for (const Table& table : AllTables()) {
    SCOPED_TRACE(table.code);
    const auto rows = table.rows();
    EXPECT_EQ(993u, rows.size());
    std::set<int32_t> ids;
    for (const TextRow& row : rows) {
      EXPECT_GT(row.id, 0);
      // insert reports false for an id that is already in the set, which makes a repeated row
      // visible.
      EXPECT_TRUE(ids.insert(row.id).second) << "repeated id " << row.id;
    }
    std::set<int32_t> germanIds;
    for (const auto& [id, text] : german) germanIds.insert(id);
    // Compares the ids themselves, because a table with one id missing and a foreign one added
    // would still have the right count.
    EXPECT_EQ(germanIds, ids);

    TLangList list;
    // The fill routine and the raw rows are separate functions, so both are checked: same count,
    // and the same text under each id.
    table.fill(list);
    EXPECT_EQ(993u, list.Count());
    for (const TextRow& row : rows) EXPECT_EQ(std::string(row.text), list.GetText(row.id));
  }
}

TEST(TextTablesTest, GermanRowsThatCallersQuote) {
  const auto de = AsMap(TableOf("DEU"));
  EXPECT_EQ("Modul einfügen", de.at(101000));
  EXPECT_EQ("Senden", de.at(1144092));
  // The map is ordered by id, so its two ends are the highest and the lowest id. The server tests
  // expect the same ids in the last and the first pair.
  EXPECT_EQ(1144092, de.rbegin()->first);
  EXPECT_EQ(101000, de.begin()->first);
  EXPECT_EQ("Unbennant", de.at(106000));
  // The blank at the end belongs to the text, as in the rows below; trimming a table would break
  // these checks.
  EXPECT_EQ("Bitte wenden Sie sich an ", de.at(1000264));
  EXPECT_EQ("Zeige Dachfläche ", de.at(103002));
  EXPECT_EQ("Gebäude oder Bauwerke, die für eine große Zahl von Menschen geschaffen sind.  ", de.at(1000139));
  EXPECT_EQ("A&lle Ja", de.at(1100016));
  EXPECT_EQ("Drucke Seite <page> von <pagecount> für Bericht <documentname> auf <printername>", de.at(1143028));
  EXPECT_EQ("IV = unentbehrlich: %f", de.at(1000189));
  EXPECT_EQ("Trelmar GmbH", de.at(112122));
  // Two ids under one text.
  EXPECT_EQ("<none>", de.at(104000));
  // Ids are unique but texts are not, so a text can't be used to find its id.
  EXPECT_EQ(de.at(104000), de.at(104006));
  EXPECT_EQ("GelaendeAUTII", de.at(1000219));
  EXPECT_EQ(de.at(1000219), de.at(1000222));
  // German has no empty text.
  for (const auto& [id, text] : de) EXPECT_FALSE(text.empty()) << id;
}

TEST(TextTablesTest, IdThatNoTableHolds) {
  // The Vorn form and the construction view ask for 1000102 and show nothing.
  for (const Table& table : AllTables()) {
    TLangList list;
    table.fill(list);
    // Contains is asked as well, because GetText alone would also give "" for an id that is stored
    // with an empty text.
    EXPECT_FALSE(list.Contains(1000102)) << table.code;
    EXPECT_EQ("", list.GetText(1000102));
  }
}

// A text that must match to the last character, named by table code and id.
struct ExactRow {
  const char* code;
  int32_t id;
  const char* text;
};

// The rows that differ from a plain translation, and texts that other parts
// of the system quote in a language other than German.
const ExactRow kExactRows[] = {
    {"ENG", 104000, "<none>"}, {"ENG", 104006, "<none>"}, {"FRA", 104000, "<aucun>"}, {"FRA", 104006, "<aucun>"},
    {"ESP", 104000, "<vacío>"}, {"ESP", 104006, "<vacío>"}, {"ITA", 104000, "<nessuno>"}, {"ITA", 104006, "<nessuno>"},
    {"ENG", 106000, "Unknown"}, {"FRA", 106000, "Inconnu"}, {"ESP", 106000, "Desconocido"}, {"ITA", 106000, "Sconosciuto"},
    {"ENG", 112263, "The Raftplan hasn't been updated today.Check now?"},
    {"FRA", 112263,
     "Le Raftplan n´a pas encore été actualisé aujourd´hui. Souhaitez-vous l´actualiser maintenant?"},
    {"ESP", 112263, "The Raftplan hasn't been updated today.Check for updates now?"},
    {"ITA", 112263, "The Raftplan hasn't been updated today.Check for updates now?"},
    {"ENG", 122044, "Rotation up"}, {"ENG", 122045, "Rotation down"},
    {"ESP", 122044, "Rotar hacia arriba"},
    {"ENG", 1000218, "Austria"},
    {"ENG", 1143001, "100 %"}, {"FRA", 1143001, "1"}, {"ESP", 1143001, "100 %"}, {"ITA", 1143001, "100 %"},
    {"ENG", 1144033, "Show all values of the <name> field."},
    {"FRA", 1144033, "Montrer toute les valeurs du champ <name>."},
    {"ESP", 1144033, "Mostrar todos los valores del campo <name>."},
    {"ITA", 1144033, "Mostra tutti i valori del campo <name>."},
    // Message dialog captions and buttons.
    {"ENG", 1100000, "Warning"}, {"ENG", 1100003, "Confirmation"}, {"ENG", 1100004, "&Yes"},
    {"ENG", 1100006, "Ok"}, {"ENG", 1100007, "Cancel"}, {"ENG", 1100011, "&Cancel"},
    {"ENG", 1100015, "&All No"}, {"ENG", 1100016, "A&ll Yes"},
    // Print dialog.
    {"ENG", 1144013, "&Properties"}, {"ENG", 1144015, "Colla&te"}, {"ENG", 1143009, "Curr&ent Page"},
    {"ENG", 1143020, "Pa&ges"}, {"ENG", 1144014, "Number of &copies"},
    {"ENG", 1143011, "Enter page numbers and/or page ranges separated by commas.  For example, 1,3,5-12."},
    // House page lists and a few captions quoted elsewhere.
    {"ENG", 104002, "Tube roof"}, {"ENG", 104011, "Cement asbestos"}, {"ENG", 1000244, "Pignatte"},
    {"ENG", 112039, "Snow region load"}, {"ENG", 1000094, "Compression strp"},
    {"ENG", 1000263, "* The position of the lining batten can vary + / - 10 cm."},
    // The contact sentence of the parts list, as the calculation service writes it.
    {"ENG", 1000264, "Please contact "}, {"ESP", 1000264, "Por favor, póngase en contacto con "},
    {"ITA", 1000264, "La preghiamo di contattare "},
};

TEST(TextTablesTest, RowsThatMustStandExactly) {
  for (const ExactRow& row : kExactRows) {
    // Builds the map again for each row, which is fine at this size. at throws for a missing id,
    // so a removed row fails the test as well.
    const auto map = AsMap(TableOf(row.code));
    EXPECT_EQ(row.text, map.at(row.id)) << row.code << ' ' << row.id;
  }
}

TEST(TextTablesTest, ThermalConditionOfColdRoofsNamesItsValueOutsideGerman) {
  const std::string german = AsMap(TableOf("DEU")).at(1000205);
  // The German text ends in a placeholder for the value, while the translations contain the number
  // 1.1 itself. A caller can't count on finding %f here in every language, and the placeholder
  // test leaves this id out.
  EXPECT_TRUE(german.ends_with("Ct = %f"));
  for (const Table* table : Translations()) {
    EXPECT_TRUE(AsMap(*table).at(1000205).ends_with("Ct = 1.1")) << table->code;
  }
}

// The list has to match in both directions: a text that becomes empty fails, and so does one that
// gets filled in without being removed here. English has one id fewer than Spanish and Italian,
// because its text 1000218 is "Austria".
TEST(TextTablesTest, EmptyTextsAreExactlyTheListedOnes) {
  const std::map<std::string, std::set<int32_t>> expected = {
      {"DEU", {}},
      {"ENG", {1000219, 1000220, 1000221, 1000222, 1000223, 1000224}},
      {"FRA", {122044, 122045, 122046, 122047, 1000218, 1000219, 1000220, 1000221, 1000222, 1000223, 1000224}},
      {"ESP", {1000218, 1000219, 1000220, 1000221, 1000222, 1000223, 1000224}},
      {"ITA", {1000218, 1000219, 1000220, 1000221, 1000222, 1000223, 1000224}},
  };
  for (const Table& table : AllTables()) {
    std::set<int32_t> empty;
    for (const TextRow& row : table.rows()) {
      if (row.text.empty()) empty.insert(row.id);
    }
    // The comparison is of whole sets, so a failure prints the expected and the actual ids of the
    // table.
    EXPECT_EQ(expected.at(table.code), empty) << table.code;
  }
}

TEST(TextTablesTest, NoTextHoldsALineBreakOrControlCharacter) {
  for (const Table& table : AllTables()) {
    for (const TextRow& row : table.rows()) {
      // The cast matters: where char is signed, the bytes of UTF-8 letters are negative and would
      // count as smaller than 0x20.
      const bool clean = std::none_of(row.text.begin(), row.text.end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 0x20; });
      EXPECT_TRUE(clean) << table.code << ' ' << row.id;
    }
  }
}

TEST(TextTablesTest, TranslationsKeepPlaceholders) {
  const std::vector<std::string> placeholders = {"%f",         "<page>",      "<pagecount>", "<documentname>",
                                                 "<printername>", "<columnno>", "<filename>",  "<count>", "<name>"};
  // Rows that are given otherwise: the cold-roof text names its value, the
  // report's "hide condition" became "show all values of the <name> field".
  const std::set<int32_t> exceptions = {1000205, 1144033};
  const auto german = AsMap(TableOf("DEU"));
  for (const Table* table : Translations()) {
    const auto map = AsMap(*table);
    for (const auto& [id, text] : map) {
      // Empty translations have nothing to compare; which texts may be empty is settled by the
      // test above.
      if (text.empty() || exceptions.count(id)) continue;
      for (const std::string& p : placeholders) {
        // Only the number of occurrences is compared, so a translation may put its placeholders in
        // another order, as its grammar needs, but may not drop or double one.
        EXPECT_EQ(Count(german.at(id), p), Count(text, p)) << table->code << ' ' << id << ' ' << p << ": " << text;
      }
    }
  }
}

TEST(TextTablesTest, CaptionsWithAnAcceleratorKeepExactlyOne) {
  const auto german = AsMap(TableOf("DEU"));
  size_t captions = 0;
  // Adds the result of the comparison, which counts as 1 for a caption with a mark and as 0
  // otherwise.
  for (const auto& [id, text] : german) captions += text.find('&') != std::string::npos;
  // Pins the number of German captions with a mark. If one lost its mark, the loop below would
  // check its translations by the looser rule and might not notice.
  EXPECT_EQ(19u, captions);
  for (const Table* table : Translations()) {
    const auto map = AsMap(*table);
    for (const auto& [id, text] : map) {
      const size_t ampersands = Count(text, "&");
      if (german.at(id).find('&') != std::string::npos) {
        EXPECT_EQ(1u, ampersands) << table->code << ' ' << id << ": " << text;
        const char key = AcceleratorOf(text);
        // 0 means the mark is the last character and a blank means a free-standing "&"; neither
        // gives a usable key.
        EXPECT_TRUE(key != 0 && key != ' ') << table->code << ' ' << id << ": " << text;
      } else {
        // Where German has no mark, a translation may contain one "&" but not more.
        EXPECT_LE(ampersands, 1u) << table->code << ' ' << id << ": " << text;
      }
    }
  }
}

// Captions shown together in one dialog must not share an accelerator.
void ExpectDistinctAccelerators(const Table& table, const std::vector<int32_t>& ids) {
  // The letters are collected anew on each call, so two dialogs may use the same letter; only the
  // ids passed together have to differ.
  const auto map = AsMap(table);
  std::map<char, int32_t> used;
  for (int32_t id : ids) {
    const char key = AcceleratorOf(map.at(id));
    // Captions without an accelerator take no letter, so several of them may stand in one dialog.
    if (key == 0) continue;
    // If the letter is taken, emplace changes nothing and returns the earlier entry, so the
    // message can name both captions.
    const auto [it, inserted] = used.emplace(key, id);
    EXPECT_TRUE(inserted) << table.code << ": " << id << " and " << it->second << " share '" << key << "'";
  }
}

TEST(TextTablesTest, AcceleratorsAreDistinctWithinADialog) {
  // A caption added to one of these dialogs needs its id in the matching list; otherwise its
  // accelerator isn't compared with the others.
  const std::vector<int32_t> printDialog = {1143003, 1143009, 1143020, 1144010, 1144013, 1144014, 1144015, 1144016};
  const std::vector<int32_t> conditionEditor = {1143063, 1143064};
  const std::vector<int32_t> tabMoves = {1144025, 1144026};
  for (const Table& table : AllTables()) {
    ExpectDistinctAccelerators(table, printDialog);
    ExpectDistinctAccelerators(table, conditionEditor);
    ExpectDistinctAccelerators(table, tabMoves);
  }
  // German and English name "All" and "All No" with the same letter, as the
  // message dialog has always shown them; the other languages keep the
  // buttons apart.
  const std::vector<int32_t> messageButtons = {1100004, 1100005, 1100008, 1100011, 1100012,
                                               1100013, 1100014, 1100015, 1100016};
  for (const char* code : {"FRA", "ESP", "ITA"}) ExpectDistinctAccelerators(TableOf(code), messageButtons);
}

TEST(TextTablesTest, TranslationsKeepBlanksAtTheEnds) {
  const auto german = AsMap(TableOf("DEU"));
  for (const Table* table : Translations()) {
    const auto map = AsMap(*table);
    for (const auto& [id, de] : german) {
      // The loop runs over the German ids, and at throws when a translation lacks one, so a
      // missing row doesn't pass unnoticed.
      const std::string& text = map.at(id);
      if (text.empty()) continue;
      // Checked only where German has blanks; extra blanks in a translation of a text without them
      // are not reported. The same holds for the end of the text.
      if (LeadingBlanks(de) > 0) {
        EXPECT_EQ(LeadingBlanks(de), LeadingBlanks(text)) << table->code << ' ' << id;
      }
      if (TrailingBlanks(de) > 0) {
        // Text 1000264 shows the rule: "Bitte wenden Sie sich an " and "Please contact " both end
        // in one blank. Without it, text appended by a caller would stick to the last word.
        EXPECT_EQ(TrailingBlanks(de), TrailingBlanks(text)) << table->code << ' ' << id;
      }
    }
  }
}

TEST(TextTablesTest, NamesOfTheMakerAndAddressesAreTheSameInEveryLanguage) {
  const auto german = AsMap(TableOf("DEU"));
  for (const Table* table : Translations()) {
    const auto map = AsMap(*table);
    // Both ends are included, which makes 11 ids; without the button, ten texts are compared in
    // each translation.
    for (int32_t id = 112122; id <= 112132; ++id) {
      if (id == 112131) continue;  // "Schliessen", a button
      EXPECT_EQ(german.at(id), map.at(id)) << table->code << ' ' << id;
    }
  }
}

}  // namespace
}  // namespace languages
