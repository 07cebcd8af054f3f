// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "wizard/PageFlow.h"

#include <QWidget>
#include <memory>
#include <span>

class CWizardPage;

// What the main window hands a page.
enum class PageReceives
{
    Nothing,
    State,
    PrimaryAndState,
    BothManagersAndState,
};

// One row per page: how it is made and what it receives; PageFlow says which page follows which. A page
// without a maker cannot be created yet, and a transition to it leaves the current page in place.
struct PageRegistration
{
    PageId id;
    std::unique_ptr<CWizardPage> (*make)(QWidget* mainWindow);
    PageReceives receives;
};

std::span<const PageRegistration> PageRegistrations();
// The row of a page, or nullptr for a number that is no page.
const PageRegistration* FindPageRegistration(PageId id);
