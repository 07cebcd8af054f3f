// SPDX-License-Identifier: Apache-2.0
#include "skin/BuildSkinPage.h"

#include "skin/CPicDialog.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

void applyListSkin(CPicDialog& page, QTableWidget& list, const std::u16string& section)
{
    // A height of 0 or less keeps Qt's default size for the face.
    const SkinFont skinFont = page.skin().font(section);
    QFont listFont(QString::fromStdU16String(skinFont.face));
    if (skinFont.height > 0)
        listFont.setPixelSize(skinFont.height);
    list.setFont(listFont);
    for (const SkinListColumn& column : page.skin().listColumns(section)) {
        // Positions past the end append. For example, with 2 columns, position 5 becomes 2. Each
        // insert shifts later columns right, so the skin's entries are placed in their listed
        // order.
        const int position = qMin(column.position, list.columnCount());
        list.insertColumn(position);
        // The table takes ownership of the header item.
        list.setHorizontalHeaderItem(position,
                                     new QTableWidgetItem(QString::fromStdU16String(column.caption)));
        list.setColumnWidth(position, column.width);
    }
}

int build(CPicDialog& page, const SkinControlEntry& control, const QString& section)
{
    // Only the Radio kind uses the caption.
    const QString caption = QStringView(control.defaultCaption).toString();
    switch (control.kind) {
    case SkinControlKind::PicButton:
        return page.AddPicButton(control.id, section);
    case SkinControlKind::PushButton:
        return page.AddPushButton(control.id, section);
    case SkinControlKind::PicText:
        return page.AddPicText(section, control.id, 1);
    case SkinControlKind::Edit:
        return page.AddEdit(section, control.id);
    case SkinControlKind::CheckBox:
        return page.AddCheckBox(section, control.id);
    case SkinControlKind::Radio:
        return page.AddRadio(section, control.id, caption);
    case SkinControlKind::DropDown:
        return page.AddDropDown(section, control.id);
    case SkinControlKind::Progress:
        return page.AddProgress(section);
    case SkinControlKind::CameraList: {
        // A missing header_enable reads as "0". Then the list gets no column header and allows a
        // single selection; any nonzero value gives style 0.
        const bool header =
            page.readNumber(section, QStringLiteral("header_enable"), QStringLiteral("0")) != 0;
        const unsigned style =
            header ? 0 : (CPicDialog::kListNoColumnHeader | CPicDialog::kListSingleSelection);
        if (!page.AddCameraList(style, section))
            return 0;
        // The list just added is found again by its fixed id and treated as a QTableWidget to
        // receive the skinned columns and font.
        applyListSkin(page, *static_cast<QTableWidget*>(page.FindControl(CPicDialog::kCameraListId)),
                      section.toStdU16String());
        return 1;
    }
    }
    // A kind the switch does not handle builds nothing and counts 0.
    return 0;
}

} // namespace

int BuildSkinPage(CPicDialog& page, const SkinPageTable& pageTable)
{
    int built = 0;
    for (const SkinControlEntry& control : pageTable.controls) {
        // Each control's section comes from the page table, so every build call reads its settings
        // from that section.
        const QString section = QString::fromStdU16String(ControlSection(pageTable, control));
        built += build(page, control, section);
    }
    // The total is the sum of what each Add call returned, plus 1 for each camera list that was
    // built.
    return built;
}
