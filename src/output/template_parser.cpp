#include "output/template_parser.h"

#include "output/template_words.h"
#include "platform/text.h"

namespace lattix {
namespace {

using Node = QV_HTML_NODE;
using Kind = Node::Kind;
using namespace keyword;

constexpr std::string_view kAllColumns = "*";
constexpr std::string_view kLinkPrefix = "LINK";
constexpr const char* kDefaultLinkExtension = ".htm";

// A shortened word means the first of these that it begins.
constexpr std::pair<std::string_view, uint32_t> kKeywords[] = {{"ALIGN", kAlign},     {"B", kBold},
                                                               {"BGCOLOR", kBgColor}, {"COLOR", kColor},
                                                               {"COLHEAD", kColHead}, {"COLSPAN", kColSpan},
                                                               {"CAPTION", kCaption}, {"COLTAGVAR", kColTagVar},
                                                               {"DATA", kData},       {"EM", kEm},
                                                               {"FLDNAME", kFldName}, {"FACE", kFace},
                                                               {"GRPHEAD", kGrpHead}, {"GRPTAGVAR", kGrpTagVar},
                                                               {"I", kItalic},        {"LEVELS", kLevels | kColSpan},
                                                               {"SIZE", kSize},       {"STRONG", kStrong},
                                                               {"STRIKE", kStrike},   {"TABLE", kTable},
                                                               {"TAGVAR", kTagVar},   {"U", kUnderline},
                                                               {"WIDTH", kWidth}};

uint32_t KeywordOf(std::string_view word) {
    for (const auto& [name, bits] : kKeywords) {
        if (Abbreviates(word, name)) return bits;
    }
    return 0;
}

// The two long names may be shortened to three letters.
std::optional<Kind> TagOf(std::string_view word) {
    for (const Kind kind : {Kind::Paragraph, Kind::Cell, Kind::HeadCell, Kind::Row, Kind::Table, Kind::Caption}) {
        if (Abbreviates(word, TagName(kind)) && word.size() >= std::min<size_t>(TagName(kind).size(), 3)) return kind;
    }
    return std::nullopt;
}

std::optional<CaptionAlignment> AlignmentOf(std::string_view word) {
    if (Abbreviates(word, "LEFT")) return CaptionAlignment::Left;
    if (Abbreviates(word, "RIGHT")) return CaptionAlignment::Right;
    if (Abbreviates(word, "CENTER")) return CaptionAlignment::Center;
    return std::nullopt;
}

class Parser {
public:
    Parser(std::string_view text, const TemplateLayout& layout, const CQVGroups& groups, CQVColumns& columns,
           HtmlNodeList& nodes)
        : text_(text), scanner_(text), layout_(layout), groups_(groups), columns_(columns), nodes_(nodes) {}

    void Parse() {
        for (size_t position = 0; position < text_.size();) {
            const size_t markup = std::min(text_.find_first_of("<{", position), text_.size());
            nodes_.AppendText(text_.substr(position, markup - position));
            position = markup < text_.size() ? ParseMarkup(markup) : markup;
        }
    }

private:
    struct Directive {
        Node node{.kind = Kind::Directive};
        bool allColumns = false;
        QV_HTML_LINK link;
    };

    // Answers where the text goes on.
    size_t ParseMarkup(size_t start) {
        scanner_.MoveTo(start + 1);
        if (text_[start] == '<' ? ParseTag() : ParseDirective()) return scanner_.Position();
        nodes_.AppendText(text_.substr(start, 1));
        return start + 1;
    }

    // Blanks may stand before the name, as before any word of the template: "< td>" is a cell too.
    bool ParseTag() {
        const bool closing = scanner_.Take('/');
        if (tagsUnclosed_) return false;
        const auto kind = TagOf(scanner_.ReadWord());
        if (!kind) return false;

        Node tag{.kind = *kind, .closing = closing};
        tagsUnclosed_ = !ParseTagAttributes(tag);
        if (tagsUnclosed_) return false;
        tag.output = tag.written;
        Node& added = nodes_.AppendNode(std::move(tag));
        openTag_ = closing ? nullptr : &added;
        return true;
    }

    // False when the text ends first.
    bool ParseTagAttributes(Node& tag) {
        while (!scanner_.AtEnd() && !tag.text.ends_with('>')) {
            const std::string_view word = scanner_.ReadWord();
            const bool isValue = tag.text.ends_with('=');
            if (word.empty()) {
                if (!scanner_.AtEnd()) tag.text += scanner_.TakeCharacter();
            } else if (isValue || !ParseKnownAttribute(tag, word)) {
                tag.text.append(isValue ? "" : " ").append(word);
            }
        }
        return tag.text.ends_with('>');
    }

    // A value that makes no sense drops the attribute.
    bool ParseKnownAttribute(Node& tag, std::string_view name) {
        if (EqualsIgnoringCase(name, "ALIGN") && tag.kind != Kind::Caption) {
            tag.written.alignment = AlignmentOf(scanner_.ReadValue());
        } else if (EqualsIgnoringCase(name, "BGCOLOR")) {
            tag.written.backColor = QVParseHtmlColor(scanner_.ReadValue());
        } else if (EqualsIgnoringCase(name, "COLSPAN")) {
            tag.written.span = ParseNumber(scanner_.ReadValue());
        } else {
            return false;
        }
        return true;
    }

    bool ParseDirective() {
        if (directivesUnclosed_ || !Abbreviates(scanner_.ReadWord(), "QVREPLACE")) return false;
        Directive directive;
        while (!scanner_.AtEnd()) {
            const std::string_view word = scanner_.ReadWord();
            if (!word.empty()) {
                ParseKeyword(directive, word);
            } else if (!scanner_.AtEnd() && scanner_.TakeCharacter() == '}') {
                Place(std::move(directive));
                return true;
            }
        }
        directivesUnclosed_ = true;
        return false;
    }

    void ParseKeyword(Directive& directive, std::string_view word) {
        Node& node = directive.node;
        if (const uint32_t bits = KeywordOf(word)) {
            node.keywords |= bits;
        } else if (Abbreviates(word, "FIELD")) {
            const std::string_view name = scanner_.ReadValue();
            if (node.column || directive.allColumns) return;
            node.column = ResolveColumn(name);
            directive.allColumns = !node.column && name == kAllColumns;
        } else if (word.size() >= kLinkPrefix.size()) {
            ParseLinkKeyword(directive.link, word);
        }
    }

    void ParseLinkKeyword(QV_HTML_LINK& link, std::string_view word) {
        if (Abbreviates(word, "LINKANCHOR")) {
            link.anchor = ResolveColumn(scanner_.ReadValue());
        } else if (Abbreviates(word, "LINKFIELD")) {
            link.column = ResolveColumn(scanner_.ReadValue());
        } else if (Abbreviates(word, "LINKMASK")) {
            link.mask = SplitExtension(scanner_.ReadValue());
        } else if (Abbreviates(word, "LINKTARGET")) {
            link.target = scanner_.ReadValue();
        }
    }

    // By name, by caption, and else by number.
    ComPtr<CQVColumn> ResolveColumn(std::string_view name) const {
        if (name.empty()) return nullptr;
        const ComPtr<CQVColumn> named = columns_.Find(Variant(name));
        return named ? named : columns_.GetColumnAt(ParseNumber(name).value_or(-1));
    }

    void Place(Directive directive) {
        Node& node = directive.node;
        if (directive.link.mask.extension.empty()) directive.link.mask.extension = kDefaultLinkExtension;
        if (directive.link.column) node.link = std::move(directive.link);

        if (directive.allColumns) return ExpandAllColumns(nodes_, layout_, node, openTag_);
        if (!node.column && node.Asks(kTable)) return ExpandTableDirective(nodes_, layout_, node);
        if (node.column) node.group = groups_.GetGroupAt(groups_.FindObjectPosition(*node.column).group);
        node.emptyCell = !node.column && !node.Asks(kOfGrid);
        nodes_.AppendNode(std::move(node));
    }

    std::string_view text_;
    TemplateScanner scanner_;
    const TemplateLayout& layout_;
    const CQVGroups& groups_;
    CQVColumns& columns_;
    HtmlNodeList& nodes_;
    Node* openTag_ = nullptr;
    // One that ran to the end of the text shows that no later one ends either.
    bool tagsUnclosed_ = false;
    bool directivesUnclosed_ = false;
};

}  // namespace

void ParseTemplate(std::string_view text, const TemplateLayout& layout, const CQVGroups& groups, CQVColumns& columns,
                   HtmlNodeList& nodes) {
    Parser(text, layout, groups, columns, nodes).Parse();
}

}  // namespace lattix
