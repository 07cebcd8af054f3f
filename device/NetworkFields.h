// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraInfo.h"
#include "device/WireValue.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TemplateEngine;

// How one template field of a search record or of SetBasic maps onto the camera's network
// settings. The one table drives the read of a search record and the SetBasic write, and the
// simulator's side of both, so that none of them can drift from the others.
struct NetworkFieldBinding
{
    enum Kind
    {
        Text,   // the text itself, kept to width - 1 characters when read
        Number, // the decimal value of the text
    };

    std::u16string_view field;
    Kind kind;
    std::u16string CameraInfo::*text = nullptr; // Text
    WireAccess<CameraInfo> number = {};         // Number
    size_t width = CameraInfo::kTextWidth;      // Text
    bool written = true;                        // false: the camera's own description, only in search records
};

// Which fields: those SetBasic carries, or every field of a search record (also the camera's
// description).
enum class NetworkFieldScope
{
    SetBasic,
    SearchRecord,
};

// Every binding, in the order of the SetBasic request, then the description.
std::span<const NetworkFieldBinding> NetworkFieldBindings();

// Reads the decoded fields of the scope into the camera's settings.
void ReadNetworkFields(const TemplateEngine& engine, CameraInfo& camera, NetworkFieldScope scope);
// Sets the fields of the scope from the camera's settings.
void WriteNetworkFields(TemplateEngine& engine, const CameraInfo& camera, NetworkFieldScope scope);
