// Contacts from vCard files as phones, mail programs and address books write
// them, and files that break the format.

#include "planner/core/project/VCard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/tests/TestSupport.h"

namespace planner {

// GoogleTest finds this by argument-dependent lookup when a comparison of contacts fails, so it
// stands in planner itself; the lookup would miss it in the anonymous namespace below. The fields
// come in the order of the expected rows.
void PrintTo(const VCardContact& c, std::ostream* os) {
  *os << "{" << c.name << " | " << c.address << " | " << c.phone << " | " << c.fax << " | " << c.email << "}";
}

namespace {

struct CardShape {
  const char* label;
  std::string file;
  std::vector<VCardContact> expected;
};

// A literal is split where a hex escape is followed by a letter that is itself a hex digit: in
// "\xC3\xBC" "ber" the escape would otherwise swallow b and e. M\xFCller needs no split, because l
// is no hex digit.
std::vector<CardShape> CardShapes() {
  // The expected addresses fix how the parts are joined: organisation, street, postcode with town,
  // region and country, each on its own CRLF line, with empty parts leaving no blank line. So
  // ;;Via Roma 1;Milano;MI;20121;Italia becomes Via Roma 1, 20121 Milano, MI, Italia. A label's
  // text is used where the structured address is empty or absent, as in the Ringstraße and
  // Gewerbepark cards. A firm without a person gives its name to the contact and is not repeated
  // in the address.
  return {
      {"Outlook 2.1 in the Windows code page with quoted-printable address",
       "BEGIN:VCARD\r\n"
       "VERSION:2.1\r\n"
       "N;LANGUAGE=de;CHARSET=Windows-1252:M\xFCller;Hans\r\n"
       "FN;CHARSET=Windows-1252:Hans M\xFCller\r\n"
       "ORG;CHARSET=Windows-1252:Solartechnik M\xFCller GmbH\r\n"
       "TEL;WORK;VOICE:+49 89 123456\r\n"
       "TEL;CELL;VOICE:+49 171 555\r\n"
       "TEL;WORK;FAX:+49 89 123457\r\n"
       "ADR;WORK;PREF;ENCODING=QUOTED-PRINTABLE;CHARSET=Windows-1252:;;Hauptstra=DFe 5=0D=0AHinterhaus;M=FCnchen;=\r\n"
       "Bayern;80331;Deutschland\r\n"
       "LABEL;WORK;PREF;ENCODING=QUOTED-PRINTABLE;CHARSET=Windows-1252:Hauptstra=DFe 5=0D=0A=\r\n"
       "80331 M=FCnchen\r\n"
       "EMAIL;PREF;INTERNET:hans@solar-mueller.example\r\n"
       "REV:20240115T101500Z\r\n"
       "END:VCARD\r\n",
       {{"Hans Müller", "Solartechnik Müller GmbH\r\nHauptstraße 5\r\nHinterhaus\r\n80331 München\r\nBayern\r\nDeutschland",
         "+49 89 123456", "+49 89 123457", "hans@solar-mueller.example"}}},

      {"Android 2.1 in UTF-8 quoted-printable, soft line breaks, a base64 photo",
       "BEGIN:VCARD\r\n"
       "VERSION:2.1\r\n"
       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=96zt=C3=BCrk;Ay=C5=9Fe;;;\r\n"
       "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ay=C5=9Fe =C3=96zt=C3=BCrk\r\n"
       "TEL;CELL:+49 171 2345678\r\n"
       "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;Lindenallee 12=0A2. OG;K=C3=B6ln;;50667;=\r\n"
       "Deutschland\r\n"
       "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD\r\n"
       "2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUGCQgKCgkICQkKDA8MCgsOCwkJDRENDg8Q\r\n"
       "\r\n"
       "END:VCARD\r\n",
       {{"Ayşe Öztürk", "Lindenallee 12\r\n2. OG\r\n50667 Köln\r\nDeutschland", "+49 171 2345678", "", ""}}},

      {"iPhone 3.0 with groups, escapes, preferred entries and a folded name",
       "BEGIN:VCARD\r\n"
       "VERSION:3.0\r\n"
       "PRODID:-//Apple Inc.//iPhone OS 17.0//EN\r\n"
       "N:Dubois;\xC3\x89lodie;;;\r\n"
       "FN:\xC3\x89lodie Du\r\n"
       " bois\r\n"
       "ORG:Toitures Dubois\\, Fils & Cie;\r\n"
       "item1.EMAIL;type=INTERNET:info@toitures-dubois.example\r\n"
       "item2.EMAIL;type=INTERNET;type=pref:elodie@toitures-dubois.example\r\n"
       "TEL;type=CELL;type=VOICE:+33 6 12 34 56 78\r\n"
       "TEL;type=WORK;type=VOICE;type=pref:+33 1 23 45 67 89\r\n"
       "TEL;type=WORK;type=FAX:+33 1 23 45 67 90\r\n"
       "item3.ADR;type=WORK;type=pref:;;12 rue de la Paix\\nB\xC3\xA2timent B;Paris;;75002;France\r\n"
       "item3.X-ABADR:fr\r\n"
       "NOTE:Ein sehr langer Hinweis\\, der \xC3\xBC" "ber mehrere Zeilen gefaltet wird\\, weil er l\xC3\xA4nger\r\n"
       "  ist als f\xC3\xBCnfundsiebzig Zeichen.\r\n"
       "END:VCARD\r\n",
       {{"Élodie Dubois", "Toitures Dubois, Fils & Cie\r\n12 rue de la Paix\r\nBâtiment B\r\n75002 Paris\r\nFrance",
         "+33 1 23 45 67 89", "+33 1 23 45 67 90", "elodie@toitures-dubois.example"}}},

      {"Google 3.0 export with LF line ends and three cards, names only in parts",
       "BEGIN:VCARD\n"
       "VERSION:3.0\n"
       "FN:Giulia Rossi\n"
       "N:Rossi;Giulia;;;\n"
       "EMAIL;TYPE=INTERNET;TYPE=HOME:giulia.rossi@example.it\n"
       "TEL;TYPE=CELL:+39 333 1234567\n"
       "ADR;TYPE=HOME:;;Via Roma 1;Milano;MI;20121;Italia\n"
       "END:VCARD\n"
       "\n"
       "BEGIN:VCARD\n"
       "VERSION:3.0\n"
       "N:Schulz;Anna;Maria;Prof. Dr.;\n"
       "TEL;TYPE=WORK:030 1111\n"
       "END:VCARD\n"
       "BEGIN:VCARD\n"
       "VERSION:3.0\n"
       "N:Schatten;Sven\n"
       "ADR:;;;Bremen;;;\n"
       "END:VCARD\n",
       {{"Giulia Rossi", "Via Roma 1\r\n20121 Milano\r\nMI\r\nItalia", "+39 333 1234567", "", "giulia.rossi@example.it"},
        {"Prof. Dr. Anna Maria Schulz", "", "030 1111", "", ""},
        {"Sven Schatten", "Bremen", "", "", ""}}},

      {"4.0 with tel URIs, quoted type lists, PREF numbers and a lowercase card",
       "BEGIN:VCARD\r\n"
       "VERSION:4.0\r\n"
       "FN:Dr. J\xC3\xBCrgen Wei\xC3\x9F\r\n"
       "N:Wei\xC3\x9F;J\xC3\xBCrgen;;Dr.;\r\n"
       "ORG:Wei\xC3\x9F Dachbau GmbH\r\n"
       "TEL;VALUE=uri;TYPE=\"voice,work\";PREF=2:tel:+49-30-1234567\r\n"
       "TEL;VALUE=uri;TYPE=cell;PREF=1:tel:+49-170-7654321\r\n"
       "TEL;VALUE=uri;TYPE=\"fax,work\":tel:+49-30-1234568\r\n"
       "EMAIL;TYPE=work:j.weiss@weiss-dachbau.example\r\n"
       "ADR;TYPE=work;LABEL=\"Am Anger 3\\n10115 Berlin\":;;Am Anger 3;Berlin;;10115;Deutschland\r\n"
       "END:VCARD\r\n"
       "begin:vcard\r\n"
       "version:4.0\r\n"
       "fn:Kim Nguyen\r\n"
       "adr;label=\"Ringstra\xC3\x9F" "e 9\\n12345 Musterstadt\":;;;;;;\r\n"
       "end:vcard\r\n",
       {{"Dr. Jürgen Weiß", "Weiß Dachbau GmbH\r\nAm Anger 3\r\n10115 Berlin\r\nDeutschland", "+49-170-7654321",
         "+49-30-1234568", "j.weiss@weiss-dachbau.example"},
        {"Kim Nguyen", "Ringstraße 9\r\n12345 Musterstadt", "", "", ""}}},

      {"a firm without a person, a card carried inside another (2.1 AGENT), Windows text without a charset",
       "BEGIN:VCARD\r\n"
       "VERSION:2.1\r\n"
       "ORG:Dachdeckerei Schmi\xDF KG\r\n"
       "AGENT:\r\n"
       "BEGIN:VCARD\r\n"
       "VERSION:2.1\r\n"
       "FN:Assistenz\r\n"
       "TEL:0000\r\n"
       "END:VCARD\r\n"
       "TEL;WORK:+43 1 987654\r\n"
       "LABEL:Gewerbepark 4\r\n"
       "END:VCARD\r\n",
       {{"Dachdeckerei Schmiß KG", "Gewerbepark 4", "+43 1 987654", "", ""}}},

      {"an empty file and blank lines only", "\r\n\r\n", {}},
  };
}

TEST(VCardTest, RealWorldCardShapes) {
  for (const CardShape& shape : CardShapes()) {
    SCOPED_TRACE(shape.label);
    // The rows also fix which entry wins when a card has several. A preference decides first: the
    // work number marked pref beats the cell number listed before it, and PREF=1 on a cell beats
    // PREF=2 on a work line. Without one, the Outlook row takes the work number, not the cell. The
    // card inside AGENT leaves no trace: neither Assistenz nor 0000 may reach the outer contact.
    const VCardResult result = ReadVCards(shape.file);
    EXPECT_TRUE(result.Ok()) << "line " << result.errorLine << ": " << result.error;
    EXPECT_EQ(result.contacts, shape.expected);
  }
}

TEST(VCardTest, Utf16FilesWithByteOrderMark) {
  const std::u16string text = u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë Ørsted\r\nTEL:+45 12\r\nEND:VCARD\r\n";
  for (const bool little : {true, false}) {
    SCOPED_TRACE(little ? "UTF-16LE" : "UTF-16BE");
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : text) {
      // Splits the unit by value, so the bytes do not depend on the machine running the test. Ø is
      // 0x00D8: lo is D8 and hi is 00, written D8 00 in little endian and 00 D8 in big endian.
      const char lo = static_cast<char>(unit & 0xFF);
      const char hi = static_cast<char>(unit >> 8);
      // The braces build a string of exactly two characters, so the zero high byte of an ASCII
      // letter is kept; appending a C string would stop at it.
      bytes += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    const VCardResult result = ReadVCards(bytes);
    ASSERT_TRUE(result.Ok()) << result.error;
    // Guards the access to contacts[0] below. A failure leaves the whole test, so the byte order
    // still to come and the UTF-8 case are then not run.
    ASSERT_EQ(result.contacts.size(), 1u);
    EXPECT_EQ(result.contacts[0].name, "Zoë Ørsted");
    EXPECT_EQ(result.contacts[0].phone, "+45 12");
  }
  // A UTF-8 byte-order mark is no part of the first line.
  const VCardResult marked = ReadVCards("\xEF\xBB\xBF" "BEGIN:VCARD\nVERSION:3.0\nFN:A\nEND:VCARD\n");
  ASSERT_TRUE(marked.Ok()) << marked.error;
  EXPECT_EQ(marked.contacts.size(), 1u);
}

struct Broken {
  const char* label;
  // Rows holding zero bytes pass their length to std::string, 12 and 7 here, because a bare
  // literal would be cut at its first zero.
  std::string file;
  int line;
  const char* reason;  // a part of the text
};

std::vector<Broken> BrokenFiles() {
  // Put ahead of a broken card, it shows that lines count from the start of the file: the third
  // line of the second card is 4 + 3 = 7. It also gives the reader a finished contact that has to
  // be dropped.
  const std::string good = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Gut\r\nEND:VCARD\r\n";  // lines 1-4
  return {
      {"a line without a colon", good + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN Hans\r\nEND:VCARD\r\n", 7, "Doppelpunkt"},
      {"a card that never ends", good + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Hans\r\n", 5, "END:VCARD"},
      {"END without BEGIN", "END:VCARD\r\n", 1, "ohne BEGIN"},
      {"a property outside a card", "FN:Hans\r\nBEGIN:VCARD\r\nEND:VCARD\r\n", 1, "außerhalb"},
      {"another kind of file", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n", 1, "keine vCard"},
      {"an unknown version", "BEGIN:VCARD\r\nVERSION:5.0\r\nEND:VCARD\r\n", 2, "5.0"},
      {"quoted-printable with a bad escape", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:M=ZZller\r\nEND:VCARD\r\n", 3,
       "Quoted-Printable"},
      {"base64 that is not", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN;ENCODING=b:SGFu*cw==\r\nEND:VCARD\r\n", 3, "Base64"},
      {"an unsupported charset", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=SHIFT_JIS:x\r\nEND:VCARD\r\n", 3, "SHIFT_JIS"},
      {"an unclosed quote in the parameters", "BEGIN:VCARD\r\nVERSION:4.0\r\nTEL;TYPE=\"work:+49 1\r\nEND:VCARD\r\n", 3,
       "Anführungszeichen"},
      {"a bad property name after folded lines",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:eins\r\n zwei\r\n drei\r\nF N:x\r\nEND:VCARD\r\n", 6, "Name"},
      {"a zero byte (UTF-16 without a mark)", std::string("B\0E\0G\0I\0N\0:\0", 12), 1, "Nullbytes"},
      {"UTF-16 cut in the middle of a character", std::string("\xFF\xFE" "B\0\n\0X", 7), 2, "UTF-16"},
  };
}

TEST(VCardTest, BrokenFilesAreRefusedWithTheirLineAndGiveNoContact) {
  for (const Broken& broken : BrokenFiles()) {
    SCOPED_TRACE(broken.label);
    const VCardResult result = ReadVCards(broken.file);
    EXPECT_FALSE(result.Ok());
    // All or nothing: the rows with the valid Gut card in front must come back empty too.
    EXPECT_TRUE(result.contacts.empty());
    EXPECT_EQ(result.errorLine, broken.line) << result.error;
    // Matching a fragment leaves the wording around it free, yet ties the refusal to the intended
    // cause; a different error on the same line would not pass.
    EXPECT_NE(result.error.find(broken.reason), std::string::npos) << result.error;
  }
}

TEST(VCardTest, FilesAndTheUsersMessage) {
  platform::test::TempFolder temp;
  const std::filesystem::path path = temp.Path() / "Kontakte.vcf";
  // The first four lines are a complete card, the fifth is an END with nothing open. That gives
  // the "Zeile 5" below, and the message says that Eva was not taken over either.
  platform::test::WriteFile(path, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nEND:VCARD\r\nEND:VCARD\r\n");
  const VCardResult result = ReadVCardFile(path.string());
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(VCardErrorMessage(path.string(), result),
            "Die vCard-Datei >" + path.string() +
                "< ist fehlerhaft (Zeile 5): END ohne BEGIN:VCARD. Es wurde kein Kontakt übernommen.");

  const VCardResult missing = ReadVCardFile((temp.Path() / "fehlt.vcf").string());
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.errorLine, 0);

  // One byte over the limit, the smallest size that must be refused. The check for 16 MB below
  // tells this refusal from a complaint about the content, which is nothing but spaces.
  platform::test::WriteFile(path, std::string(kMaxVCardFileBytes + 1, ' '));
  const VCardResult large = ReadVCardFile(path.string());
  EXPECT_FALSE(large.Ok());
  EXPECT_NE(large.error.find("16 MB"), std::string::npos);
}

}  // namespace
}  // namespace planner
