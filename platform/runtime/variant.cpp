#include "platform/runtime/variant.h"

#include "platform/runtime/doubletext.h"

#include <cmath>

namespace {

std::string RealText(double Value)
{
    // The shortest text that reads back as Value, written fixed or with an
    // exponent, whichever is shorter.
    if (std::isnan(Value))
        return "nan";
    // Without the sign of a negative zero.
    if (Value == 0)
        return "0";
    char Text[32];
    const auto End = DoubleToChars(Text, Text + sizeof Text, Value).ptr;
    return std::string(Text, End);
}

} // namespace

std::string TVariant::ToString() const
{
    struct TText {
        std::string operator()(const std::string &Value) const { return Value; }
        std::string operator()(std::int64_t Value) const { return std::to_string(Value); }
        std::string operator()(std::uint64_t Value) const { return std::to_string(Value); }
        std::string operator()(double Value) const { return RealText(Value); }
        std::string operator()(bool Value) const { return Value ? "true" : "false"; }
    };
    return std::visit(TText{}, FValue);
}
