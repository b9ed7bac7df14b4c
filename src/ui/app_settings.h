// Where the window keeps what it remembers between runs.
#pragma once

namespace tintora {

// The QSettings organisation and application of every remembered value.
inline constexpr char kSettingsOrganisation[] = "Local AppWizard-Generated Applications";
inline constexpr char kSettingsApplication[] = "Tintora";

}  // namespace tintora
