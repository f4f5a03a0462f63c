// libFuzzer target for the menu caption markup. Needs src/ui/menus/menu_markup.cpp and
// Qt6 Core and Gui; seeds in corpus/menu_markup/.

#include "ui/menus/menu_markup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString caption = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const tovra::MenuCaption item = tovra::ParseMenuCaption(caption, 35);
    if (item.image < 0 || item.image > 35 || (item.kind != tovra::MenuItemKind::Item && item.image != 0))
        std::abort();
    if (item.kind == tovra::MenuItemKind::SideBar) {
        const tovra::SideBarMarkup sideBar = tovra::ParseSideBar(caption);
        if (sideBar.pointSize < 4 || sideBar.pointSize > 24 || sideBar.width < 0 ||
            sideBar.width > tovra::kMaxSideBarWidth || !sideBar.textColour.isValid())
            std::abort();
    }
    return 0;
}
