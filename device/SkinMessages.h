// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <span>
#include <string_view>

// Every message that the wizard shows, by its number. The text is the skin's: the value of the
// key "Message<number>" in its [Message] section. The checks of device/ and site/ return these
// numbers and the pages show them, so they are named here once, below both.
namespace SkinMessage {

// An operation that did not go through.
inline constexpr int kSignInRefused = 4;
inline constexpr int kRequestRefused = 22;
inline constexpr int kTemplateMissing = 62;
inline constexpr int kValueTooLong = 67;
inline constexpr int kWriteUnconfirmed = 68;
// A failure's detail is shown as this plus the detail, where the skin has a message for it.
inline constexpr int kDetailBase = 500;
inline constexpr int kNoAnswer = 2000;     // kDetailBase + the no-answer detail
inline constexpr int kNoPushButton = 2001; // kDetailBase + the no-push-button detail

// The sign-in page's and the batch page's new password.
inline constexpr int kPasswordUnchanged = 16;
inline constexpr int kPasswordsDiffer = 18;
inline constexpr int kPasswordTooLong = 63;
inline constexpr int kPasswordEmpty = 64;

// The network page's addresses, in page order: address, mask, gateway, DNS 1 and 2.
inline constexpr int kBadAddress = 54;
inline constexpr int kBadMask = 55;
inline constexpr int kBadGateway = 56;
inline constexpr int kBadDns1 = 57;
inline constexpr int kBadDns2 = 58;

// The wireless pages.
inline constexpr int kBadSsid = 20;
inline constexpr int kPassphraseNotHex = 30;
inline constexpr int kKeyNotHex = 31;
inline constexpr int kWepKeyLength = 32;
inline constexpr int kKeyLength = 33;
inline constexpr int kWepKey256 = 69; // longer than a camera's key field holds

// The camera list.
inline constexpr int kNoBrowser = 65;
inline constexpr int kNoOpener = 70;
inline constexpr int kNotSaved = 71; // a file that could not be written (the batch review too)

// Several cameras at once.
inline constexpr int kNoRoom = 72; // the subnet has too few free addresses
inline constexpr int kNoPlan = 73;

// Leaving while an operation runs.
inline constexpr int kStopAndLeave = 66;

// WPS.
inline constexpr int kWpsNotJoined = 2002;
inline constexpr int kWpsJoined = 2003;
inline constexpr int kWpsRetry = 2004;
inline constexpr int kWpsStillRunning = 2005;

} // namespace SkinMessage

// One row per message: its number and the skin key it reads.
struct SkinMessageRow
{
    int number;
    std::u16string_view key;
};

// Every message above, in number order; what every skin must hold.
std::span<const SkinMessageRow> SkinMessageRows();
