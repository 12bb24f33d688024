// The product's names and version, as the registry, the About box and message boxes give them.
#pragma once

namespace lattix {

inline constexpr char kProductName[] = "Lattix";
inline constexpr char kProductVersion[] = "3.1";
inline constexpr char kProductBuild[] = "0011";
inline constexpr char kProductNotice[] = "Data-bound grid, combo and drop-down controls by Quorvane.";
inline constexpr char kProductBanner[] = "Lattix";
inline constexpr char kProductWebAddress[] = "https://example.com/lattix";
inline constexpr char kDesignerProgram[] = "QVGRID32.EXE";

// The product's key under HKEY_CLASSES_ROOT, which is also its name in the link with the layout designer.
inline constexpr char kProductKeyName[] = "Quorvane.Lattix";

// The version of the type library and of the registry key. It changes only when the interfaces do.
inline constexpr int kMajorVersion = 3;
inline constexpr int kMinorVersion = 0;

}  // namespace lattix
