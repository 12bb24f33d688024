/*
 * Translates between row positions and permanent ids while rows come and go anywhere. From a
 * position, Locate descends sums_ to a block; from an id, pages_ gives the block, RowsBefore adds
 * up the rows ahead of it and a scan finds the id inside. Insertion and removal must keep a
 * block's ids, the page entries and sums_ in step. Splitting or dropping a block shifts the blocks
 * behind it, so both end in ReindexBlocks.
 */
#include "data/row_id_list.h"

#include <algorithm>
#include <bit>

namespace lattix {

int CQVRowIdList::IdAt(int position) const {
    const Place place = Locate(position);
    return place.block->ids[place.offset];
}

std::optional<int> CQVRowIdList::PositionOf(int id) const {
    // RememberId made a page slot for each id below nextId_, so this check also keeps the index
    // inside pages_. A null page or entry means that the row is gone.
    if (id < 0 || id >= nextId_) return std::nullopt;
    const Page* page = pages_[id / kIdsPerPage].get();
    const Block* block = page ? page->blocks[id % kIdsPerPage] : nullptr;
    if (!block) return std::nullopt;
    return RowsBefore(block->index) + static_cast<int>(std::ranges::find(block->ids, id) - block->ids.begin());
}

int CQVRowIdList::InsertRow(int position) {
    const auto [block, offset] = MakeRoom(position);
    RememberId(nextId_, *block);
    block->ids.insert(block->ids.begin() + offset, nextId_);
    CountRows(*block, 1);
    return nextId_++;
}

void CQVRowIdList::RemoveRow(int position) {
    if (rowCount_ == 1) {
        *this = {};
        return;
    }
    const auto [block, offset] = Locate(position);
    ForgetId(block->ids[offset]);
    block->ids.erase(block->ids.begin() + offset);
    CountRows(*block, -1);
    if (block->ids.empty()) {
        blocks_.erase(blocks_.begin() + block->index);
        ReindexBlocks();
    }
}

// Descends the tree, skipping ever smaller runs of blocks that end before the position.
CQVRowIdList::Place CQVRowIdList::Locate(int position) const {
    // The position must be below rowCount_, or the descent ends past the last block. Blocks of
    // 256, 256 and 100 rows give the sums 256, 512 and 100: position 520 skips two blocks with 512
    // rows, and the remaining 8 is less than 100, so the place is block 2, offset 8.
    size_t skipped = 0;
    for (size_t run = std::bit_floor(sums_.size()); run != 0; run /= 2) {
        if (skipped + run <= sums_.size() && sums_[skipped + run - 1] <= position) {
            skipped += run;
            position -= sums_[skipped - 1];
        }
    }
    return {blocks_[skipped].get(), position};
}

// Appending leaves full blocks behind; inserting into a full one halves it.
CQVRowIdList::Place CQVRowIdList::MakeRoom(int position) {
    if (position == rowCount_) {
        if (blocks_.empty() || blocks_.back()->ids.size() == kBlockCapacity) AppendBlock();
        return {blocks_.back().get(), static_cast<int>(blocks_.back()->ids.size())};
    }
    const Place place = Locate(position);
    if (place.block->ids.size() < kBlockCapacity) return place;
    Split(*place.block);
    // The position may now belong to the upper half, so the place found before the split is stale.
    return Locate(position);
}

void CQVRowIdList::AppendBlock() {
    const int index = static_cast<int>(blocks_.size());
    auto block = std::make_unique<Block>();
    block->index = index;
    if (index > 0) block->ids.reserve(kBlockCapacity);
    sums_.resize(index + 1);
    // The entry may cover earlier blocks too: entry 3 starts at block 3 & 4 = 0 and takes all rows
    // so far, while entry 4 starts at itself and is 0.
    sums_[index] = rowCount_ - RowsBefore(index & (index + 1));
    blocks_.push_back(std::move(block));
}

void CQVRowIdList::Split(Block& block) {
    const auto middle = block.ids.begin() + kBlockCapacity / 2;
    auto added = std::make_unique<Block>();
    added->ids.assign(middle, block.ids.end());
    sums_.resize(blocks_.size() + 1);
    Block& upper = **blocks_.insert(blocks_.begin() + block.index + 1, std::move(added));

    block.ids.erase(middle, block.ids.end());
    // Blocks stay where they are in memory, so just the ids that moved need new entries.
    for (const int id : upper.ids) pages_[id / kIdsPerPage]->blocks[id % kIdsPerPage] = &upper;
    ReindexBlocks();
}

int CQVRowIdList::RowsBefore(int blockIndex) const {
    int rows = 0;
    // Each step clears the lowest set bit: for 6 it adds entry 5 (blocks 4 and 5), then entry 3
    // (blocks 0 to 3).
    for (int end = blockIndex; end > 0; end &= end - 1) rows += sums_[end - 1];
    return rows;
}

void CQVRowIdList::CountRows(const Block& block, int change) {
    // Visits the entries that cover the block: for block 2 of 8 these are 2, 3 and 7.
    for (size_t entry = block.index; entry < sums_.size(); entry |= entry + 1) sums_[entry] += change;
    rowCount_ += change;
}

// Linear in the blocks, but due only once in half a block of insertions or removals.
void CQVRowIdList::ReindexBlocks() {
    sums_.assign(blocks_.size(), 0);
    for (size_t index = 0; index < blocks_.size(); ++index) {
        blocks_[index]->index = static_cast<int>(index);
        sums_[index] += static_cast<int>(blocks_[index]->ids.size());
        if (const size_t parent = index | (index + 1); parent < sums_.size()) sums_[parent] += sums_[index];
    }
}

void CQVRowIdList::RememberId(int id, Block& block) {
    // The id is the highest so far, so this never cuts off a page.
    pages_.resize(id / kIdsPerPage + 1);
    std::unique_ptr<Page>& page = pages_.back();
    if (!page) page = std::make_unique<Page>();
    page->blocks[id % kIdsPerPage] = &block;
    ++page->rows;
}

void CQVRowIdList::ForgetId(int id) {
    std::unique_ptr<Page>& page = pages_[id / kIdsPerPage];
    page->blocks[id % kIdsPerPage] = nullptr;
    if (--page->rows == 0) page.reset();
}

}  // namespace lattix
