/*
 * Keeps passwords out of texts that people may read. ConnectionSecrets walks a connection string
 * key by key and collects the password values. RedactSecrets takes such a list and a message,
 * replaces each listed value, and then scrubs anything written as a password key with a value, so
 * it also works with an empty list.
 */
#include "platform/odbc/OdbcError.h"

#include <cctype>

namespace platform::odbc {

namespace {

// Spaces are dropped and letters raised first, so "pwd " in "pwd = x" counts as PWD.
bool IsSecretKey(std::string_view key) {
  std::string k;
  for (char c : key) {
    if (c != ' ') k.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return k == "PWD" || k == "PASSWORD";
}

// Scrubs "PWD=value" and "PASSWORD=value" (up to ';', '}' handled as braces).
std::string ScrubKeyValues(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    bool replaced = false;
    for (std::string_view key : {std::string_view("PASSWORD="), std::string_view("PWD=")}) {
      if (i + key.size() > text.size()) continue;
      bool match = true;
      for (size_t k = 0; k < key.size() && match; ++k) {
        // Only the text is raised to upper case, so the keys in the list above must be written in
        // capitals.
        match = std::toupper(static_cast<unsigned char>(text[i + k])) == key[k];
      }
      if (!match) continue;
      out.append(text, i, key.size());
      out += "***";
      i += key.size();
      if (i < text.size() && text[i] == '{') {
        const size_t close = text.find('}', i);
        // With no closing brace the rest of the text is dropped instead of shown.
        i = close == std::string::npos ? text.size() : close + 1;
      } else {
        while (i < text.size() && text[i] != ';' && text[i] != ' ' && text[i] != '\'' && text[i] != '"') ++i;
      }
      replaced = true;
      break;
    }
    if (!replaced) out.push_back(text[i++]);
  }
  return out;
}

}  // namespace

std::vector<std::string> ConnectionSecrets(std::string_view s) {
  std::vector<std::string> secrets;
  size_t i = 0;
  while (i < s.size()) {
    const size_t eq = s.find('=', i);
    if (eq == std::string_view::npos) break;
    const std::string_view key = s.substr(i, eq - i);
    size_t j = eq + 1;
    std::string value;
    if (j < s.size() && s[j] == '{') {
      // Braced values may hold ';'; "}}" stands for one '}'.
      ++j;
      while (j < s.size()) {
        if (s[j] == '}') {
          if (j + 1 < s.size() && s[j + 1] == '}') {
            value.push_back('}');
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        value.push_back(s[j++]);
      }
      while (j < s.size() && s[j] != ';') ++j;
    } else {
      const size_t end = s.find(';', j);
      const size_t stop = end == std::string_view::npos ? s.size() : end;
      value = std::string(s.substr(j, stop - j));
      j = stop;
    }
    // Trimmed: the trimmed text lies inside any spelling with spaces, so it covers both.
    const size_t first = value.find_first_not_of(' ');
    const size_t last = value.find_last_not_of(' ');
    // A blank value has no first character to keep; without this test substr would throw on npos.
    if (IsSecretKey(key) && first != std::string::npos) secrets.push_back(value.substr(first, last - first + 1));
    i = j + 1;
  }
  return secrets;
}

std::string RedactSecrets(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    // An empty secret would be found at every position and the loop below would never end.
    if (secret.empty()) continue;
    // The search goes on behind the three asterisks, so a secret of "*" is not found again in its
    // own replacement.
    for (size_t pos = text.find(secret); pos != std::string::npos; pos = text.find(secret, pos + 3)) {
      text.replace(pos, secret.size(), "***");
    }
  }
  return ScrubKeyValues(text);
}

}  // namespace platform::odbc
