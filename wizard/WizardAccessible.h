// SPDX-License-Identifier: Apache-2.0
#pragma once

class QWidget;

// Makes screen readers see the main window as the application's window, named by its title (which
// carries the page's), the busy indicator as a busy progress bar named by what the page waits
// for, and a list's header as SortableHeader offers it. Installed once, by the main window (again
// does nothing).
void InstallWizardAccessible();

// Tells screen readers that `window` now shows another page: its name and description changed.
// Without it the switch raises no event on the window, and the new page's title goes unread.
void AnnouncePage(QWidget* window);
