// The project's version, written here only: the top CMakeLists.txt reads it
// into project(VERSION), whence the tools' version line and the package take
// it, and the programs (their one-file sources too) print it with --version.
// Status: tests/cases/ (PROGRAM.version beside each tool's TOOL.version).
#pragma once

namespace common {

inline constexpr char version[] = "1.0.0";

}  // namespace common
