/*
 * Holds the six skins in one list built on first use and kept for the program's life;
 * defaultSkinIndex indexes into it.
 */
#include "ui/skins/HeaderArt.h"
#include "ui/skins/Skin.h"

namespace zorvane::ui {

const std::vector<Skin>& skins() {
    static const std::vector<Skin> list{
        {QStringLiteral("爱情宣言"), QColor(19, 6, 6), &paintLoveHeader},
        {QStringLiteral("万里长城"), QColor(19, 6, 6), &paintGreatWallHeader},
        {QStringLiteral("幸福之路"), QColor(19, 19, 19), &paintRoadHeader},
        {QStringLiteral("美丽黄昏"), QColor(73, 14, 35), &paintDuskHeader},
        {QStringLiteral("绿色经典"), QColor(4, 38, 47), &paintGreenHeader},
        {QStringLiteral("蓝色经典"), QColor(1, 18, 34), &paintBlueHeader},
    };
    return list;
}

int defaultSkinIndex() {
    // The position of 蓝色经典 in that list; moving entries means updating this number.
    return 5;
}

} // namespace zorvane::ui
