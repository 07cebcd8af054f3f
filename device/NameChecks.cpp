// SPDX-License-Identifier: Apache-2.0
#include "device/NameChecks.h"

#include "device/CameraInfo.h"
#include "engine/TemplateEngine.h"
#include "platform/AnsiCodePage.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

bool IsControl(char32_t c)
{
    // This covers C0 below U+0020, DEL at U+007F and C1 from U+0080 to U+009F.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Whether Windows-1252 holds the character: it comes back the same from its byte.
bool InCodePage(char16_t c)
{
    const std::string byte = Utf16ToAnsi(std::u16string_view(&c, 1));
    // Only the first byte of the conversion is compared back, so any character that does not
    // convert to a byte meaning itself is refused.
    return AnsiCharToUtf16(static_cast<unsigned char>(byte[0])) == c;
}

std::string CodePoint(char32_t c)
{
    char text[16];
    // The number is padded to at least four hexadecimal digits, so 0x7F gives "U+007F" and 0x1F600
    // gives "U+1F600".
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The character itself, unless it is one of those that are invisible or reorder the text around
// them (spaces, marks and overrides of U+2000 to U+206F, tags, the byte-order mark).
std::string Glyph(char32_t c)
{
    if ((c >= 0x2000 && c <= 0x206F) || c == 0x061C || c == 0xFEFF || c >= 0xE0000)
        return {};
    std::u16string text;
    if (c < 0x10000) {
        text.push_back(static_cast<char16_t>(c));
    } else {
        // A code point above U+FFFF is split back into a surrogate pair. For 0x1F600, 0xF600 >> 10
        // is 0x3D, giving 0xD83D, and 0xF600 & 0x3FF is 0x200, giving 0xDE00.
        text.push_back(static_cast<char16_t>(0xD800 | ((c - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 | ((c - 0x10000) & 0x3FF)));
    }
    // The trailing space lets NameProblemText put "(" straight after it. An empty glyph leaves
    // only the parenthesised code point.
    return "'" + ToUtf8(text) + "' ";
}

} // namespace

std::optional<NameProblem> CheckCameraName(std::u16string_view name, size_t limit)
{
    // Characters are checked before the length, so a name that is both too long and holds a bad
    // character reports the character.
    for (size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        // A high surrogate followed by a low one becomes one code point for the checks and the
        // report. Any other surrogate is judged as its own unit.
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
                          name[i + 1] <= 0xDFFF;
        if (pair)
            c = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00);
        // Controls are reported as controls even where the code-page test would refuse them as
        // well.
        if (IsControl(c))
            return NameProblem{NameProblem::ControlCharacter, c, 0};
        // A surrogate pair is refused without a lookup, since Windows-1252 holds nothing above
        // U+FFFF. A single unit is tested as it stands.
        if (pair || !InCodePage(name[i]))
            return NameProblem{NameProblem::NotInCodePage, c, 0};
    }
    // name.size() counts UTF-16 units. These equal characters here, because any pair has already
    // returned.
    if (name.size() > limit)
        return NameProblem{NameProblem::TooLong, 0, limit};
    return std::nullopt;
}

std::string NameProblemText(const NameProblem& problem)
{
    switch (problem.kind) {
    case NameProblem::ControlCharacter:
        return "name has the control character " + CodePoint(problem.character);
    case NameProblem::NotInCodePage:
        return "name has the character " + Glyph(problem.character) + "(" + CodePoint(problem.character) +
               "), which the camera cannot store";
    case NameProblem::TooLong:
        // TooLong leaves the switch and shares the final return with any kind value not listed.
        break;
    }
    return "name over " + std::to_string(problem.limit) + " characters";
}

size_t CameraNameLimit(const std::filesystem::path& templateFolder)
{
    // Width minus one matches the width - 1 characters that a read of a text field keeps.
    size_t limit = CameraInfo::kTextWidth - 1;
    auto engine = std::make_unique<TemplateEngine>();
    // Without the template, the record-based limit stands.
    if (!engine->LoadTemplateFile(templateFolder, "SetBasic_temp"))
        return limit;
    engine->ClearFields();
    engine->ResetFields();
    engine->ParseTemplate(u"\r\n");
    const PacketTemplate& fields = engine->Fields();
    for (int32_t i = 0; i < fields.count; ++i) {
        const FieldEntry& field = fields.entries[static_cast<size_t>(i)];
        // Only a positive field limit counts, and it can only lower the result. A field limit of
        // 20 against a record limit of 32 gives 20; a field limit of 40 keeps 32.
        if (field.name == u"CameraName" && field.textLimit > 0)
            limit = std::min(limit, static_cast<size_t>(field.textLimit));
    }
    return limit;
}
