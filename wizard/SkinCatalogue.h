// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "skin/SkinPageTable.h"

#include <span>
#include <string_view>

// Every page that the wizard builds from a skin, by the pages' own tables (its messages are
// device/SkinMessages.h's): what any skin must describe. Tools and tests walk it to build or check whole
// pages; it reads the tables from the pages' headers and links none of the pages' code.
std::span<const SkinPageTable> SkinPages();

// The keys that every page section carries: its background, and the title and description that
// name the window and tell a screen reader what the page is for.
std::span<const std::u16string_view> SkinPageKeys();
