// Files for an export to write, in a temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/file.h"
#include "resources/enumerations.h"
#include "support/value.h"

namespace lattix::test {

namespace export_flag {
enum : int {
    kCurrent = 1,
    kSelected = 2,
    kNotSelected = 4,
    kAll = 7,
    kFieldNames = 16,
    kHeadings = 32,
    kLayoutOrder = 64,
    kHidden = 128,
    kAppend = 512,
};
}  // namespace export_flag

class ExportFolder {
public:
    ExportFolder() {
        RemoveFile(folder_.string());
        std::filesystem::create_directory(folder_);
    }
    ExportFolder(const ExportFolder&) = delete;
    ~ExportFolder() { std::filesystem::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    std::string Read(const std::string& name) const {
        std::ifstream file(folder_ / name, std::ios::binary);
        return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "(no file)";
    }

    // Answers its path.
    std::string Template(const std::string& text) const {
        std::ofstream(folder_ / "template", std::ios::binary) << text;
        return Path("template");
    }

    std::string Text(const Value& grid, int flags = export_flag::kAll) const {
        grid.Call("Export", ExportType::Text, flags, Path("out"));
        return Read("out");
    }

    std::string Html(const Value& grid, const std::string& text, int flags = export_flag::kAll) const {
        grid.Call("Export", ExportType::HTMLTable, flags, Path("out"), Template(text));
        return Read("out");
    }

private:
    const std::filesystem::path folder_ = MakeTemporaryFile("exp")->path;
};

}  // namespace lattix::test
