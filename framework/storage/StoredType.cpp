/*
 * Holds the parts of the type mapping that need no template: the platform names of primitives,
 * which also appear inside generic type names, and the deferred writing of a class without
 * members.
 */
#include "framework/storage/StoredType.h"

namespace Kavri {

std::string_view PrimitiveTypeName(NrbfPrimitive primitive) {
    switch (primitive) {
    case NrbfPrimitive::Boolean:
        return "System.Boolean";
    case NrbfPrimitive::Byte:
        return "System.Byte";
    case NrbfPrimitive::SByte:
        return "System.SByte";
    case NrbfPrimitive::Int16:
        return "System.Int16";
    case NrbfPrimitive::UInt16:
        return "System.UInt16";
    case NrbfPrimitive::Int32:
        return "System.Int32";
    case NrbfPrimitive::UInt32:
        return "System.UInt32";
    case NrbfPrimitive::Int64:
        return "System.Int64";
    case NrbfPrimitive::UInt64:
        return "System.UInt64";
    case NrbfPrimitive::Single:
        return "System.Single";
    case NrbfPrimitive::Double:
        return "System.Double";
    default:
        return "System.Object";
    }
}

void ScheduleEmptyClass(NrbfWriter& writer, std::string className) {
    // The closure owns the name, since it runs after the caller has returned. With an empty member
    // list, no values follow the class record.
    writer.Schedule([name = std::move(className)](NrbfWriter& later, std::int32_t id) {
        later.BeginClass(id, name, kNrbfSystemLibrary, {});
    });
}

} // namespace Kavri
