// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The check that a camera name must pass wherever one is entered: the command-line tool, a plan's
// rows (also the wizard's batch page). The camera stores a name as Windows-1252 text of limited
// length; anything else would be sent cut or as '?', and read back as another name.

struct NameProblem
{
    enum Kind
    {
        ControlCharacter, // C0, DEL or C1: would reach terminals and logs as it is
        NotInCodePage,    // no Windows-1252 character
        TooLong,
    };
    Kind kind = ControlCharacter;
    char32_t character = 0; // the first character refused (not for TooLong)
    size_t limit = 0;       // TooLong: the most characters the camera keeps
};

// The first problem of the name, or nothing when the camera can store it as it is.
std::optional<NameProblem> CheckCameraName(std::u16string_view name, size_t limit);

// The problem in words, naming the character by its code point (and its glyph when printable).
std::string NameProblemText(const NameProblem& problem);

// The most characters of a name that the camera keeps: the text limit of the name field of the
// SetBasic template in the folder, where it gives one, never more than a camera record holds.
size_t CameraNameLimit(const std::filesystem::path& templateFolder);
