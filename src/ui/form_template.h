// Form 101: the controls of the main view in template order, which is also the tab order.
#pragma once

#include <QRect>
#include <QSize>
#include <array>

namespace tintora {

enum FormControlId : int {
    kSourceBoxId = 1000,
    kHtmlBoxId = 1001,
    kLoadButtonId = 1002,
    kConvertButtonId = 1003,
    kShowButtonId = 1004,
    kProgressBarId = 1006,
    kLanguageListId = 1007,
};

struct FormControl {
    FormControlId id;
    QRect dialogUnits;  // position and size in dialog units of the form font
};

inline constexpr QSize kFormDialogSize(447, 408);

inline constexpr std::array<FormControl, 7> kFormControls{{
    {kSourceBoxId, QRect(13, 15, 326, 180)},
    {kHtmlBoxId, QRect(13, 210, 326, 180)},
    {kLoadButtonId, QRect(347, 27, 84, 32)},
    {kLanguageListId, QRect(347, 64, 84, 85)},
    {kConvertButtonId, QRect(347, 83, 84, 32)},
    {kShowButtonId, QRect(347, 120, 84, 32)},
    {kProgressBarId, QRect(14, 196, 324, 14)},
}};

}  // namespace tintora
