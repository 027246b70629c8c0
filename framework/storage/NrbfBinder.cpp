/*
 * Walks a parsed object graph and converts its values to plain C++ types, checking the stored kind
 * at each step. Callers open a class or array value to get a view, take member or element values
 * from it, and pass those to the Read methods or open them in turn. An open view marks its node as
 * in use and adds one level of depth until it is destroyed. The views, the error text, the member
 * path and the work budget share the state of one binder, so the graph must outlive the binder and
 * the binder must outlive its views.
 */
#include "framework/storage/NrbfBinder.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace Kavri {
namespace {

// Moves the value's top bit up to bit 63 and shifts back arithmetically, which copies the sign
// downwards. For one byte holding 0xFF the shift is 56 and the result is -1; 0x7F stays 127. The
// size must be 1 to 8, as a shift by 64 is undefined.
std::int64_t SignExtend(std::uint64_t raw, std::size_t bytes) {
    const unsigned shift = static_cast<unsigned>(64 - 8 * bytes);
    return static_cast<std::int64_t>(raw << shift) >> shift;
}

} // namespace

// A stream of 100 bytes gets 4 * 100 + 1024 = 1424 steps. Taking an integer from an array costs
// two of them, one in ArrayView::Next and one in PrimitiveOf, so even an array of single bytes
// fits. The constant leaves room for very small streams.
NrbfBinder::NrbfBinder(const NrbfGraph& graph)
    : m_graph(graph), m_open(graph.nodes.size(), false),
      m_budget(4 * static_cast<std::uint64_t>(graph.bytes.size()) + 1024) {}

bool NrbfBinder::Fail(std::string_view what) {
    // The first failure is the most precise one, as callers further out may fail again while
    // unwinding; later messages are dropped.
    if (!m_error.empty()) {
        return false;
    }
    if (m_path.empty()) {
        m_error = std::string(what);
    } else {
        // With scopes "player" and "items" alive, the message starts with "player.items: ".
        m_error = fmt::format("{}: {}", fmt::join(m_path, "."), what);
    }
    return false;
}

bool NrbfBinder::Spend() {
    if (m_budget == 0) {
        return Fail("the stream refers to the same data too many times");
    }
    --m_budget;
    return true;
}

// Values reach a node either directly by index or through an object id looked up in the graph.
// Nothing is returned for nulls, primitives and ids the graph does not hold; Describe tells these
// apart for the message.
std::optional<std::uint32_t> NrbfBinder::NodeOf(const NrbfValue& value) const {
    if (const auto* node = std::get_if<NrbfNodeIndex>(&value)) {
        return node->index;
    }
    if (const auto* reference = std::get_if<NrbfReference>(&value)) {
        if (const auto found = m_graph.objects.find(reference->id);
            found != m_graph.objects.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

std::string NrbfBinder::Describe(const NrbfValue& value) const {
    if (std::holds_alternative<NrbfNull>(value) || std::holds_alternative<NrbfNullRun>(value)) {
        return "null";
    }
    if (const auto* primitive = std::get_if<NrbfPrimitiveValue>(&value)) {
        return fmt::format("a primitive of type {}", static_cast<int>(primitive->type));
    }
    const auto node = NodeOf(value);
    if (!node) {
        return "a dangling reference";
    }
    const NrbfNode& found = m_graph.nodes[*node];
    if (const auto* object = std::get_if<NrbfClassNode>(&found)) {
        return fmt::format("class {}", m_graph.metas[object->meta].name);
    }
    if (std::holds_alternative<NrbfArrayNode>(found)) {
        return "an array";
    }
    return "a string";
}

// Charges one step and then checks for a primitive of whatever type; the exact type is left to the
// caller. The returned pointer refers into `value`, so it lasts no longer than that.
const NrbfPrimitiveValue* NrbfBinder::PrimitiveOf(const NrbfValue& value,
                                                  std::string_view expected) {
    if (!Spend()) {
        return nullptr;
    }
    const auto* primitive = std::get_if<NrbfPrimitiveValue>(&value);
    if (primitive == nullptr) {
        Fail(fmt::format("expected {}, found {}", expected, Describe(value)));
    }
    return primitive;
}

bool NrbfBinder::FailRange(std::string_view type) {
    return Fail(fmt::format("the stored value does not fit {}", type));
}

bool NrbfBinder::ReadBool(const NrbfValue& value, bool& out) {
    const NrbfPrimitiveValue* primitive = PrimitiveOf(value, "a boolean");
    if (primitive == nullptr) {
        return false;
    }
    if (primitive->type != NrbfPrimitive::Boolean) {
        return Fail(fmt::format("expected a boolean, found primitive type {}",
                                static_cast<int>(primitive->type)));
    }
    out = primitive->raw != 0;
    return true;
}

// Signed and unsigned values are kept in separate fields so that ReadInteger can range-check each
// without loss. A UInt64 above the Int64 maximum would turn negative if both shared a signed
// field.
bool NrbfBinder::IntegerOf(const NrbfValue& value, Integer& integer) {
    const NrbfPrimitiveValue* primitive = PrimitiveOf(value, "an integer");
    if (primitive == nullptr) {
        return false;
    }
    switch (primitive->type) {
    case NrbfPrimitive::SByte:
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::Int64:
        integer.isSigned = true;
        integer.signedValue = SignExtend(primitive->raw, NrbfPrimitiveSize(primitive->type));
        return true;
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::UInt16:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::UInt64:
        integer.isSigned = false;
        integer.unsignedValue = primitive->raw;
        return true;
    default:
        return Fail(fmt::format("expected an integer, found primitive type {}",
                                static_cast<int>(primitive->type)));
    }
}

bool NrbfBinder::RealOf(const NrbfValue& value, double& real) {
    const NrbfPrimitiveValue* primitive = PrimitiveOf(value, "a floating-point number");
    if (primitive == nullptr) {
        return false;
    }
    if (primitive->type == NrbfPrimitive::Single) {
        // The low 32 bits are reinterpreted as a float, not converted as a number: 0x3F800000
        // becomes 1.0. Widening to double is exact.
        real = std::bit_cast<float>(static_cast<std::uint32_t>(primitive->raw));
        return true;
    }
    if (primitive->type == NrbfPrimitive::Double) {
        real = std::bit_cast<double>(primitive->raw);
        return true;
    }
    return Fail(fmt::format("expected a floating-point number, found primitive type {}",
                            static_cast<int>(primitive->type)));
}

bool NrbfBinder::ReadString(const NrbfValue& value, std::optional<std::string>& out) {
    if (!Spend()) {
        return false;
    }
    // Null has to be handled before NodeOf, which has no node for it and would turn a valid null
    // string into a failure.
    if (IsNull(value)) {
        out.reset();
        return true;
    }
    const auto node = NodeOf(value);
    const NrbfStringNode* text =
        node ? std::get_if<NrbfStringNode>(&m_graph.nodes[*node]) : nullptr;
    if (text == nullptr) {
        return Fail(fmt::format("expected a string, found {}", Describe(value)));
    }
    out = text->value;
    return true;
}

// Both checks come before any change, so a refused node leaves nothing for Close to undo. The flag
// marks nodes on the current path, not nodes seen before: a record shared by two members can be
// opened again once its first view is gone, while one that contains itself is refused.
bool NrbfBinder::Open(std::uint32_t node) {
    if (m_depth >= kMaxDepth) {
        return Fail(fmt::format("records nest deeper than {} levels", kMaxDepth));
    }
    if (m_open[node]) {
        return Fail("a record refers back to itself");
    }
    m_open[node] = true;
    ++m_depth;
    return true;
}

void NrbfBinder::Close(std::uint32_t node) {
    m_open[node] = false;
    --m_depth;
}

// A null value is a failure here ("found null"), so a caller that accepts null must test IsNull
// first. The view is built after Open succeeds, which pairs each Open with the Close in the view's
// destructor.
std::optional<NrbfBinder::ClassView> NrbfBinder::OpenClass(const NrbfValue& value,
                                                           std::string_view expected) {
    if (!Spend()) {
        return std::nullopt;
    }
    const auto node = NodeOf(value);
    if (!node || !std::holds_alternative<NrbfClassNode>(m_graph.nodes[*node])) {
        Fail(fmt::format("expected {}, found {}", expected, Describe(value)));
        return std::nullopt;
    }
    if (!Open(*node)) {
        return std::nullopt;
    }
    return ClassView(*this, *node);
}

bool NrbfBinder::ExpectClass(const ClassView& view, std::string_view name) {
    const std::string_view found = view.Name();
    if (found == name) {
        return true;
    }
    return Fail(fmt::format("expected class {}, found class {}", name, found));
}

namespace {

// name := text ('[' arg (',' arg)* ']')? ('[]')*, arg := '[' name (',' library)? ']'.
// Appends the name without the arguments' libraries; answers the position after it, or nothing.
std::optional<std::size_t> StripName(std::string_view text, std::size_t at, std::string& out,
                                     int depth) {
    // Nested type arguments recurse, so the depth limit keeps a long run of brackets from
    // exhausting the stack.
    if (depth > NrbfBinder::kMaxDepth) {
        return std::nullopt;
    }
    while (at < text.size() && text[at] != '[' && text[at] != ']' && text[at] != ',') {
        out += text[at++];
    }
    // Two brackets in a row start an argument list. In "List`1[[System.Int32, mscorlib]]" the
    // outer one is copied here, and the loop then handles one bracketed argument per pass, giving
    // "List`1[[System.Int32]]".
    if (at + 1 < text.size() && text[at] == '[' && text[at + 1] == '[') {
        out += '[';
        ++at;
        while (true) {
            if (at >= text.size() || text[at] != '[') {
                return std::nullopt;
            }
            out += '[';
            const auto end = StripName(text, at + 1, out, depth + 1);
            if (!end) {
                return std::nullopt;
            }
            at = *end;
            // The recursive call stops at the comma after the argument's name; the library text
            // from there to the closing bracket is skipped. An opening bracket inside it means the
            // name is malformed.
            while (at < text.size() && text[at] != ']') {
                if (text[at] == '[') {
                    return std::nullopt;
                }
                ++at;
            }
            if (at >= text.size()) {
                return std::nullopt;
            }
            out += ']';
            ++at;
            if (at < text.size() && text[at] == ',') {
                out += ',';
                ++at;
                continue;
            }
            if (at < text.size() && text[at] == ']') {
                out += ']';
                ++at;
                break;
            }
            return std::nullopt;
        }
    }
    // Keeps array suffixes, so "Int32[][]" stays different from "Int32". Other forms such as "[,]"
    // stop the scan here, and WithoutLibraries then answers nothing because text is left over.
    while (at + 1 < text.size() && text[at] == '[' && text[at + 1] == ']') {
        out += "[]";
        at += 2;
    }
    return at;
}

} // namespace

std::optional<std::string> NrbfBinder::WithoutLibraries(std::string_view name) {
    std::string out;
    const auto end = StripName(name, 0, out, 0);
    if (!end || *end != name.size()) {
        return std::nullopt;
    }
    return out;
}

bool NrbfBinder::ExpectGenericClass(const ClassView& view, std::string_view name) {
    const std::string_view found = view.Name();
    const std::optional<std::string> foundBare = WithoutLibraries(found);
    // Identical names pass even if they cannot be parsed. Otherwise the found name must have
    // parsed, since two empty optionals compare equal and two different malformed names would
    // match.
    if (found == name || (foundBare && foundBare == WithoutLibraries(name))) {
        return true;
    }
    return Fail(fmt::format("expected class {}, found class {}", name, found));
}

std::optional<NrbfBinder::ArrayView> NrbfBinder::OpenArray(const NrbfValue& value,
                                                           std::string_view expected) {
    if (!Spend()) {
        return std::nullopt;
    }
    const auto node = NodeOf(value);
    const NrbfArrayNode* array = node ? std::get_if<NrbfArrayNode>(&m_graph.nodes[*node]) : nullptr;
    if (array == nullptr) {
        Fail(fmt::format("expected {}, found {}", expected, Describe(value)));
        return std::nullopt;
    }
    if (array->rank != 1 || !array->zeroBased) {
        Fail(fmt::format("expected {}, found a multi-dimensional or offset array", expected));
        return std::nullopt;
    }
    // RawElement locates an element by multiplying its index by a fixed size, which characters and
    // decimals do not have because the stream stores them with varying lengths.
    if (array->rawPrimitive == NrbfPrimitive::Char ||
        array->rawPrimitive == NrbfPrimitive::Decimal) {
        Fail(fmt::format("expected {}, found an array of characters or decimals", expected));
        return std::nullopt;
    }
    if (!Open(*node)) {
        return std::nullopt;
    }
    return ArrayView(*this, *node);
}

// Builds the value from little-endian bytes: an Int16 stored as 0x34 0x12 gives 0x1234, and index
// 3 starts 6 bytes after rawOffset. The bits are not sign-extended here; IntegerOf does that. The
// index must be below the array's length, which Next checks.
NrbfPrimitiveValue NrbfBinder::RawElement(const NrbfArrayNode& array, std::uint32_t index) const {
    const std::size_t size = NrbfPrimitiveSize(array.rawPrimitive);
    const std::size_t offset = array.rawOffset + static_cast<std::size_t>(index) * size;
    NrbfPrimitiveValue value{array.rawPrimitive, 0};
    for (std::size_t i = 0; i < size; ++i) {
        value.raw |= static_cast<std::uint64_t>(m_graph.bytes[offset + i]) << (8 * i);
    }
    return value;
}

NrbfBinder::ClassView::ClassView(NrbfBinder& binder, std::uint32_t node)
    : m_binder(&binder), m_node(node) {}

// Taking the pointer from the source leaves its destructor with nothing to close, so the node is
// closed once however often the view is moved. A moved-from view must not be read.
NrbfBinder::ClassView::ClassView(ClassView&& other) noexcept
    : m_binder(std::exchange(other.m_binder, nullptr)), m_node(other.m_node) {}

NrbfBinder::ClassView::~ClassView() {
    if (m_binder != nullptr) {
        m_binder->Close(m_node);
    }
}

std::string_view NrbfBinder::ClassView::Name() const {
    const auto& node = std::get<NrbfClassNode>(m_binder->m_graph.nodes[m_node]);
    return m_binder->m_graph.metas[node.meta].name;
}

std::size_t NrbfBinder::ClassView::MemberCount() const {
    return std::get<NrbfClassNode>(m_binder->m_graph.nodes[m_node]).values.size();
}

std::string_view NrbfBinder::ClassView::MemberName(std::size_t index) const {
    const auto& node = std::get<NrbfClassNode>(m_binder->m_graph.nodes[m_node]);
    return m_binder->m_graph.metas[node.meta].memberNames[index];
}

const NrbfValue& NrbfBinder::ClassView::MemberValue(std::size_t index) const {
    return std::get<NrbfClassNode>(m_binder->m_graph.nodes[m_node]).values[index];
}

// Searches in stored order, so the first of two members with the same name wins. The pointer
// refers into the graph and stays valid after the view is closed.
const NrbfValue* NrbfBinder::ClassView::Find(std::string_view name) const {
    for (std::size_t i = 0; i < MemberCount(); ++i) {
        if (MemberName(i) == name) {
            return &MemberValue(i);
        }
    }
    return nullptr;
}

NrbfBinder::ArrayView::ArrayView(NrbfBinder& binder, std::uint32_t node)
    : m_binder(&binder), m_node(node) {}

// The reading position moves along with the view, so a partly read array continues where it
// stopped.
NrbfBinder::ArrayView::ArrayView(ArrayView&& other) noexcept
    : m_binder(std::exchange(other.m_binder, nullptr)), m_node(other.m_node), m_next(other.m_next),
      m_entry(other.m_entry), m_leftInRun(other.m_leftInRun) {}

NrbfBinder::ArrayView::~ArrayView() {
    if (m_binder != nullptr) {
        m_binder->Close(m_node);
    }
}

std::uint32_t NrbfBinder::ArrayView::Length() const {
    return std::get<NrbfArrayNode>(m_binder->m_graph.nodes[m_node]).length;
}

bool NrbfBinder::ArrayView::Next(NrbfValue& element) {
    const auto& array = std::get<NrbfArrayNode>(m_binder->m_graph.nodes[m_node]);
    // Asking for more than Length elements is a failure of the whole read, not a quiet end, so
    // callers should loop by Length.
    if (m_next >= array.length) {
        return m_binder->Fail("an array has fewer elements than its record says");
    }
    // Charged per element, not per stored entry, because a run of nulls takes a few bytes but can
    // stand for a huge number of elements.
    if (!m_binder->Spend()) {
        return false;
    }
    const std::uint32_t index = m_next++;
    if (array.rawPrimitive != NrbfPrimitive::None) {
        element = m_binder->RawElement(array, index);
        return true;
    }
    if (m_leftInRun > 0) {
        --m_leftInRun;
        element = NrbfNull{};
        return true;
    }
    // m_next counts elements and m_entry counts stored entries, and they drift apart at null runs.
    // For the entries 5, run of 3, 7 the length is 5: the run's entry yields the first null and
    // sets m_leftInRun to 2, the next two calls use that up, and the fifth reads entry 2.
    const NrbfValue& entry = array.values[m_entry++];
    if (const auto* run = std::get_if<NrbfNullRun>(&entry)) {
        m_leftInRun = run->count - 1;
        element = NrbfNull{};
        return true;
    }
    element = entry;
    return true;
}

// Keeps a view of the name rather than a copy, so the text must live as long as the scope. Scopes
// have to end in reverse order of creation, since the destructor removes whichever name is last.
NrbfBinder::MemberScope::MemberScope(NrbfBinder& binder, std::string_view name) : m_binder(binder) {
    m_binder.m_path.push_back(name);
}

NrbfBinder::MemberScope::~MemberScope() {
    m_binder.m_path.pop_back();
}

} // namespace Kavri
