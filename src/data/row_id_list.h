#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace lattix {

// The permanent ids of rows, in row order. Ids grow with each insertion and restart at 0 once the list is empty.
//
// The ids lie in blocks of bounded size, every id knows its block, and a Fenwick tree sums the sizes of the blocks. So
// an id and its position are found from each other in logarithmic time, wherever rows came and went.
class CQVRowIdList {
public:
    int GetRowCount() const { return rowCount_; }
    bool HasRow(int position) const { return position >= 0 && position < rowCount_; }

    int IdAt(int position) const;
    std::optional<int> PositionOf(int id) const;

    // The position may be the row count. Answers the id of the new row.
    int InsertRow(int position);
    void RemoveRow(int position);

private:
    static constexpr int kBlockCapacity = 256;
    static constexpr int kIdsPerPage = 1024;

    // Never empty.
    struct Block {
        int index = 0;
        std::vector<int> ids;
    };

    // The blocks of consecutive ids. A page goes with the last of its rows, since ids are not used again.
    struct Page {
        int rows = 0;
        std::array<Block*, kIdsPerPage> blocks{};
    };

    struct Place {
        Block* block;
        int offset;
    };

    Place Locate(int position) const;
    Place MakeRoom(int position);
    void AppendBlock();
    void Split(Block& block);

    int RowsBefore(int blockIndex) const;
    void CountRows(const Block& block, int change);
    void ReindexBlocks();

    void RememberId(int id, Block& block);
    void ForgetId(int id);

    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<int> sums_;  // entry i sums the blocks from `i & (i + 1)` to i
    std::vector<std::unique_ptr<Page>> pages_;
    int rowCount_ = 0;
    int nextId_ = 0;
};

}  // namespace lattix
