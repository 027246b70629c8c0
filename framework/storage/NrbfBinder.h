#pragma once

#include "framework/storage/NrbfGraph.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kavri {

// Hands the values of a parsed stream to the record tables that read them. References are
// followed with a bound on nesting, a refusal of cycles and a work budget proportional to the
// stream's size, so shared sub-graphs cannot blow up.
class NrbfBinder {
public:
    static constexpr int kMaxDepth = 64;

    // A class record that is being read; it counts as open (for cycle checks) while it lives.
    class ClassView {
    public:
        ClassView(ClassView&& other) noexcept;
        ClassView(const ClassView&) = delete;
        ClassView& operator=(const ClassView&) = delete;
        ClassView& operator=(ClassView&&) = delete;
        ~ClassView();

        std::string_view Name() const;
        std::size_t MemberCount() const;
        std::string_view MemberName(std::size_t index) const;
        const NrbfValue& MemberValue(std::size_t index) const;
        // Nothing when the record has no member of that name.
        const NrbfValue* Find(std::string_view name) const;

    private:
        friend class NrbfBinder;
        ClassView(NrbfBinder& binder, std::uint32_t node);

        NrbfBinder* m_binder;
        std::uint32_t m_node;
    };

    // An array that is being read, element by element from the first.
    class ArrayView {
    public:
        ArrayView(ArrayView&& other) noexcept;
        ArrayView(const ArrayView&) = delete;
        ArrayView& operator=(const ArrayView&) = delete;
        ArrayView& operator=(ArrayView&&) = delete;
        ~ArrayView();

        std::uint32_t Length() const;
        // The next element (a run of nulls yields nulls); false once the work budget is spent.
        bool Next(NrbfValue& element);

    private:
        friend class NrbfBinder;
        ArrayView(NrbfBinder& binder, std::uint32_t node);

        NrbfBinder* m_binder;
        std::uint32_t m_node;
        std::uint32_t m_next = 0;
        std::size_t m_entry = 0;
        std::uint32_t m_leftInRun = 0;
    };

    // Names the member being read in error messages while it lives.
    class MemberScope {
    public:
        MemberScope(NrbfBinder& binder, std::string_view name);
        MemberScope(const MemberScope&) = delete;
        MemberScope& operator=(const MemberScope&) = delete;
        ~MemberScope();

    private:
        NrbfBinder& m_binder;
    };

    explicit NrbfBinder(const NrbfGraph& graph);

    // Records the first failure and answers false.
    bool Fail(std::string_view what);
    const std::string& Error() const { return m_error; }

    static bool IsNull(const NrbfValue& value) { return std::holds_alternative<NrbfNull>(value); }

    bool ReadBool(const NrbfValue& value, bool& out);
    template <typename I>
    requires(std::is_integral_v<I> &&
             !std::is_same_v<I, bool>) bool ReadInteger(const NrbfValue& value, I& out);
    template <typename F>
    requires std::is_floating_point_v<F>
    bool ReadReal(const NrbfValue& value, F& out);
    // A null string gives nothing.
    bool ReadString(const NrbfValue& value, std::optional<std::string>& out);

    // `expected` names what the caller wants, for the message when the value is something else.
    std::optional<ClassView> OpenClass(const NrbfValue& value, std::string_view expected);
    // Refuses the view unless its class is `name`.
    bool ExpectClass(const ClassView& view, std::string_view name);
    // Refuses the view unless its class is the generic class `name` with the same type arguments;
    // the arguments' library versions may differ (runtimes write their own).
    bool ExpectGenericClass(const ClassView& view, std::string_view name);
    // A generic class name without its arguments' libraries:
    // "List`1[[System.Int32, mscorlib, ...]]" -> "List`1[[System.Int32]]"; nothing when malformed.
    static std::optional<std::string> WithoutLibraries(std::string_view name);
    std::optional<ArrayView> OpenArray(const NrbfValue& value, std::string_view expected);

private:
    struct Integer {
        bool isSigned = true;
        std::int64_t signedValue = 0;
        std::uint64_t unsignedValue = 0;
    };

    bool Spend();
    std::optional<std::uint32_t> NodeOf(const NrbfValue& value) const;
    std::string Describe(const NrbfValue& value) const;
    const NrbfPrimitiveValue* PrimitiveOf(const NrbfValue& value, std::string_view expected);
    bool IntegerOf(const NrbfValue& value, Integer& integer);
    bool RealOf(const NrbfValue& value, double& real);
    bool FailRange(std::string_view type);
    bool Open(std::uint32_t node);
    void Close(std::uint32_t node);
    NrbfPrimitiveValue RawElement(const NrbfArrayNode& array, std::uint32_t index) const;

    const NrbfGraph& m_graph;
    std::string m_error;
    std::vector<bool> m_open;
    std::vector<std::string_view> m_path;
    int m_depth = 0;
    std::uint64_t m_budget;
};

template <typename I>
requires(std::is_integral_v<I> &&
         !std::is_same_v<I, bool>) bool NrbfBinder::ReadInteger(const NrbfValue& value, I& out) {
    Integer integer;
    if (!IntegerOf(value, integer)) {
        return false;
    }
    if (integer.isSigned ? !std::in_range<I>(integer.signedValue)
                         : !std::in_range<I>(integer.unsignedValue)) {
        return FailRange("an integer of this member");
    }
    out = integer.isSigned ? static_cast<I>(integer.signedValue)
                           : static_cast<I>(integer.unsignedValue);
    return true;
}

template <typename F>
requires std::is_floating_point_v<F>
bool NrbfBinder::ReadReal(const NrbfValue& value, F& out) {
    double real = 0.0;
    if (!RealOf(value, real)) {
        return false;
    }
    if (std::isfinite(real) &&
        std::abs(real) > static_cast<double>(std::numeric_limits<F>::max())) {
        return FailRange("a single-precision number");
    }
    out = static_cast<F>(real);
    return true;
}

} // namespace Kavri
