// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "site/AddressProbe.h"

#include <QString>
#include <string>
#include <vector>

class CDeviceManager;
class QWidget;

// The cameras of the manager's last search, for the address probe.
std::vector<FoundAddress> FoundAddressesOf(const CDeviceManager* manager);

// Asks about ip on the link (blocking for the probe's wait: call it away from the window's thread).
// When something other than the camera of mac holds it, the question for the person ("... Use it
// anyway?"); empty otherwise.
QString AddressInUseQuestion(const std::vector<FoundAddress>& cameras, const std::u16string& ip,
                             const std::u16string& mac);

// Shows the question, No by default; true when the person answers Yes.
bool UseAnyway(QWidget* parent, const QString& question);
