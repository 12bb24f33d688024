// Files for an export to write, in a temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/file.h"
#include "resources/enumerations.h"
#include "support/full_disk.h"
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

// Nothing in it is shared with another run of the tests: the folder is named after a temporary file that is kept
// until the folder is gone, so no other run can take the name meanwhile.
class ExportFolder {
public:
    ExportFolder() { std::filesystem::create_directory(folder_); }
    ExportFolder(const ExportFolder&) = delete;
    ~ExportFolder() {
        std::filesystem::remove_all(folder_);
        RemoveFile(claim_);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // Where every write fails as on a full disk. Made when first asked for, since it may have to wait for another run.
    const std::string& FullDisk() const {
        if (!fullDisk_) fullDisk_.emplace(folder_.string());
        return fullDisk_->Path();
    }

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
    const std::string claim_ = MakeTemporaryFile("exp").value().path;
    const std::filesystem::path folder_ = claim_ + "d";
    mutable std::optional<test::FullDisk> fullDisk_;
};

}  // namespace lattix::test
