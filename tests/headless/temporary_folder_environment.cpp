#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace lattix::test {
namespace {

// The temporary files of a run lie in a folder of its own, which goes with everything in it when the run ends. Runs
// side by side would otherwise share one folder, where one may take a name that another has counted on being free.
class TemporaryFolderEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::string folder = (std::filesystem::temp_directory_path() / "lattix-XXXXXX").string();
        if (!mkdtemp(folder.data())) return;
        if (const char* usual = std::getenv(kVariable)) usual_ = usual;
        folder_ = folder;
        setenv(kVariable, folder_.c_str(), 1);
    }

    void TearDown() override {
        if (folder_.empty()) return;
        usual_ ? setenv(kVariable, usual_->c_str(), 1) : unsetenv(kVariable);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    static constexpr const char* kVariable = "TMPDIR";

    std::string folder_;
    std::optional<std::string> usual_;
};

[[maybe_unused]] const testing::Environment* const kTemporaryFolder =
    testing::AddGlobalTestEnvironment(new TemporaryFolderEnvironment);

}  // namespace
}  // namespace lattix::test
