// SPDX-License-Identifier: Apache-2.0
#include "device/SkinMessages.h"

namespace {

// Pairs each SkinMessage with the name of its text in a skin. The numbers in the names are
// independent of the enum, so this table is where the mapping is kept. The no-answer, push-button
// and WPS texts sit in a separate 2000 range, apart from the Message4 to Message73 group.
constexpr SkinMessageRow kRows[] = {
    {SkinMessage::kSignInRefused, u"Message4"},     {SkinMessage::kPasswordUnchanged, u"Message16"},
    {SkinMessage::kPasswordsDiffer, u"Message18"},  {SkinMessage::kBadSsid, u"Message20"},
    {SkinMessage::kRequestRefused, u"Message22"},   {SkinMessage::kPassphraseNotHex, u"Message30"},
    {SkinMessage::kKeyNotHex, u"Message31"},        {SkinMessage::kWepKeyLength, u"Message32"},
    {SkinMessage::kKeyLength, u"Message33"},        {SkinMessage::kBadAddress, u"Message54"},
    {SkinMessage::kBadMask, u"Message55"},          {SkinMessage::kBadGateway, u"Message56"},
    {SkinMessage::kBadDns1, u"Message57"},          {SkinMessage::kBadDns2, u"Message58"},
    {SkinMessage::kTemplateMissing, u"Message62"},  {SkinMessage::kPasswordTooLong, u"Message63"},
    {SkinMessage::kPasswordEmpty, u"Message64"},    {SkinMessage::kNoBrowser, u"Message65"},
    {SkinMessage::kStopAndLeave, u"Message66"},     {SkinMessage::kValueTooLong, u"Message67"},
    {SkinMessage::kWriteUnconfirmed, u"Message68"}, {SkinMessage::kWepKey256, u"Message69"},
    {SkinMessage::kNoOpener, u"Message70"},         {SkinMessage::kNotSaved, u"Message71"},
    {SkinMessage::kNoRoom, u"Message72"},           {SkinMessage::kNoPlan, u"Message73"},
    {SkinMessage::kNoAnswer, u"Message2000"},       {SkinMessage::kNoPushButton, u"Message2001"},
    {SkinMessage::kWpsNotJoined, u"Message2002"},   {SkinMessage::kWpsJoined, u"Message2003"},
    {SkinMessage::kWpsRetry, u"Message2004"},       {SkinMessage::kWpsStillRunning, u"Message2005"},
};

} // namespace

std::span<const SkinMessageRow> SkinMessageRows()
{
    // The span views the static table in its listed order and stays valid for the whole run.
    return kRows;
}
