#pragma once
// Text conversions between the engine's UTF-8 strings and the encodings that
// stored files use: UTF-16 (current format) and the Windows-1252 code page
// (older formats, one byte per character).

#include <string>

namespace platform {

// UTF-8 to UTF-16. Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);

// UTF-16 to UTF-8. Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text);

// UTF-8 to Windows-1252; characters the code page lacks become '?'.
std::string Utf8ToAnsi(const std::string& text);

// Windows-1252 to UTF-8; the five undefined bytes map to the C1 control of the same value.
std::string AnsiToUtf8(const std::string& bytes);

}  // namespace platform
