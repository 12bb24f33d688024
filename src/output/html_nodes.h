// An HTML template as a list of nodes: runs of text, the table tags that the export understands, and directives.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "model/group.h"

namespace lattix {

// The keywords of a directive that take no value, as a set.
namespace keyword {
enum : uint32_t {
    kData = 0x1,
    kColHead = 0x2,
    kFldName = 0x4,
    kGrpHead = 0x8,
    kCaption = 0x10,
    kTable = 0x20,
    kFace = 0x40,
    kSize = 0x80,
    kItalic = 0x100,
    kEm = 0x200,
    kStrike = 0x400,
    kStrong = 0x800,
    kBold = 0x1000,
    kUnderline = 0x2000,
    kColor = 0x4000,
    kBgColor = 0x8000,
    kAlign = 0x10000,
    kWidth = 0x20000,
    kColSpan = 0x40000,
    kLevels = 0x80000,
    kTagVar = 0x200000,
    kGrpTagVar = 0x400000,
    kColTagVar = 0x800000,

    kFormatting = 0xFFFC0,  // from FACE to LEVELS
    kOfGroup = kGrpHead | kGrpTagVar,
    kOfGrid = kCaption | kTagVar,
    kOfColumn = kData | kColHead | kFldName | kColTagVar,
};
}  // namespace keyword

// The attributes of a tag that the export interprets.
struct QV_HTML_ATTRS {
    std::optional<COLORREF> backColor;
    std::optional<CaptionAlignment> alignment;
    std::optional<int> width;
    std::optional<int> span;
};

// A path or address before and from the last dot of its last part.
struct StemAndExtension {
    std::string stem;
    std::string extension;
};
StemAndExtension SplitExtension(std::string_view path);

// The link column's text goes between the stem and the extension of the mask.
struct QV_HTML_LINK {
    ComPtr<CQVColumn> column;
    ComPtr<CQVColumn> anchor;  // in an expansion, the column whose cells carry the link
    StemAndExtension mask;
    std::string target;
};

// What goes before and after a value.
struct TagPair {
    // The new pair lies inside those that are there.
    void Nest(std::string_view name, std::string_view attributes = {}) {
        opening.append("<").append(name).append(attributes).append(">");
        closing = "</" + std::string(name) + ">" + closing;
    }

    std::string opening;
    std::string closing;
};

struct QV_HTML_NODE {
    enum class Kind { Table, Row, Cell, HeadCell, Caption, Paragraph, Directive, Text };

    // The open tags around a node; an open tag is its own.
    struct Context {
        QV_HTML_NODE* table = nullptr;
        QV_HTML_NODE* row = nullptr;
        QV_HTML_NODE* cell = nullptr;
    };

    bool Opens(Kind tag) const { return kind == tag && !closing; }
    bool Closes(Kind tag) const { return kind == tag && closing; }
    bool OpensTableCell() const { return Opens(Kind::Cell) || Opens(Kind::HeadCell); }
    bool Asks(uint32_t anyOf) const { return (keywords & anyOf) != 0; }

    Kind kind = Kind::Text;
    // Of a tag, all that follows its name and interpreted attributes; of a directive, its value as markup.
    std::string text;
    bool generated = false;  // by an expansion
    size_t index = 0;
    Context context;
    Context before;  // the context that the node found

    // A tag.
    bool closing = false;
    QV_HTML_ATTRS written;  // in the template
    QV_HTML_ATTRS output;   // for its next output

    // A directive.
    uint32_t keywords = 0;
    ComPtr<CQVColumn> column;
    ComPtr<CQVGroup> group;
    bool emptyCell = false;  // fills a level that its group has no column on, or is bound to nothing
    std::optional<QV_HTML_LINK> link;
    TagPair formatting;
};

// Nodes point at each other, so the list only grows and is never copied.
class HtmlNodeList {
public:
    HtmlNodeList() { nodes_.emplace_back(); }
    HtmlNodeList(const HtmlNodeList&) = delete;

    QV_HTML_NODE& AppendNode(QV_HTML_NODE node);
    void AppendText(std::string_view text);

    size_t Size() const { return nodes_.size(); }
    QV_HTML_NODE& operator[](size_t index) { return nodes_[index]; }
    auto begin() { return nodes_.begin(); }
    auto end() { return nodes_.end(); }
    // Where the next node will stand.
    QV_HTML_NODE::Context OpenTags() const { return nodes_.back().context; }

private:
    std::deque<QV_HTML_NODE> nodes_;
};

// "TABLE", "TR" and so on.
std::string_view TagName(QV_HTML_NODE::Kind kind);

}  // namespace lattix
