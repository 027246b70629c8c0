#pragma once

#include "framework/storage/StoredType.h"

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Kavri {

// Class records are written once and referred to; struct records are written in place.
enum class StoredForm { Class, Struct };

template <typename R>
struct StoredMember {
    // The name in the stream (a property's backing-field name for properties).
    std::string name;
    NrbfMemberType (*memberType)();
    std::function<void(NrbfWriter&, const R&)> write;
    std::function<bool(NrbfBinder&, const NrbfValue&, R&)> read;
};

// A field stored under its own name.
template <typename R, typename F>
StoredMember<R> Member(std::string_view name, F R::*field) {
    static_assert(StoredValue<F>, "this member's type has no stored form");
    return {std::string(name), &StoredType<F>::MemberType,
            [field](NrbfWriter& writer, const R& record) {
                StoredType<F>::Write(writer, record.*field);
            },
            [field](NrbfBinder& binder, const NrbfValue& value, R& record) {
                return StoredType<F>::Read(binder, value, record.*field);
            }};
}

// A property, stored under the name the platform gives a property's storage.
template <typename R, typename F>
StoredMember<R> Property(std::string_view name, F R::*field) {
    StoredMember<R> member = Member(name, field);
    member.name = "<" + std::string(name) + ">k__BackingField";
    return member;
}

// The member table of one record class: its platform class name (with namespace), its members
// in declaration order (the order of the stream), whether it is a class or a struct, and the
// library that holds it. A record declares it once:
//
//   static const Kavri::StoredClass<StickersSaveData>& Stored() {
//       static const Kavri::StoredClass<StickersSaveData> stored(
//           "Pemlo.StickersSaveData",
//           {Kavri::Member("stickersDataDict", &StickersSaveData::stickersDataDict)});
//       return stored;
//   }
template <typename R>
class StoredClass {
public:
    StoredClass(std::string_view name, std::vector<StoredMember<R>> members,
                StoredForm form = StoredForm::Class, std::string_view library = kNrbfAppLibrary)
        : m_name(name), m_library(library), m_form(form), m_members(std::move(members)) {
        // The reader refuses classes that name a member twice, so such a table is a mistake.
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (Find(m_members[i].name) != &m_members[i]) {
                throw std::invalid_argument(m_name + " names member " + m_members[i].name +
                                            " twice");
            }
        }
    }

    std::string_view Name() const { return m_name; }
    std::string_view Library() const { return m_library; }
    bool IsStruct() const { return m_form == StoredForm::Struct; }
    const std::vector<StoredMember<R>>& Members() const { return m_members; }

    void WriteRecord(NrbfWriter& writer, std::int32_t id, const R& record) const {
        writer.BeginClass(id, m_name, m_library, MemberInfos());
        for (const StoredMember<R>& member : m_members) {
            member.write(writer, record);
        }
    }

    // Members the table does not know are skipped; members the stream lacks keep their values.
    bool ReadRecord(NrbfBinder& binder, const NrbfValue& value, R& record) const {
        auto view = binder.OpenClass(value, m_name);
        if (!view || !binder.ExpectClass(*view, m_name)) {
            return false;
        }
        for (std::size_t i = 0; i < view->MemberCount(); ++i) {
            const StoredMember<R>* member = Find(view->MemberName(i));
            if (member == nullptr) {
                continue;
            }
            NrbfBinder::MemberScope scope(binder, member->name);
            if (!member->read(binder, view->MemberValue(i), record)) {
                return false;
            }
        }
        return true;
    }

private:
    const StoredMember<R>* Find(std::string_view name) const {
        for (const StoredMember<R>& member : m_members) {
            if (member.name == name) {
                return &member;
            }
        }
        return nullptr;
    }

    // Built on first use: member types name other records, which may not be set up yet when
    // this table is.
    const std::vector<NrbfMemberInfo>& MemberInfos() const {
        std::call_once(m_infosOnce, [this] {
            for (const StoredMember<R>& member : m_members) {
                m_infos.push_back({member.name, member.memberType()});
            }
        });
        return m_infos;
    }

    std::string m_name;
    std::string m_library;
    StoredForm m_form;
    std::vector<StoredMember<R>> m_members;
    mutable std::once_flag m_infosOnce;
    mutable std::vector<NrbfMemberInfo> m_infos;
};

} // namespace Kavri
