// SPDX-License-Identifier: Apache-2.0
// How long the camera list takes to sort and filter many cameras: the list page's list, built
// from the default skin, filled with COUNT cameras as a search fills it, then sorted by each
// column and filtered, each step followed by a repaint of the list.
//   QT_QPA_PLATFORM=offscreen quillane_camera_list_bench [COUNT ...]   (default 200 2000 10000)

#include "skin/BuildSkinPage.h"
#include "skin/CPicDialog.h"
#include "wizard/CDlgListCam.h"
#include "wizard/CameraListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

const std::filesystem::path kDefaultSkin = QUILLANE_DEFAULT_SKIN;

// Milliseconds that step takes, the list repainted after it. Once: each step starts from what
// the one before left, as a person's clicks do.
double Time(QTableWidget& list, const std::function<void()>& step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    list.repaint();
    return clock.nsecsElapsed() / 1e6;
}

void Fill(QTableWidget& list, int count)
{
    list.setRowCount(0);
    for (int i = 0; i < count; ++i) {
        const QString texts[] = {
            QStringLiteral("QC-%1").arg(100 + i % 7 * 100),
            QStringLiteral("Camera %1").arg((i * 7919) % count),
            QStringLiteral("198.18.%1.%2").arg((i + 10) >> 8).arg((i + 10) & 0xFF),
            QStringLiteral("02.00.5e.%1.%2.%3")
                .arg(i >> 16 & 0xFF, 2, 16, QLatin1Char('0'))
                .arg(i >> 8 & 0xFF, 2, 16, QLatin1Char('0'))
                .arg(i & 0xFF, 2, 16, QLatin1Char('0')),
        };
        const CameraOrderKey order = MakeCameraOrderKey(texts[2].toStdU16String(), texts[3].toStdU16String());
        const int row = list.rowCount();
        list.insertRow(row);
        for (int column = 0; column < list.columnCount() && column < 4; ++column)
            list.setItem(row, column,
                         new CameraListItem(texts[column], i, order,
                                            column == 2 ? CameraListItem::Sorting::ByAddress
                                                        : CameraListItem::Sorting::ByText));
    }
}

void Measure(int count)
{
    CPicDialog page;
    page.setSkin(kDefaultSkin, QStringLiteral("DlgListCam"));
    page.LoadBackground();
    BuildSkinPage(page, CDlgListCam::kSkinPage);
    auto* list = qobject_cast<QTableWidget*>(page.FindControl(CPicDialog::kCameraListId));
    if (!list) {
        std::fprintf(stderr, "camera_list_bench: the default skin has no camera list\n");
        std::exit(1);
    }
    page.show();
    auto* view = new CameraListView(*list);
    const double fill = Time(*list, [&] { Fill(*list, count); });
    view->rowsAdded(0);
    std::printf("%6d cameras: fill %7.1f ms", count, fill);
    const struct
    {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"sort by address", [&] { view->sortBy(2, Qt::AscendingOrder); }},
        {"reverse", [&] { view->sortBy(2, Qt::DescendingOrder); }},
        {"sort by name", [&] { view->sortBy(1, Qt::AscendingOrder); }},
        {"filter", [&] { view->setFilter(QStringLiteral("198.18.3.")); }},
        {"filter off", [&] { view->setFilter(QString()); }},
        {"select all", [&] { list->selectAll(); }},
    };
    for (const auto& step : steps)
        std::printf(" | %s %6.1f ms", step.what, Time(*list, step.step));
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {200, 2000, 10000};
    for (int count : counts)
        Measure(count);
    return 0;
}
